// The tool's JSON against QJsonDocument's for the same values: the output stays byte for byte
// what scripts have been reading.

#include "jsonoutput.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The text goes in as the single element of an array, whose brackets are then cut off: for a the
// document is ["a"], five bytes, and the middle three are the string with its quotes.
QByteArray documentString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// The expected output, built from Qt's own JSON classes. QJsonObject sorts its keys, so the order
// of insertion here has no effect on the bytes.
QByteArray documentPlayList(const QString &folder, const PlayList &entries, bool complete)
{
    QJsonArray array;
    for (const PlayListEntry &entry : entries) {
        QJsonObject object{{u"name"_s, entry.fileName}, {u"folder"_s, entry.folder}};
        // An entry without metadata has just its name and folder; one with any of it gets all four
        // keys, empty texts included.
        if (!entry.info.metadata.isEmpty()) {
            object.insert(u"title"_s, entry.info.metadata.title);
            object.insert(u"artist"_s, entry.info.metadata.artist);
            object.insert(u"album"_s, entry.info.metadata.album);
            object.insert(u"seconds"_s, entry.info.metadata.seconds);
        }
        array.append(object);
    }
    const QJsonObject object{
        {u"complete"_s, complete}, {u"entries"_s, array}, {u"folder"_s, folder}};
    // The tool ends its output with a newline, which toJson() does not add in compact form.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

class JsonOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void escapesAsQJsonDocument_data();
    void escapesAsQJsonDocument();
    void playListAsQJsonDocument_data();
    void playListAsQJsonDocument();
};

// Each row pairs raw bytes with the text they stand for, so that both ways of writing a string can
// be held to the same expected JSON.
void JsonOutputTest::escapesAsQJsonDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // what the bytes read as

    for (int c = 0; c < 0x20; ++c) {
        // The byte is added by count and not as a C string, so the NUL of the first row is kept.
        const QByteArray bytes = "a" + QByteArray(1, char(c)) + "b";
        QTest::addRow("control %02x", c) << bytes << QString::fromLatin1(bytes);
    }
    QTest::newRow("empty") << QByteArray() << QString();
    // Quote and backslash need escaping; QJsonDocument leaves the slash as it is.
    QTest::newRow("quote, backslash, slash") << QByteArray("\"\\/\"") << u"\"\\/\""_s;
    QTest::newRow("DEL") << QByteArray("\x7f") << u"\x7f"_s;
    QTest::newRow("U+2028, U+2029") << QByteArray("\u2028x\u2029") << u"\u2028x\u2029"_s;
    QTest::newRow("two, three, four bytes")
        << QByteArray("é€\U0001F600") << QString::fromUtf8("é€\U0001F600");
    QTest::newRow("largest character")
        << QByteArray("\xf4\x8f\xbf\xbf") << QString::fromUcs4(U"\U0010FFFF");
    // Not UTF-8 (a name of a file system's bytes): JSON is text, so each byte that is no part
    // of a character shows as U+FFFD.
    QTest::newRow("Latin-1") << QByteArray("caf\xe9") << u"caf\ufffd"_s;
    // Two of the three bytes of a character: each becomes its own U+FFFD, not one for the pair.
    QTest::newRow("cut sequence at the end") << QByteArray("a\xe2\x82") << u"a\ufffd\ufffd"_s;
    QTest::newRow("cut sequence before ASCII") << QByteArray("\xe2\x82x") << u"\ufffd\ufffdx"_s;
    // Both sequences spell a character in more bytes than it needs, which UTF-8 forbids, so all
    // five bytes are replaced one by one.
    QTest::newRow("overlong") << QByteArray("\xc0\x80\xe0\x80\xaf")
                              << QString(5, QChar::ReplacementCharacter);
    // These three bytes would decode to U+D800, half of a surrogate pair and no character.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80")
                               << QString(3, QChar::ReplacementCharacter);
    // The first four bytes would be U+110000, one past the last character, and 0xf5 can start no
    // sequence: five replacements.
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80\xf5") << QString(5, QChar::ReplacementCharacter);
    // 0xe9 announces a sequence of three bytes, but the quote after it is not part of one and
    // still has to be escaped.
    QTest::newRow("UTF-8 beside Latin-1") << QByteArray("é\xe9\"") << u"é\ufffd\""_s;
    // Texts are looked at eight bytes at a time: each kind of byte at every place of the
    // first words and of the last, cut one.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString text;
    } odd[] = {{"quote", "\"", u"\""_s},
               {"backslash", "\\", u"\\"_s},
               {"control", "\x1f", u"\x1f"_s},
               {"space", " ", u" "_s},
               {"tilde and DEL", "~\x7f", u"~\x7f"_s},
               {"two bytes", "é", u"é"_s},
               {"four bytes", "\U0001F600", QString::fromUtf8("\U0001F600")},
               {"not UTF-8", "\xe9", u"\ufffd"_s}};
    for (const auto &kind : odd) {
        // Nineteen is two words of eight and three bytes more. The length counts the odd piece as
        // one, so the bytes run longer where it takes several.
        for (int length = 1; length <= 19; ++length) {
            for (int at = 0; at < length; ++at) {
                QByteArray bytes(length - 1, 'a');
                QString text(length - 1, u'a');
                // The piece goes in among length - 1 letters: a quote at 1 of 3 gives a"a, and the
                // last place puts it at the end.
                bytes.insert(at, kind.bytes);
                text.insert(at, kind.text);
                QTest::addRow("%s at %d of %d", kind.name, at, length) << bytes << text;
            }
        }
    }
}

void JsonOutputTest::escapesAsQJsonDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    // Starting with an x shows that the function appends and leaves alone what the array already
    // holds.
    QByteArray fromBytes("x");
    appendJsonUtf8(fromBytes, bytes);
    QCOMPARE(fromBytes, "x" + documentString(text));

    QByteArray fromText;
    // The same text as a QString must give the same JSON as its bytes did, replacement characters
    // included.
    appendJsonString(fromText, text);
    QCOMPARE(fromText, documentString(text));
}

void JsonOutputTest::playListAsQJsonDocument_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<PlayList>("entries");
    QTest::addColumn<bool>("complete");

    QTest::newRow("empty") << u"/music"_s << PlayList() << true;
    QTest::newRow("stopped") << u""_s << PlayList{{u"a.mp3"_s, u"/m"_s}} << false;
    // Neighbours share a folder, change it and return to an earlier one, and one entry is empty
    // throughout. The literals carry their length, so the NUL in a folder is part of the text.
    const PlayList mixed{
        {u"01 \"Intro\".mp3"_s, u"/m/Björk"_s}, {u"02\tTab.mp3"_s, u"/m/Björk"_s},
        {u"03.mp3"_s, u"/m/Sigur Rós"_s},       {u""_s, u""_s},
        {u"back\\slash"_s, u"/m/Björk"_s},      {u"line\nbreak \u2028"_s, u"/"_s},
        {u"\u0001"_s, u"/m/\u0000"_s},
    };
    QTest::newRow("shared, changed and odd folders") << u"/m \"q\""_s << mixed << true;
    // The folder text cached across entries must follow each change.
    PlayList alternating;
    // No two neighbours share a folder: the first are /home/é, Album 1, Album 2, /home/é, Album 4.
    // A folder text kept one entry too long would show at once.
    for (int i = 0; i < 40000; ++i)
        alternating.append({u"%1 - Track name long enough.mp3"_s.arg(i),
                            i % 3 ? u"/srv/media/music/Album %1"_s.arg(i % 7) : u"/home/é"_s});
    QTest::newRow("longer than one write") << u"/d"_s << alternating << true;
    // The metadata's texts, escaped as the names are; their keys follow the name's.
    const PlayList titled{
        {u"a.mp3"_s, u"/m"_s, {{u"Title \"q\"\t"_s, u"Björk"_s, {}, 61}, true, true}},
        {u"b.mp3"_s, u"/m"_s},
        {u"c.mp3"_s, u"/n"_s, {{{}, {}, u"Album é long enough"_s, -1}, true, true}},
        {u"d.mp3"_s, u"/n"_s, {{{}, {}, {}, 0}, true, true}},
    };
    // The entries differ in what is set: title and artist, nothing at all, an album with -1
    // seconds, and empty texts with 0 seconds.
    QTest::newRow("metadata") << u"/d"_s << titled << true;
    // A lone surrogate, possible in a folder given on the command line.
    QTest::newRow("lone surrogate")
        << QString(QChar(0xd800)) << PlayList{{u"a"_s, QString(QChar(0xdc00))}} << true;
}

void JsonOutputTest::playListAsQJsonDocument()
{
    QFETCH(QString, folder);
    QFETCH(PlayList, entries);
    QFETCH(bool, complete);

    QBuffer output;
    output.open(QIODevice::WriteOnly);
    writePlayListJson(output, folder, entries, complete);
    const QByteArray expected = documentPlayList(folder, entries, complete);
    if (entries.hasAnyInfo()) {
        // QJsonDocument orders an object's keys by name; the tool writes them as they come.
        QJsonParseError error;
        // Parsing and writing again puts the keys in QJsonDocument's order, so this compares the
        // values but not the order or spacing of the raw output.
        const QJsonDocument written = QJsonDocument::fromJson(output.data(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(written.toJson(QJsonDocument::Compact) + '\n', expected);
        // The raw bytes show the key order that the parsing hides. A new row with metadata
        // therefore needs an entry named a.mp3 that has some.
        QVERIFY(output.data().contains("\"name\":\"a.mp3\",\"title\":"));
        return;
    }
    // Without metadata the output must match byte for byte, keys in sorted order included.
    if (output.data() != expected) {
        qsizetype at = 0;
        while (at < expected.size() && output.data().at(at) == expected.at(at))
            ++at;
        // The outputs can be very long, so the message shows 80 bytes around the first difference:
        // at byte 100 it prints bytes 60 to 139.
        QFAIL(qPrintable(u"differs at byte %1: %2"_s.arg(at).arg(
            QString::fromUtf8(output.data().mid(qMax(0, at - 40), 80)))));
    }
}

QTEST_GUILESS_MAIN(JsonOutputTest)
#include "tst_jsonoutput.moc"
