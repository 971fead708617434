/*
 * Checks how the location of a play-list entry is split into a folder and a file name, given the
 * list's folder and a default folder. The main table pairs input bytes with the expected parts,
 * and each row goes through a fresh EntryLocation twice, as bytes and as text. Other tests keep
 * one EntryLocation for several locations in a row, or append the results to a PlayList. The last
 * pair holds isUtf8 against Qt's own check of the same bytes.
 */
#include "playlist.h"
#include "playlistappender.h"
#include "readers/entrylocation.h"
#include "readers/standardreader.h"
#include "utf8text.h"

#include <QTest>

using Kind = EntryLocation::Kind;
// Lets a Kind be stored in a QTest data column and fetched again by QFETCH.
Q_DECLARE_METATYPE(EntryLocation::Kind)

class TestEntryLocation : public QObject
{
    Q_OBJECT

private slots:
    void take_data();
    void take();
    void takeFromRootAndWithoutListFolder_data();
    void takeFromRootAndWithoutListFolder();
    void viewsOfOneCallOutliveNothing();
    void appendsToTheList();
    void utf8CheckAsQt_data();
    void utf8CheckAsQt();
};

namespace {

const QString ListFolder = QStringLiteral("/home/ann/lists");
const QString DefaultFolder = QStringLiteral("/home/ann/default");

// The array ends at the first NUL, as its length is measured. The bytes need not be UTF-8: the
// Latin-1 row passes a lone \xFC through here.
QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

} // namespace

// The cut falls at the last slash, which is dropped, so a file in the root has an empty folder. A
// relative path with a folder part is resolved against ListFolder, while a bare name goes to
// DefaultFolder.
void TestEntryLocation::take_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("fileName");

    // Rows made here all expect success; the empty location is added by hand because it is the one
    // that must be refused.
    const auto row = [](const char *name, const char *location, Kind kind, const char *folder,
                        const char *fileName) {
        QTest::newRow(name) << utf8(location) << kind << true << utf8(folder) << utf8(fileName);
    };
    const Kind p = Kind::Path;
    const Kind r = Kind::Reference;

    QTest::newRow("empty") << QByteArray() << p << false << QByteArray() << QByteArray();
    row("absolute path", "/music/a b.mp3", p, "/music", "a b.mp3");
    row("absolute path in the root", "/a.mp3", p, "", "a.mp3");
    // For a plain path the kind decides about escapes: Path keeps "%20" as three characters,
    // Reference turns it into a space.
    row("absolute path keeps a percent", "/music/100%20.mp3", p, "/music", "100%20.mp3");
    row("absolute reference decoded", "/music/a%20b.mp3", r, "/music", "a b.mp3");
    row("absolute path kept as written", "/music/../x/./a.mp3", p, "/music/../x/.", "a.mp3");

    // A file URI has its escapes decoded even when the kind is Path.
    row("file URI", "file:///music/a%20b%C3%A9.mp3", p, "/music", "a b\xC3\xA9.mp3");
    row("file URI, capitals", "FILE:///Music/%41.mp3", p, "/Music", "A.mp3");
    row("file URI of localhost", "file://localhost/music/a.mp3", p, "/music", "a.mp3");
    row("file URI, one slash", "file:/music/a%2Bb.mp3", r, "/music", "a+b.mp3");
    row("file URI in the root", "file:///a.mp3", p, "", "a.mp3");
    // The "#" and "?" stay in the name: neither a fragment nor a query is split off.
    row("file URI, unencoded characters", "file:///music/Ä b#1?.mp3", r, "/music", "Ä b#1?.mp3");
    row("file URI, escapes in one run across characters", "file:///m/%E2%82%AC%C3%A9.mp3", p, "/m",
        "\xE2\x82\xAC\xC3\xA9.mp3");
    row("file URI, byte order mark kept", "file:///m/%EF%BB%BFa.mp3", p, "/m",
        "\xEF\xBB\xBF"
        "a.mp3");
    // The run decodes to E9 20, which is not valid UTF-8, so it is read as Latin-1 and E9 comes
    // out as C3 A9.
    row("file URI, escapes not UTF-8 read as Latin-1", "file:///m/caf%E9%20x.mp3", p, "/m",
        "caf\xC3\xA9 x.mp3");
    // Each run of neighbouring escapes is judged by itself: E9 is read as Latin-1, C3 A9 after the
    // hyphen as UTF-8, and both give the same character.
    row("file URI, Latin-1 run beside a UTF-8 run", "file:///m/%E9-%C3%A9.mp3", p, "/m",
        "\xC3\xA9-\xC3\xA9.mp3");
    row("file URI, a percent without two digits", "file:///m/50%.mp3%2", p, "/m", "50%.mp3%2");
    row("file URI, a bad digit", "file:///m/a%zz%4.mp3", p, "/m", "a%zz%4.mp3");
    row("file URI, NUL escape stays", "file:///m/a%00b.mp3", p, "/m", "a%00b.mp3");
    // Decoding comes before the cut at the last slash: "sub%2Fa.mp3" turns into "sub/a.mp3", so
    // "sub" belongs to the folder.
    row("file URI, encoded separator", "file:///m/sub%2Fa.mp3", p, "/m/sub", "a.mp3");
    row("file URI of a drive", "file:///D:/Music/a%20b.mp3", p, "D:/Music", "a b.mp3");
    // With a host other than localhost the URI is handled like a stream address: it is cut at the
    // last slash but not decoded.
    row("file URI of another host kept", "file://nas/share/a%20b.mp3", p, "file://nas/share",
        "a%20b.mp3");
    row("file reference relative", "file:sub/a%20b.mp3", p, "/home/ann/lists/sub", "a b.mp3");

    row("stream kept", "http://radio.example/live/a%20b.mp3?x=1", r, "http://radio.example/live",
        "a%20b.mp3?x=1");
    row("stream without a path", "https://radio.example", p, "https:/", "radio.example");
    row("stream with backslashes kept", "smb://nas/a\\b.mp3", p, "smb://nas", "a\\b.mp3");
    row("a colon alone is no address", "Intro:Live.mp3", p, "/home/ann/default", "Intro:Live.mp3");
    row("a colon alone in a folder", "live:1/a.mp3", p, "/home/ann/lists/live:1", "a.mp3");

    row("drive path with backslashes", "D:\\Music\\a.mp3", p, "D:/Music", "a.mp3");
    row("drive path with slashes", "d:/Music/a.mp3", p, "d:/Music", "a.mp3");
    row("drive path in its root", "D:\\b.mp3", p, "D:", "b.mp3");
    row("drive path, mixed separators", "D:/Music\\Live\\a.mp3", p, "D:/Music/Live", "a.mp3");
    row("drive reference decoded", "D:/Music/a%20b.mp3", r, "D:/Music", "a b.mp3");

    row("name alone", "a.mp3", p, "/home/ann/default", "a.mp3");
    row("name alone, reference", "a%20b.mp3", r, "/home/ann/default", "a b.mp3");
    row("relative path", "sub/a.mp3", p, "/home/ann/lists/sub", "a.mp3");
    row("relative path, dot", "./a.mp3", p, "/home/ann/lists", "a.mp3");
    row("relative path, up", "../media/a.mp3", p, "/home/ann/media", "a.mp3");
    // From /home/ann/lists: into x and back, up to /home/ann, then y; the dot and the empty part
    // are skipped, then z, which gives /home/ann/y/z.
    row("relative path, up and down", "x/../../y/./z//a.mp3", p, "/home/ann/y/z", "a.mp3");
    // Five steps up from a folder three levels deep stop at the root, whose folder text is empty.
    row("relative path, above the root", "../../../../../a.mp3", p, "", "a.mp3");
    row("relative path keeps a percent", "sub/a%20b.mp3", p, "/home/ann/lists/sub", "a%20b.mp3");
    row("relative reference decoded", "sub%20x/a%20b.mp3", r, "/home/ann/lists/sub x", "a b.mp3");
    row("backslashes as separators", "..\\media\\a.mp3", p, "/home/ann/media", "a.mp3");
    // Without a drive letter, backslashes are separators only if the path holds no slash; beside a
    // slash they are part of the name.
    row("backslash kept beside a slash", "sub/a\\b.mp3", p, "/home/ann/lists/sub", "a\\b.mp3");
    row("backslashes in a reference", "..\\media\\a%20b.mp3", r, "/home/ann/media", "a b.mp3");
    row("ends in a separator", "/music/", p, "/music", "");
    row("Latin-1 text", "/m\xFCsic/a.mp3", p, "/m\xC3\xBCsic", "a.mp3");
}

void TestEntryLocation::take()
{
    QFETCH(QByteArray, location);
    QFETCH(Kind, kind);
    QFETCH(bool, taken);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, fileName);

    EntryLocation entry({ListFolder, DefaultFolder, QString()});
    QCOMPARE(entry.take(QByteArrayView(location), kind), taken);
    if (!taken)
        return;
    QCOMPARE(entry.Folder().toByteArray(), folder);
    QCOMPARE(entry.fileName().toByteArray(), fileName);
    // Whatever the encoding of the input, both parts must come out as UTF-8.
    QVERIFY(entry.Folder().isValidUtf8());
    QVERIFY(entry.fileName().isValidUtf8());

    // The same through the text form (the Latin-1 row's text is its characters).
    const QString text =
        location.isValidUtf8() ? QString::fromUtf8(location) : QString::fromLatin1(location);
    EntryLocation fromText({ListFolder, DefaultFolder, QString()});
    QVERIFY(fromText.take(QStringView(text), kind));
    QCOMPARE(fromText.Folder().toByteArray(), folder);
    QCOMPARE(fromText.fileName().toByteArray(), fileName);
}

void TestEntryLocation::takeFromRootAndWithoutListFolder_data()
{
    QTest::addColumn<QString>("listFolder");
    QTest::addColumn<QString>("defaultFolder");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("folder");

    QTest::newRow("list in the root")
        << QStringLiteral("/") << QStringLiteral("/") << utf8("sub/a.mp3") << utf8("/sub");
    QTest::newRow("list in the root, up")
        << QStringLiteral("/") << QStringLiteral("/") << utf8("../a.mp3") << utf8("");
    QTest::newRow("no list folder: the default folder's")
        << QString() << QStringLiteral("/music") << utf8("../x/a.mp3") << utf8("/x");
    // The first ".." takes away "music"; nothing is left for the second, so it stays in the result
    // as "../x". An absolute folder would have stopped at the root instead.
    QTest::newRow("relative default folder keeps what it cannot resolve")
        << QString() << QStringLiteral("music") << utf8("../../x/a.mp3") << utf8("../x");
    QTest::newRow("no folder at all: the root")
        << QString() << QString() << utf8("sub/a.mp3") << utf8("/sub");
}

void TestEntryLocation::takeFromRootAndWithoutListFolder()
{
    QFETCH(QString, listFolder);
    QFETCH(QString, defaultFolder);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, folder);

    EntryLocation entry({listFolder, defaultFolder, QString()});
    QVERIFY(entry.take(QByteArrayView(location), Kind::Path));
    QCOMPARE(entry.Folder().toByteArray(), folder);
    QCOMPARE(entry.fileName().toByteArray(), QByteArray("a.mp3"));
}

void TestEntryLocation::viewsOfOneCallOutliveNothing()
{
    // One helper serves a whole list: a long location's buffers must not leak into a short one.
    EntryLocation entry({ListFolder, DefaultFolder, QString()});
    QVERIFY(
        entry.take(QByteArrayView("../../deep/er/still/folder%20x/name%20y.mp3"), Kind::Reference));
    QCOMPARE(entry.Folder().toByteArray(), QByteArray("/home/deep/er/still/folder x"));
    QVERIFY(entry.take(QByteArrayView("s/%41"), Kind::Reference));
    QCOMPARE(entry.Folder().toByteArray(), QByteArray("/home/ann/lists/s"));
    QCOMPARE(entry.fileName().toByteArray(), QByteArray("A"));
    // After two resolved folders, a bare name must still give the default folder unchanged.
    QVERIFY(entry.take(QByteArrayView("b.mp3"), Kind::Reference));
    QCOMPARE(entry.Folder().toByteArray(), QByteArray("/home/ann/default"));
    QCOMPARE(entry.fileName().toByteArray(), QByteArray("b.mp3"));
}

void TestEntryLocation::appendsToTheList()
{
    PlayList list;
    {
        // The inner block ends the appender's life before the list is read, so the checks hold
        // whether it hands over entries at once or on destruction.
        PlayListAppender appender(list);
        EntryLocation entry({ListFolder, DefaultFolder, QString()});
        QVERIFY(entry.appendTo(appender, "file:///m/a%20b.mp3", Kind::Path));
        // A refused location must add nothing, which is why the list ends with two entries after
        // three calls.
        QVERIFY(!entry.appendTo(appender, "", Kind::Path));
        QVERIFY(entry.appendTo(appender, "../c.mp3", Kind::Path));
    }
    QCOMPARE(list.size(), qsizetype(2));
    QCOMPARE(list.at(0).folder, QStringLiteral("/m"));
    QCOMPARE(list.at(0).fileName, QStringLiteral("a b.mp3"));
    QCOMPARE(list.at(1).folder, QStringLiteral("/home/ann"));
    QCOMPARE(list.at(1).fileName, QStringLiteral("c.mp3"));
}

void TestEntryLocation::utf8CheckAsQt_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // What decides whether a location is read as Latin-1: each kind of sequence at every place
    // of the first words and of the last, cut one.
    const QByteArray odd[] = {
        "\xc3\xa9",     "\xe2\x82\xac",     "\xf0\x9f\x98\x80", "\xe9", "\xe2\x82", "\xc0\x80",
        "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\x80", "\x7f"};
    // The sequence counts as one place: length 3 with position 1 gives "a", the sequence, "a".
    // That makes 1 + 2 + ... + 18 = 171 rows for each of the eleven sequences.
    for (const QByteArray &kind : odd) {
        for (int length = 1; length <= 18; ++length) {
            for (int at = 0; at < length; ++at) {
                QByteArray bytes(length - 1, 'a');
                bytes.insert(at, kind);
                QTest::addRow("%s at %d of %d", kind.toHex().constData(), at, length) << bytes;
            }
        }
    }
    QTest::newRow("empty") << QByteArray();
}

void TestEntryLocation::utf8CheckAsQt()
{
    QFETCH(QByteArray, bytes);
    // Qt's answer is the measure, so the rows need no expected value.
    QCOMPARE(isUtf8(bytes), QByteArrayView(bytes).isValidUtf8());
}

QTEST_GUILESS_MAIN(TestEntryLocation)
#include "tst_entrylocation.moc"
