/*
 * Runs the XSPF, WPL and ASX readers on lists held in the tests and compares the outcome and the
 * entries. Most tests go through readList(), which writes the bytes to a file, opens it as a
 * PlayListInput and lets a reader fill a PlayList through an appender; this leaves out the format
 * catalogue, so the outcome is the reader's own. Others check that text from other files stays
 * out, that entities cannot grow without limit, that block ends do no harm and that a reader can
 * be used again. The last test takes the whole way through PlayListWriter and PlayListReader.
 */
#include "literals.h"
#include "playlist.h"
#include "playlistappender.h"
#include "playlistinput.h"
#include "playlistreader.h"
#include "playlistrows.h"
#include "readers/asxreader.h"
#include "readers/wplreader.h"
#include "readers/xspfreader.h"
#include "readymadeformat.h"
#include "testfiles.h"
#include "writerfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Outcome = StandardReader::Outcome;
// Needed for a test column of this type, since addColumn and QFETCH work through the meta-type
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(StandardReader::Outcome)

namespace {

// Not declared as a meta-type, so listAcrossManyBlocks_data() passes it as an int and the test
// casts it back.
enum class Kind { Xspf, Wpl, Asx };

// The last kind leaves the switch for the return at the end, so each path gives a reader. Without
// a default, a compiler that checks switches over enums can point out a kind added without its
// reader.
std::unique_ptr<StandardReader> readerOf(Kind kind)
{
    switch (kind) {
    case Kind::Xspf:
        return std::make_unique<XspfReader>();
    case Kind::Wpl:
        return std::make_unique<WplReader>();
    case Kind::Asx:
        break;
    }
    return std::make_unique<AsxReader>();
}

// "folder|name", and "|title|artist|album|seconds" for an entry whose list gave metadata.
QStringList described(const PlayList &list)
{
    QStringList rows = rowTexts(list);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const EntryInfo info = list.info(i);
        if (!info.fromList)
            continue;
        // No expected row holds this text, so an entry with metadata from the list whose tags are
        // not marked as known fails its comparison.
        if (!info.tagsKnown)
            rows[i] += QStringLiteral("|tags not known");
        // The first arg() call fills three markers at once and the second the one that is left, so
        // a text in the tables must not hold a marker such as "%1" itself.
        rows[i] += QStringLiteral("|%1|%2|%3|%4")
                       .arg(info.metadata.title, info.metadata.artist, info.metadata.album)
                       .arg(info.metadata.seconds);
    }
    return rows;
}

// Ends right after the root's start tag, so a test can go on with a whole list or break off where
// it likes.
const char XspfHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n";

// One operand of the first plus must be a QByteArray, as two character arrays cannot be added.
QByteArray xspfList(const QByteArray &tracks)
{
    return XspfHead + QByteArray("  <trackList>\n") + tracks + "  </trackList>\n</playlist>\n";
}

} // namespace

class TestXmlReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void xspf_data();
    void xspf();
    void wpl_data();
    void wpl();
    void asx_data();
    void asx();
    void nothingOutsideTheFileIsRead();
    void entitiesDoNotMultiplyWithoutBound_data();
    void entitiesDoNotMultiplyWithoutBound();
    void listAcrossManyBlocks_data();
    void listAcrossManyBlocks();
    void readerReadsTwice();
    void roundTripThroughTheWriter_data();
    void roundTripThroughTheWriter();

private:
    // Reads bytes as a list file of the list folder; the rows' "@" is that folder.
    Outcome readList(Kind kind, const QByteArray &bytes, PlayList &list);
    QStringList withFolder(QStringList rows) const;

    // One folder serves all the tests of this object and is removed with it. Each readList()
    // writes over the same list.xml in it.
    QTemporaryDir m_dir;
    QString m_folder; // links resolved
};

// Qt Test runs this before the other slots and skips them if it fails, so the tests can rely on
// m_folder being set.
void TestXmlReaders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = QFileInfo(m_dir.path()).canonicalFilePath();
}

Outcome TestXmlReaders::readList(Kind kind, const QByteArray &bytes, PlayList &list)
{
    const QString path = m_folder + QStringLiteral("/list.xml");
    writeAll(path, bytes);
    PlayListInput input;
    // QVERIFY returns without a value and cannot be used in a function with a result, so a file
    // that does not open ends the whole program.
    if (!input.open(path))
        qFatal("cannot open %s", qPrintable(path));
    const std::unique_ptr<StandardReader> reader = readerOf(kind);
    PlayListAppender appender(list);
    // The first folder is the list's own, from which relative paths are worked out; the second is
    // the default folder, where a bare name goes. "name.mp3" therefore becomes
    // "/default|name.mp3", while "sub/a.mp3" goes below the list.
    const Outcome outcome =
        reader->read(input, {m_folder, QStringLiteral("/default"), QString()}, appender);
    // Flushed before anyone looks at the list, and after a read that was cut short as well, so
    // that entries the appender still holds are not missed.
    appender.flush();
    return outcome;
}

QStringList TestXmlReaders::withFolder(QStringList rows) const
{
    // "@/.." is the list folder's parent, worked out.
    for (QString &row : rows) {
        // Tested before the plain "@", which such a row starts with too. The four characters
        // "@/.." give way to the parent, so "@/../Music" becomes the parent's "Music" folder.
        if (row.startsWith(QLatin1String("@/..")))
            row.replace(0, 4, QFileInfo(m_folder).path());
        else if (row.startsWith(QLatin1Char('@')))
            row.replace(0, 1, m_folder);
    }
    return rows;
}

void TestXmlReaders::xspf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("rows");

    // The duration is in milliseconds and is cut, not rounded: 185999 gives 185 seconds. The line
    // breaks and blanks around the second location are not part of it.
    QTest::newRow("pretty-printed, every field")
        << xspfList("    <track>\n"
                    "      <location>file:///music/a%20b.mp3</location>\n"
                    "      <title>Song A</title>\n"
                    "      <creator>Ann</creator>\n"
                    "      <album>First</album>\n"
                    "      <duration>185999</duration>\n"
                    "    </track>\n"
                    "    <track>\n"
                    "      <location>\n        file:///music/c.ogg\n      </location>\n"
                    "    </track>\n")
        << Outcome::Finished << stringList({"/music|a b.mp3|Song A|Ann|First|185", "/music|c.ogg"});
    QTest::newRow("one line, no declaration, single quotes")
        << QByteArray("<playlist version='1' xmlns='http://xspf.org/ns/0/'><trackList><track>"
                      "<location>file:///m/a.mp3</location></track><track><location>"
                      "file:///m/b.mp3</location></track></trackList></playlist>")
        << Outcome::Finished << stringList({"/m|a.mp3", "/m|b.mp3"});
    // Elements are told by namespace and local name, so the prefix makes no difference. The title
    // may come before the location.
    QTest::newRow("prefixed namespace")
        << QByteArray("<x:playlist xmlns:x=\"http://xspf.org/ns/0/\" version=\"1\">\n"
                      "<x:trackList><x:track><x:title>T</x:title>"
                      "<x:location>file:///m/a.mp3</x:location></x:track></x:trackList>"
                      "</x:playlist>")
        << Outcome::Finished << stringList({"/m|a.mp3|T|||-1"});
    // This spelling is accepted, and so is a root without a namespace in the next row; a different
    // namespace is refused further down.
    QTest::newRow("namespace without its last slash")
        << QByteArray("<playlist xmlns=\"http://xspf.org/ns/0\"><trackList><track>"
                      "<location>/m/a.mp3</location></track></trackList></playlist>")
        << Outcome::Finished << stringList({"/m|a.mp3"});
    QTest::newRow("no namespace")
        << QByteArray("<playlist><trackList><track><location>/m/a.mp3</location></track>"
                      "</trackList></playlist>")
        << Outcome::Finished << stringList({"/m|a.mp3"});
    // An element counts only in its proper place: the track list within the extension, the
    // location of another namespace and the second track list add nothing. Of two locations in a
    // track the first wins, and a track with no location or an empty one makes no entry. The
    // duration of 1000 gives 1 second.
    QTest::newRow("elements in any order, unknown ones and extensions passed over")
        << QByteArray(XspfHead) +
               "  <title>The list's own title</title>\n"
               "  <extension application=\"http://example.org/app\">\n"
               "    <trackList><track><location>file:///no/x.mp3</location></track>"
               "</trackList>\n"
               "  </extension>\n"
               "  <trackList>\n"
               "    <track>\n"
               "      <duration>1000</duration><album>Al</album>\n"
               "      <extension application=\"http://example.org/app\">\n"
               "        <location>file:///no/y.mp3</location><title>No</title>\n"
               "      </extension>\n"
               "      <meta rel=\"http://example.org/rel\">z</meta>\n"
               "      <title>Late</title>\n"
               "      <location>file:///m/a.mp3</location>\n"
               "      <location>file:///m/second.mp3</location>\n"
               "      <e:location xmlns:e=\"http://example.org/e\">file:///no/z.mp3</e:location>\n"
               "    </track>\n"
               "    <track><title>No location</title></track>\n"
               "    <track><location></location></track>\n"
               "  </trackList>\n"
               "  <trackList><track><location>file:///no/second-list.mp3</location></track>"
               "</trackList>\n"
               "</playlist>\n"
        << Outcome::Finished << stringList({"/m|a.mp3|Late||Al|1"});
    // Two decodings follow each other. XML turns "&amp;" into "&" and "&#233;" into an accented e,
    // then the URI decoding turns "%20" into a blank. The entity declared in the file itself is
    // expanded, and the markup inside CDATA stays text.
    QTest::newRow("entities, character references and CDATA")
        << QByteArray("<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE playlist [<!ENTITY band \"Tom &amp; Co\">]>\n"
                      "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
                      "<location>file:///m/R&amp;B%20&#233;.mp3</location>"
                      "<title><![CDATA[<b>Bold</b> & more]]></title>"
                      "<creator>&band;</creator>"
                      "</track></trackList></playlist>")
        << Outcome::Finished << stringList({"/m|R&B \xC3\xA9.mp3|<b>Bold</b> & more|Tom & Co||-1"});
    // The address keeps its query, with "&amp;" already turned into "&". In the last URI the slash
    // before the drive letter belongs to the URI form and is dropped, which leaves "C:/Music".
    QTest::newRow("relative references, unencoded characters, addresses")
        << xspfList("<track><location>sub/a%20b.mp3</location></track>"
                    "<track><location>../up.mp3</location></track>"
                    "<track><location>name.mp3</location></track>"
                    "<track><location>file:///m/\xC3\x84 b.mp3</location></track>"
                    "<track><location>http://radio.example/live?x=1&amp;y=2</location></track>"
                    "<track><location>file:///C:/Music/w.mp3</location></track>")
        << Outcome::Finished
        << stringList({"@/sub|a b.mp3", "@/..|up.mp3", "/default|name.mp3", "/m|\xC3\x84 b.mp3",
                       "http://radio.example|live?x=1&y=2", "C:/Music|w.mp3"});
    // An XML declaration may stand only at the very start, so the mark's three bytes have to be
    // passed over before it is read.
    QTest::newRow("other encoding declared, byte-order mark")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
                      "<location>/m/a.mp3</location></track></trackList></playlist>")
        << Outcome::Finished << stringList({"/m|a.mp3"});
    {
        const QString text = QString::fromUtf8(
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?><playlist "
            "xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>/m/\xC3\xA9.mp3"
            "</location></track></trackList></playlist>");
        // size() counts 16-bit units, hence twice as many bytes. They are written in the byte
        // order of the machine that runs the test.
        QTest::newRow("UTF-16 with its byte-order mark")
            << QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
            << Outcome::Finished << stringList({"/m|\xC3\xA9.mp3"});
    }
    // Here the declaration names the encoding, and the byte E9 becomes an accented e in both the
    // location and the title.
    QTest::newRow("Latin-1 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                      "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
                      "<location>/m/caf\xE9.mp3</location><title>\xE9t\xE9</title></track>"
                      "</trackList></playlist>")
        << Outcome::Finished << stringList({"/m|caf\xC3\xA9.mp3|\xC3\xA9t\xC3\xA9|||-1"});
    // A bare "&" is an error in XML, at which a strict parser stops. The reader must get past it,
    // or b.mp3 would be lost.
    QTest::newRow("not well-formed inside a track: read on")
        << xspfList("<track><location>file:///m/a.mp3</location><meta>x & y</meta></track>"
                    "<track><location>file:///m/b.mp3</location></track>")
        << Outcome::Finished << stringList({"/m|a.mp3", "/m|b.mp3"});
    // The second track has its whole location before the break, so it is kept. Its title was cut
    // in the middle and is left out, so the row has no metadata.
    QTest::newRow("ends inside the track list")
        << QByteArray(XspfHead) + "<trackList><track><location>file:///m/a.mp3</location></track>\n"
                                  "<track><location>file:///m/b.mp3</location><title>Cut"
        << Outcome::CutShort << stringList({"/m|a.mp3", "/m|b.mp3"});
    // A location without its end tag may be just the first part of a path, so it must not become
    // an entry.
    QTest::newRow("ends inside a location")
        << QByteArray(XspfHead) + "<trackList><track><location>file:///m/a.mp3</location></track>\n"
                                  "<track><location>file:///m/b"
        << Outcome::CutShort << stringList({"/m|a.mp3"});
    // The root was recognised, so the list counts as cut short and not as another kind, though it
    // has no entries yet.
    QTest::newRow("ends before the track list")
        << QByteArray(XspfHead) + "<title>x</title>" << Outcome::CutShort << QStringList();
    // Once the track list has been closed nothing more is needed, so a missing end tag of the root
    // does not matter.
    QTest::newRow("ends after the track list")
        << QByteArray(XspfHead) +
               "<trackList><track><location>file:///m/a.mp3</location></track></trackList>"
        << Outcome::Finished << stringList({"/m|a.mp3"});
    QTest::newRow("empty track list") << xspfList("") << Outcome::Finished << QStringList();
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><html><trackList/></html>")
                                  << Outcome::NotThisKind << QStringList();
    QTest::newRow("another namespace")
        << QByteArray("<playlist xmlns=\"http://example.org/other\"><trackList><track>"
                      "<location>/m/a.mp3</location></track></trackList></playlist>")
        << Outcome::NotThisKind << QStringList();
    QTest::newRow("a line list") << QByteArray("#EXTM3U\r\n/m/a.mp3\r\n") << Outcome::NotThisKind
                                 << QStringList();
    QTest::newRow("empty file") << QByteArray() << Outcome::NotThisKind << QStringList();
    // The NUL bytes make the explicit length necessary; without it the array would be empty and
    // repeat the row above.
    QTest::newRow("binary") << QByteArray("\x00\x01\xFF\xFE<\x00p\x00", 8) << Outcome::NotThisKind
                            << QStringList();
}

void TestXmlReaders::xspf()
{
    QFETCH(QByteArray, file);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, rows);

    PlayList list;
    QCOMPARE(readList(Kind::Xspf, file, list), outcome);
    QCOMPARE(described(list), withFolder(rows));
}

void TestXmlReaders::wpl_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("rows");

    // A src holds a path, not a URI: "%20" stays as it is and backslashes part folders, while
    // "&amp;" is still decoded as XML. "..\Music" leads from the list's folder to its parent, and
    // a media element without a src adds nothing.
    QTest::newRow("as Windows writes it")
        << QByteArray("<?wpl version=\"1.0\"?>\r\n<smil>\r\n    <head>\r\n"
                      "        <meta name=\"Generator\" content=\"Some Player -- 12.0\"/>\r\n"
                      "        <title>Mix</title>\r\n    </head>\r\n    <body>\r\n"
                      "        <seq>\r\n"
                      "            <media src=\"..\\Music\\Tom &amp; Co\\a.mp3\" tid=\"{1}\"/>\r\n"
                      "            <media src=\"D:\\Music\\b.wma\"/>\r\n"
                      "            <media src=\"c.mp3\"/>\r\n"
                      "            <media src=\"/m/d%20e.mp3\"/>\r\n"
                      "            <media/>\r\n"
                      "        </seq>\r\n    </body>\r\n</smil>\r\n")
        << Outcome::Finished
        << stringList(
               {"@/../Music/Tom & Co|a.mp3", "D:/Music|b.wma", "/default|c.mp3", "/m|d%20e.mp3"});
    QTest::newRow("names in capitals")
        << QByteArray("<SMIL><BODY><SEQ><MEDIA SRC=\"sub/a.mp3\"/></SEQ></BODY></SMIL>")
        << Outcome::Finished << stringList({"@/sub|a.mp3"});
    // The break falls inside an attribute value, so the second element is incomplete and its path
    // is not used.
    QTest::newRow("ends inside the sequence")
        << QByteArray("<?wpl version=\"1.0\"?><smil><body><seq><media src=\"/m/a.mp3\"/>"
                      "<media src=\"/m/b")
        << Outcome::CutShort << stringList({"/m|a.mp3"});
    // As with the track list of XSPF, the closed sequence is enough, and the open body and root do
    // not matter.
    QTest::newRow("ends after the sequence")
        << QByteArray("<smil><body><seq><media src=\"/m/a.mp3\"/></seq>") << Outcome::Finished
        << stringList({"/m|a.mp3"});
    QTest::newRow("another kind") << QByteArray(xspfList("")) << Outcome::NotThisKind
                                  << QStringList();
}

void TestXmlReaders::wpl()
{
    QFETCH(QByteArray, file);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, rows);

    PlayList list;
    QCOMPARE(readList(Kind::Wpl, file, list), outcome);
    QCOMPARE(described(list), withFolder(rows));
}

void TestXmlReaders::asx_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("rows");

    // The title before the first entry belongs to the list and must not reach an entry. The author
    // is taken as the artist.
    QTest::newRow("well-formed, title and author")
        << QByteArray("<asx version=\"3.0\">\r\n  <title>The list</title>\r\n"
                      "  <entry>\r\n    <title>One</title>\r\n    <author>Ann</author>\r\n"
                      "    <ref href=\"file:///m/a%20b.mp3\"/>\r\n  </entry>\r\n"
                      "  <entry><ref href=\"/m/c.mp3\"/></entry>\r\n</asx>\r\n")
        << Outcome::Finished << stringList({"/m|a b.mp3|One|Ann||-1", "/m|c.mp3"});
    // "Entry" closed by "ENTRY" is an error for an XML parser, which tells names apart by case, so
    // this kind needs a more lenient way of reading.
    QTest::newRow("names in any letter case")
        << QByteArray("<ASX VERSION=\"3.0\"><Entry><Ref HREF=\"/m/a.mp3\"/><TITLE>T</TITLE>"
                      "</ENTRY><ENTRY><REF href=\"/m/b.mp3\"></REF></entry></Asx>")
        << Outcome::Finished << stringList({"/m|a.mp3|T|||-1", "/m|b.mp3"});
    // Attribute values without quotes, a bare "&" and ref elements without an end all have to
    // pass. The first ref of an entry wins, so fallback.mp3 is left out, and entryref makes no
    // entry. The backslash path is worked out from the list's folder.
    QTest::newRow("not XML")
        << QByteArray("<asx version=3.0>\n"
                      "<entry><ref href=http://radio.example/a?x=1&y=2><title>A & B</title>\n"
                      "</entry>\n"
                      "<entry><ref href='mms://radio.example/b'><ref href=\"/m/fallback.mp3\">\n"
                      "<author>Bo</author></entry>\n"
                      "<entryref href=\"http://radio.example/more.asx\"/>\n"
                      "<entry><param name=\"x\" value=\"y\"><ref href=\"sub\\c.mp3\"></entry>\n"
                      "</asx>\n")
        << Outcome::Finished
        << stringList({"http://radio.example|a?x=1&y=2|A & B|||-1", "mms://radio.example|b||Bo||-1",
                       "@/sub|c.mp3"});
    // No encoding is declared and the bytes are not valid UTF-8, so they are read as Latin-1.
    QTest::newRow("Latin-1 bytes")
        << QByteArray("<asx><entry><ref href=\"/m/caf\xE9.mp3\"/><title>\xE9t\xE9</title>"
                      "</entry></asx>")
        << Outcome::Finished << stringList({"/m|caf\xC3\xA9.mp3|\xC3\xA9t\xC3\xA9|||-1"});
    QTest::newRow("declaration first")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n"
                      "<asx version=\"3.0\"><entry><ref href=\"/m/a.mp3\"/></entry></asx>")
        << Outcome::Finished << stringList({"/m|a.mp3"});
    // Unlike in XSPF, a title that was cut off is kept with what there is of it.
    QTest::newRow("ends inside an entry")
        << QByteArray("<asx><entry><ref href=\"/m/a.mp3\"/></entry><entry><ref href=\"/m/b.mp3\"/>"
                      "<title>Cut")
        << Outcome::CutShort << stringList({"/m|a.mp3", "/m|b.mp3|Cut|||-1"});
    // For ASX the list ends with the root's end tag, so a file without it is cut short even when
    // its last entry is complete.
    QTest::newRow("ends before its end tag")
        << QByteArray("<asx><entry><ref href=\"/m/a.mp3\"/></entry>\n") << Outcome::CutShort
        << stringList({"/m|a.mp3"});
    QTest::newRow("another kind") << xspfList("") << Outcome::NotThisKind << QStringList();
    QTest::newRow("text") << QByteArray("just words\n") << Outcome::NotThisKind << QStringList();
    QTest::newRow("binary") << QByteArray("\x00\xFF<\x01>\x80\x00", 7) << Outcome::NotThisKind
                            << QStringList();
}

void TestXmlReaders::asx()
{
    QFETCH(QByteArray, file);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, rows);

    PlayList list;
    QCOMPARE(readList(Kind::Asx, file, list), outcome);
    QCOMPARE(described(list), withFolder(rows));
}

// The document points to the other file in three ways: as its external DTD, as an entity used in
// the title, and as a parameter entity used within the DTD. The text of that file must not show in
// any row, metadata included.
void TestXmlReaders::nothingOutsideTheFileIsRead()
{
    const QString secret = m_folder + QStringLiteral("/secret.txt");
    writeAll(secret, "SECRET");
    const QByteArray uri = "file://" + secret.toUtf8();
    const QByteArray file = "<?xml version=\"1.0\"?>\n<!DOCTYPE playlist SYSTEM \"" + uri +
                            "\" [<!ENTITY outside SYSTEM \"" + uri + "\"> <!ENTITY % p SYSTEM \"" +
                            uri +
                            "\"> %p;]>\n"
                            "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
                            "<location>/m/a.mp3</location><title>[&outside;]</title></track>"
                            "<track><location>/m/b.mp3</location></track></trackList></playlist>";
    PlayList list;
    // The outcome is left open, as the test is about the text and not about how far the read gets.
    readList(Kind::Xspf, file, list);
    for (const QString &row : described(list))
        QVERIFY2(!row.contains(QLatin1String("SECRET")), qPrintable(row));
    // Without this check a reader that returned nothing at all would pass.
    QVERIFY(rowTexts(list).contains(QStringLiteral("/m|a.mp3")));
}

void TestXmlReaders::entitiesDoNotMultiplyWithoutBound_data()
{
    QTest::addColumn<QByteArray>("declarations");
    QTest::addColumn<QByteArray>("title");

    // Each level ten of the one below: 10^12 characters if nothing held it back.
    QByteArray nested = "<!ENTITY e0 \"laugh\">\n";
    // "laugh" has 5 characters, so e1 stands for 50 and e2 for 500, while the file grows by just
    // one line for each level.
    for (int i = 1; i <= 12; ++i) {
        nested += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            nested += "&e" + QByteArray::number(i - 1) + ';';
        nested += "\">\n";
    }
    QTest::newRow("nested") << nested << QByteArray("&e12;");
    // One large entity, many references: 4 GB of text from under 1 MB.
    QByteArray references;
    for (int i = 0; i < 200000; ++i)
        references += "&w;";
    // The 200000 references take 3 bytes each, so with the one entity the file has about 620 KB.
    QTest::newRow("wide") << "<!ENTITY w \"" + QByteArray(20000, 'x') + "\">" << references;
}

void TestXmlReaders::entitiesDoNotMultiplyWithoutBound()
{
    QFETCH(QByteArray, declarations);
    QFETCH(QByteArray, title);

    const QByteArray file = "<?xml version=\"1.0\"?>\n<!DOCTYPE playlist [\n" + declarations +
                            "]>\n<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
                            "<location>/m/a.mp3</location><title>" +
                            title +
                            "</title></track><track><location>/m/b.mp3</location></track>"
                            "</trackList></playlist>";
    PlayList list;
    // The read stops there, far short of the text the entities would make: what came before
    // stays, the list is not complete.
    QCOMPARE(readList(Kind::Xspf, file, list), Outcome::CutShort);
    QCOMPARE(rowTexts(list), stringList({"/m|a.mp3"}));
    // The location came before the title and is kept; the title was being expanded when the read
    // stopped, and no part of it may remain.
    QCOMPARE(list.info(0).metadata.title, QString());
}

void TestXmlReaders::listAcrossManyBlocks_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("XSPF") << int(Kind::Xspf);
    QTest::newRow("WPL") << int(Kind::Wpl);
    QTest::newRow("ASX") << int(Kind::Asx);
}

void TestXmlReaders::listAcrossManyBlocks()
{
    // Well past the input's block, so that elements and texts fall across block ends.
    QFETCH(int, kind);
    // The WPL lines are the shortest, with about 48 bytes for the higher numbers, so 40000 of them
    // make about 1.9 MB.
    constexpr int Count = 40000;
    QByteArray file;
    // For 100 this gives folder "f3" and number 100, as 100 % 97 is 3, so a mixed-up folder or
    // number shows. The two-byte letter and the "%20" are sequences that a block end can split.
    const auto name = [](int i) {
        return "/music/f" + QByteArray::number(i % 97) + "/n\xC3\xA9%20" + QByteArray::number(i) +
               ".mp3";
    };
    switch (Kind(kind)) {
    case Kind::Xspf:
        file = XspfHead + QByteArray("  <trackList>\n");
        for (int i = 0; i < Count; ++i)
            file += "    <track>\n      <location>file://" + name(i) +
                    "</location>\n      <title>Title " + QByteArray::number(i) +
                    "</title>\n    </track>\n";
        file += "  </trackList>\n</playlist>\n";
        break;
    case Kind::Wpl:
        file = "<?wpl version=\"1.0\"?>\n<smil><body><seq>\n";
        for (int i = 0; i < Count; ++i)
            file += "      <media src=\"" + name(i) + "\"/>\n";
        file += "</seq></body></smil>\n";
        break;
    case Kind::Asx:
        file = "<asx version=\"3.0\">\n";
        for (int i = 0; i < Count; ++i)
            file += "  <entry><title>Title " + QByteArray::number(i) + "</title><ref href=\"" +
                    name(i) + "\"/></entry>\n";
        file += "</asx>\n";
        break;
    }
    // The file must be larger than 1.5 MiB, so at least one block end falls inside it. With a
    // smaller Count the test could pass without crossing one.
    QVERIFY(file.size() > 3 * (1 << 19)); // a block is 1 MiB
    PlayList list;
    QCOMPARE(readList(Kind(kind), file, list), Outcome::Finished);
    // The full count is compared first, so the indexes used below are sure to exist.
    QCOMPARE(list.size(), qsizetype(Count));
    const bool decoded = Kind(kind) != Kind::Wpl; // WPL holds paths, not references
    // The ends and the middle are looked at: entry 20000 lies in "f18", and entry 39999 in "f35".
    for (int i : {0, 1, Count / 2, Count - 1}) {
        const PlayListEntry entry = list.at(i);
        QCOMPARE(entry.folder, QStringLiteral("/music/f%1").arg(i % 97));
        QCOMPARE(entry.fileName, QString::fromUtf8(decoded ? "n\xC3\xA9 " : "n\xC3\xA9%20") +
                                     QString::number(i) + QStringLiteral(".mp3"));
        // The WPL file built above holds no titles to compare.
        if (Kind(kind) != Kind::Wpl)
            QCOMPARE(entry.info.metadata.title, QStringLiteral("Title %1").arg(i));
    }
}

void TestXmlReaders::readerReadsTwice()
{
    // A reader keeps nothing from one list to the next.
    const QString path = m_folder + QStringLiteral("/twice.xspf");
    // One object reads both lists. The first breaks off inside a track, so a track or an element
    // left open in the reader would spoil the second.
    XspfReader reader;
    for (const QByteArray &file :
         {QByteArray(XspfHead) + "<trackList><track><location>/m/a.mp3</location>",
          xspfList("<track><location>/m/b.mp3</location></track>")}) {
        writeAll(path, file);
        PlayListInput input;
        QVERIFY(input.open(path));
        // The list and its appender are new each time, so an extra row could come only from the
        // reader.
        PlayList list;
        PlayListAppender appender(list);
        const Outcome outcome = reader.read(input, {m_folder, m_folder, QString()}, appender);
        appender.flush();
        // The broken list has its whole location before the end, so both lists give one row.
        QCOMPARE(rowTexts(list).size(), 1);
        // Only the list made by xspfList() has the closing tag of the root, which tells the two
        // apart.
        if (file.endsWith("</playlist>\n")) {
            QCOMPARE(outcome, Outcome::Finished);
            QCOMPARE(rowTexts(list), stringList({"/m|b.mp3"}));
        } else {
            QCOMPARE(outcome, Outcome::CutShort);
        }
    }
}

void TestXmlReaders::roundTripThroughTheWriter_data()
{
    QTest::addColumn<QString>("format");
    // Tells whether the entries read back carry metadata from the list; the formats with false
    // give names and folders alone.
    QTest::addColumn<bool>("titles");

    QTest::newRow("XSPF") << QStringLiteral("XSPF") << false;
    QTest::newRow("XSPF with titles") << QStringLiteral("XSPF with titles") << true;
    QTest::newRow("WPL") << QStringLiteral("WPL") << false;
    QTest::newRow("ASX") << QStringLiteral("ASX") << false;
}

void TestXmlReaders::roundTripThroughTheWriter()
{
    // What the ready-made formats write, their readers read back: names and texts that XML,
    // URIs and paths each treat in a way of their own.
    QFETCH(QString, format);
    QFETCH(bool, titles);

    WriterFixture f;
    const std::optional<ReadyMadeFormat> readyMade = ReadyMadeFormat::named(format);
    QVERIFY(readyMade);
    f.catalogue.StoreFormat(readyMade->name, readyMade->format, 0);
    // Links are resolved, so the folders that the reader works out compare equal to those saved.
    // The blank and "&" in the name must pass through the encoding of each format too.
    const QString lists = QFileInfo(f.dir.path()).canonicalFilePath() + QStringLiteral("/l & m");
    QVERIFY(QDir().mkpath(lists));
    const QStringList names =
        stringList({"R&B <live> \"x\" 'y'.mp3", "100% %20 ]]> done.ogg", "\xEF\xBB\xBFmarked.flac",
                    "Caf\xC3\xA9 \xE2\x99\xA0 - A:b.mp3", "back\\slash.mp3"});
    const QStringList texts = stringList(
        {"Rock & Roll <b>", "]]> and &amp;", "A - B", "\xC3\x89t\xC3\xA9 \"q\"", " spaced "});
    PlayList entries;
    // Three folders with five names each make 15 entries: beside the list, below it, and with an
    // empty folder.
    for (const QString &folder : {lists, lists + QStringLiteral("/sub #1"), QString()}) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            PlayListEntry entry{names.at(i), folder};
            // The artist is the text after the title's, starting over at the end, so swapped
            // fields show: the fifth entry has the title "spaced" and the artist "Rock & Roll
            // <b>". Both are trimmed here, so the comparison does not rest on blanks around a text
            // being kept.
            entry.info = {
                {texts.at(i).trimmed(), texts.at((i + 1) % texts.size()).trimmed(), {}, -1},
                true,
                true,
                false};
            entries.append(entry);
        }
    }
    const QString path = lists + QStringLiteral("/list") + readyMade->format.extension;
    QCOMPARE(f.writer.SavePlayList(path, entries, QStringLiteral("/shown")),
             PlayListWriter::Result::Saved);

    PlayListReader reader(f.catalogue, f.reporter);
    PlayList read;
    QString folder = QStringLiteral("/shown");
    // This load finds its reader through the stored format, unlike readList(), which is given the
    // kind.
    QCOMPARE(reader.LoadPlayList(path, lists, read, folder), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(rowTexts(read), rowTexts(entries));
    for (qsizetype i = 0; i < read.size(); ++i) {
        const EntryInfo info = read.info(i);
        // Every saved entry had metadata, so a format without titles must come back without any,
        // and not with empty texts marked as coming from the list.
        QCOMPARE(info.fromList, titles);
        if (titles) {
            QCOMPARE(info.metadata.title, entries.info(i).metadata.title);
            QCOMPARE(info.metadata.artist, entries.info(i).metadata.artist);
        }
    }
}

QTEST_GUILESS_MAIN(TestXmlReaders)
#include "tst_xmlreaders.moc"
