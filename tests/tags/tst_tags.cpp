/*
 * Checks how play lists carry the tags of their entries: reading them from media files, expanding
 * them into a format's codes, saving them and loading them back. Most tests that save or load do
 * so through a Fixture, where a format has to be stored before the writer or reader can use it.
 * TagReader gives the tags of one file or fills a whole list, while the last tests drive TagJob
 * and TagPool, which share the rows of a list among threads. Tests with a table run once per row
 * of it and build their files in a temporary folder of their own where they need any. An unknown
 * length is -1 throughout.
 */
#include "formatcatalogue.h"
#include "pathhelpers.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "readymadeformat.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "taggedfiles.h"
#include "tagjob.h"
#include "tagpool.h"
#include "tagreader.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "writerfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The tables below hand these types through QVariant, which needs them declared as metatypes
// before the first addColumn or QFETCH that names them.
Q_DECLARE_METATYPE(EntryMetadata)
Q_DECLARE_METATYPE(EntryInfo)

namespace {

// Adds a reader to the writer's fixture. Both use the same catalogue and reporter, so one stored
// format serves a save and the load after it, and the messages of either end up in one list.
struct Fixture : WriterFixture
{
    PlayListReader reader{catalogue, reporter};

    void store(const ReadyMadeFormat &format)
    {
        catalogue.StoreFormat(format.name, format.format, 0);
    }
    // Builds a format for the extension .tpl out of its parts, which is why the tests using it
    // name their file list.tpl. The body comes first because it is the only part each test gives.
    void store(const QString &body, const QString &header = {}, const QString &footer = {},
               const FormatOptions &options = {})
    {
        catalogue.StoreFormat(u"T"_s, {u".tpl"_s, header, body, footer, options}, 0);
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        return path;
    }
    // Loads a list and returns what was read, whatever the result. An unexpected result is only
    // printed with the reporter's messages and does not fail the test by itself, so the caller has
    // to compare the entries or the messages.
    PlayList load(const QString &path,
                  PlayListReader::Result expected = PlayListReader::Result::Finished)
    {
        PlayList entries;
        QString folder;
        const PlayListReader::Result result =
            reader.LoadPlayList(path, dir.path(), entries, folder);
        if (result != expected)
            qWarning() << "load gave" << int(result) << reporter.texts();
        return entries;
    }
};

// Leaves out what a test does not name: empty texts and a length of -1, which stands for unknown.
EntryMetadata madeTags(const QString &title, const QString &artist = {}, const QString &album = {},
                       int seconds = -1)
{
    return {title, artist, album, seconds};
}

// Entry info as a loaded play list would give it: the tags are known and marked as the list's own.
// TagReader::readMissing passes such an entry over, but a TagJob for rows not looked at yet still
// takes it.
EntryInfo fromList(const EntryMetadata &metadata)
{
    return {metadata, true, true, false};
}

// A tagged MP3 made GiB long by a hole of zeros after its frames, as a broken copy leaves it:
// TagLib looks for frames through all of it.
QString hugeMp3(const QTemporaryDir &dir, const QString &name, const QString &title)
{
    const QString path = dir.filePath(name);
    if (!TaggedFiles::write(path, TaggedFiles::Kind::Mp3, madeTags(title)))
        return {};
    QFile file(path);
    // The cast comes before the shift because 3 << 30 does not fit an int. Growing the file only
    // moves its end to 3 GiB; where the file system has sparse files, the hole takes up no disk
    // space. Any failure gives an empty path, which the callers check.
    if (!file.open(QIODevice::ReadWrite) || !file.resize(qint64(3) << 30))
        return {};
    return path;
}

} // namespace

namespace QTest {
// QCOMPARE picks this specialisation to print both values when they differ. The text has to come
// from qstrdup, as QTest frees it with delete[].
template <> char *toString(const EntryMetadata &m)
{
    return qstrdup(qPrintable(u"{%1|%2|%3|%4}"_s.arg(m.title, m.artist, m.album).arg(m.seconds)));
}
} // namespace QTest

// The slots share no members: each test makes its own state. A slot whose name ends in _data fills
// the table for the slot of the same name without that ending, and QTest runs the latter once per
// row.
class TestTags : public QObject
{
    Q_OBJECT

private slots:
    void readsTagsOfFiles_data();
    void readsTagsOfFiles();
    void filesWithoutTags_data();
    void filesWithoutTags();
    void expandsTagCodes_data();
    void expandsTagCodes();
    void tagCodesOnlyInBody_data();
    void tagCodesOnlyInBody();
    void readsTagFields_data();
    void readsTagFields();
    void thirdPartyExtendedM3uWithoutTheFiles();
    void roundTripKeepsTags_data();
    void roundTripKeepsTags();
    void titledXspfIsWellFormed();
    void tagLineBreaksStayOnTheirLine_data();
    void tagLineBreaksStayOnTheirLine();
    void saveReadsMissingTags();
    void completionOfFilesThatAreGone_data();
    void completionOfFilesThatAreGone();
    void cancelledSaveLeavesTheOldFile();
    void listMetadataWinsOverFileTags();
    void infoTravelsWithEntries();
    void hugeFileIsGivenUp_data();
    void hugeFileIsGivenUp();
    void pipeSwappedInNeverBlocks();
    void longTagTextsAreCut_data();
    void longTagTextsAreCut();
    void longTitleSavesAListItsLoadReads();
    void poolReadsAsOneThreadDoes();
    void cancelEndsAReadingAtOnce();
    void newerJobGoesFirst();
    void jobTakesEachWantedRowOnce_data();
    void jobTakesEachWantedRowOnce();
};

void TestTags::readsTagsOfFiles_data()
{
    QTest::addColumn<TaggedFiles::Kind>("kind");
    QTest::addColumn<EntryMetadata>("written");
    QTest::addColumn<EntryMetadata>("expected");
    // The texts mix markup characters, Latin letters with marks, symbols and CJK, so an encoding
    // lost in any of the three kinds of file shows in the comparison.
    const EntryMetadata full = madeTags(u"Ace ♠ & <Spades>"_s, u"Motörhead"_s, u"日本 Live"_s);
    // No length is written, as it stays -1 in full. The 3 seconds expected come from the sound in
    // the made file.
    QTest::newRow("mp3") << TaggedFiles::Kind::Mp3 << full
                         << madeTags(full.title, full.artist, full.album, 3);
    QTest::newRow("flac") << TaggedFiles::Kind::Flac << full
                          << madeTags(full.title, full.artist, full.album, 3);
    QTest::newRow("ogg vorbis") << TaggedFiles::Kind::OggVorbis << full
                                << madeTags(full.title, full.artist, full.album, 3);
    // Without tags the length is still found, so only the three texts stay empty.
    QTest::newRow("mp3 without tags")
        << TaggedFiles::Kind::Mp3 << EntryMetadata() << madeTags({}, {}, {}, 3);
    // A play list's line cannot hold a line break.
    QTest::newRow("line breaks") << TaggedFiles::Kind::Flac
                                 << madeTags(u"two\nlines"_s, u"a\r\nb"_s)
                                 << madeTags(u"two lines"_s, u"a  b"_s, {}, 3);
}

void TestTags::readsTagsOfFiles()
{
    QFETCH(TaggedFiles::Kind, kind);
    QFETCH(EntryMetadata, written);
    QFETCH(EntryMetadata, expected);
    QTemporaryDir dir;
    // The name has no extension, so the kind of file must be told from its contents.
    const QString path = dir.filePath(u"a file"_s);
    QVERIFY(TaggedFiles::write(path, kind, written));
    const TagReader::FileTags tags = TagReader::read(path);
    QVERIFY(!tags.missing);
    // Each line break character becomes one blank, so the \r\n between a and b gives two blanks
    // and the single \n in the title gives one.
    QCOMPARE(tags.metadata, expected);
}

// Separates a file that is not there from one that gives no tags. Only the former counts as
// missing; text, an empty file, a folder and a pipe are there, and merely have nothing to read.
void TestTags::filesWithoutTags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing") << u"gone.mp3"_s << true;
    QTest::newRow("not media") << u"text.mp3"_s << false;
    QTest::newRow("empty") << u"empty.flac"_s << false;
    QTest::newRow("folder") << u"folder.ogg"_s << false;
    // Opened, it would wait for a writer for ever.
    QTest::newRow("pipe") << u"pipe.mp3"_s << false;
    // The system would stop at the NUL and find the file before it.
    QTest::newRow("NUL after a file's name") << u"text.mp3\u0000x"_s << true;
}

void TestTags::filesWithoutTags()
{
    QFETCH(QString, name);
    QFETCH(bool, missing);
    QTemporaryDir dir;
    // This file has to exist for the row with the NUL: cut at the NUL, the name would lead here
    // and the row would see missing as false. Without the file the row would pass either way.
    QFile text(dir.filePath(u"text.mp3"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just some text\r\n");
    text.close();
    QFile empty(dir.filePath(u"empty.flac"_s));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir(u"folder.ogg"_s));
    // Nothing opens the pipe for writing during the test, so a plain blocking open for reading
    // would hang here instead of failing.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.mp3"_s)).constData(), 0600), 0);

    const TagReader::FileTags tags = TagReader::read(dir.filePath(name));
    QCOMPARE(tags.missing, missing);
    QCOMPARE(tags.metadata, EntryMetadata());
}

void TestTags::expandsTagCodes_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<EntryMetadata>("metadata");
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QString>("expected");
    const EntryMetadata full = madeTags(u"T & <t>"_s, u"A"_s, u"B"_s, 253);
    // 253 seconds are 4 * 60 + 13, hence 4:13 for %S beside the plain 253 for %s.
    QTest::newRow("all") << u"%s|%S|%a|%t|%b"_s << u"x.mp3"_s << full << false
                         << u"253|4:13|A|T & <t>|B"_s;
    // Only the value put in for the code is escaped; the markup of the template around it stays as
    // it is.
    QTest::newRow("escaped") << u"<t>%t</t>"_s << u"x.mp3"_s << full << true
                             << u"<t>T &amp; &lt;t&gt;</t>"_s;
    // With nothing known, %s gives -1 while %S, %a and %b give nothing. The title falls back to
    // the file name without its last extension, so Rock.live.mp3 gives Rock.live and keeps the
    // first dot.
    QTest::newRow("nothing known") << u"%s|%S|%a|%t|%b"_s << u"Rock.live.mp3"_s << EntryMetadata()
                                   << false << u"-1|||Rock.live|"_s;
    QTest::newRow("name without extension")
        << u"%t"_s << u"plain"_s << EntryMetadata() << false << u"plain"_s;
    // A dot at the very start begins no extension; cutting there would leave an empty title.
    QTest::newRow("name that begins with a dot")
        << u"%t"_s << u".hidden"_s << EntryMetadata() << false << u".hidden"_s;
    QTest::newRow("escaped name") << u"%t"_s << u"R&B.mp3"_s << EntryMetadata() << true
                                  << u"R&amp;B"_s;
    // 3725 seconds are 3600 + 2 * 60 + 5. Minutes get a leading zero once hours stand before them,
    // as in 1:02:05, but not in 4:13.
    QTest::newRow("hours") << u"%s %S"_s << u"x"_s << madeTags({}, {}, {}, 3725) << false
                           << u"3725 1:02:05"_s;
    // Zero is a known length, so %S writes 0:00 for it where -1 writes nothing.
    QTest::newRow("zero") << u"%s %S"_s << u"x"_s << madeTags({}, {}, {}, 0) << false
                          << u"0 0:00"_s;
    // The artist and its dash: none without an artist, unless the title holds a dash itself.
    QTest::newRow("%A with an artist")
        << u"%A%t"_s << u"x.mp3"_s << full << false << u"A - T & <t>"_s;
    QTest::newRow("%A without an artist")
        << u"%A%t"_s << u"x.mp3"_s << madeTags(u"Title"_s) << false << u"Title"_s;
    // The leading dash marks the artist as empty. Without it the line would be A - B, and reading
    // it back would split it into an artist A and a title B.
    QTest::newRow("%A without an artist, a dash in the title")
        << u"%A%t"_s << u"x.mp3"_s << madeTags(u"A - B"_s) << false << u" - A - B"_s;
    // The same holds for a title that is only the file name, since the reader cannot tell where a
    // title came from.
    QTest::newRow("%A without tags, a dash in the file name")
        << u"%A%t"_s << u"X - Y.mp3"_s << EntryMetadata() << false << u" - X - Y"_s;
    // A dash without blanks around it does not separate artist from title, so nothing has to be
    // put before it.
    QTest::newRow("%A without tags")
        << u"%A%t"_s << u"X-Y.mp3"_s << EntryMetadata() << false << u"X-Y"_s;
    // The control character at the end of the artist turns into a blank and the separator brings
    // its own, which makes two blanks before the dash.
    QTest::newRow("%A escaped, control characters made blanks")
        << u"%A%t"_s << u"x.mp3"_s << madeTags(u"T"_s, u"R&B\x01"_s) << true << u"R&amp;B  - T"_s;
}

void TestTags::expandsTagCodes()
{
    QFETCH(QString, templ);
    QFETCH(QString, fileName);
    QFETCH(EntryMetadata, metadata);
    QFETCH(bool, xml);
    QFETCH(QString, expected);
    Fixture f;
    FormatOptions options;
    if (xml)
        options.escaping = FormatOptions::Escaping::Xml;
    // The template is expanded directly, with no format stored, so only the options and the entry
    // info passed here decide the outcome.
    QCOMPARE(f.writer.ExpandTemplate(templ, 1, fileName, u"/m"_s, u"/l/list.tpl"_s, u"/m"_s, 1,
                                     options, fromList(metadata)),
             expected);
    QCOMPARE(f.reporter.texts(), QStringList());
}

// The columns hold the code and the two messages it must cause in a header: first the writer's,
// then the reader's. Their wording differs, so they cannot stand in for each other.
void TestTags::tagCodesOnlyInBody_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("t") << u"%t"_s << u"Title Code (%t) not allowed in Header or Footer section"_s
                       << u"Title code (%t) is not allowed in Header section"_s;
    QTest::newRow("a") << u"%a"_s << u"Artist Code (%a) not allowed in Header or Footer section"_s
                       << u"Artist code (%a) is not allowed in Header section"_s;
    QTest::newRow("b") << u"%b"_s << u"Album Code (%b) not allowed in Header or Footer section"_s
                       << u"Album code (%b) is not allowed in Header section"_s;
    QTest::newRow("s") << u"%s"_s
                       << u"Length in Seconds Code (%s) not allowed in Header or Footer section"_s
                       << u"Length in Seconds code (%s) is not allowed in Header section"_s;
    QTest::newRow("S") << u"%S"_s << u"Length Code (%S) not allowed in Header or Footer section"_s
                       << u"Length code (%S) is not allowed in Header section"_s;
    QTest::newRow("A") << u"%A"_s
                       << u"Artist and Dash Code (%A) not allowed in Header or Footer section"_s
                       << u"Artist and Dash code (%A) is not allowed in Header section"_s;
}

void TestTags::tagCodesOnlyInBody()
{
    QFETCH(QString, code);
    QFETCH(QString, written);
    QFETCH(QString, read);
    Fixture f;
    // The body is valid and the code stands only in the header, so a refusal can come from nothing
    // else.
    f.store(u"%F"_s, u"H"_s + code);
    const QString path = f.dir.filePath(u"list.tpl"_s);
    // The save must fail before it creates anything, which the check for the file after it
    // confirms.
    QCOMPARE(f.writer.SavePlayList(path, {{u"a.mp3"_s, u"/m"_s}}, u"/m"_s),
             PlayListWriter::Result::FormatError);
    QVERIFY(!QFile::exists(path));
    QVERIFY2(f.reporter.texts().join(u'\n').contains(written),
             qPrintable(f.reporter.texts().join(u'\n')));
    // Empties the messages so that the next check sees only those of the load.
    f.reporter.clear();
    // The refused save left no file, so one is written by hand for the load. It has to exist for
    // the reader to get as far as the header.
    f.writeFile(u"list.tpl"_s, "Hx\r\n/m/a.mp3\r\n");
    f.load(path, PlayListReader::Result::Stopped);
    QVERIFY2(f.reporter.texts().join(u'\n').contains(read),
             qPrintable(f.reporter.texts().join(u'\n')));
}

void TestTags::readsTagFields_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("known");
    QTest::addColumn<EntryMetadata>("expected");
    QTest::newRow("all") << u"%F|%t|%a|%b|%s"_s << QByteArray("/m/a.mp3|T i|A|B|253") << true
                         << madeTags(u"T i"_s, u"A"_s, u"B"_s, 253);
    // A written -1 reads back as an unknown length, while the title makes the tags count as known.
    QTest::newRow("unknown length")
        << u"%F|%t|%s"_s << QByteArray("/m/a.mp3|T|-1") << true << madeTags(u"T"_s);
    // 4:13 gives 4 * 60 + 13 = 253 seconds.
    QTest::newRow("m:ss") << u"%F|%S"_s << QByteArray("/m/a.mp3|4:13") << true
                          << madeTags({}, {}, {}, 253);
    // 1:02:05 gives 3600 + 120 + 5 = 3725 seconds.
    QTest::newRow("h:mm:ss") << u"%F|%S"_s << QByteArray("/m/a.mp3|1:02:05") << true
                             << madeTags({}, {}, {}, 3725);
    // The seconds after a colon need two digits, so 4:7 is no length. The field is dropped as
    // unknown and neither the entry nor its title is lost.
    QTest::newRow("length not a length")
        << u"%F|%t|%S"_s << QByteArray("/m/a.mp3|T|4:7") << true << madeTags(u"T"_s);
    // "#EXTINF: 7,..." as some players write it.
    QTest::newRow("seconds after a blank")
        << u"%F|%s"_s << QByteArray("/m/a.mp3| 7") << true << madeTags({}, {}, {}, 7);
    QTest::newRow("length between blanks")
        << u"%F|%S"_s << QByteArray("/m/a.mp3| 4:13 ") << true << madeTags({}, {}, {}, 253);
    // A number followed by other text is not read up to that text: 12s gives an unknown length,
    // not 12.
    QTest::newRow("seconds not a number")
        << u"%F|%t|%s"_s << QByteArray("/m/a.mp3|T|12s") << true << madeTags(u"T"_s);
    // Nothing known: the file's own tags are to be read.
    QTest::newRow("all empty") << u"%F|%t|%a|%s"_s << QByteArray("/m/a.mp3|||-1") << false
                               << EntryMetadata();
    // The tags stand before the name here, so they have to be kept until the name that completes
    // the entry is read.
    QTest::newRow("fields before the name")
        << u"%a - %t=%F"_s << QByteArray("Ar - Ti=/m/a.mp3") << true << madeTags(u"Ti"_s, u"Ar"_s);
    // The artist up to the first " - ", none without one.
    QTest::newRow("%A before %t") << u"%F|%A%t"_s << QByteArray("/m/a.mp3|Ar - Ti - x") << true
                                  << madeTags(u"Ti - x"_s, u"Ar"_s);
    QTest::newRow("%A, no artist")
        << u"%F|%A%t"_s << QByteArray("/m/a.mp3|Ti") << true << madeTags(u"Ti"_s);
    // Counterpart of the leading dash the writer puts in: the line begins with the separator, so
    // the artist is empty and all after it, A - B, is the title.
    QTest::newRow("%A, no artist, a dash in the title")
        << u"%F|%A%t"_s << QByteArray("/m/a.mp3| - A - B") << true << madeTags(u"A - B"_s);
    // With a literal after %A the field ends at that literal, and the separator at the field's end
    // is taken off the artist.
    QTest::newRow("%A before a literal run")
        << u"%F|%A|%t"_s << QByteArray("/m/a.mp3|Ar - |Ti") << true << madeTags(u"Ti"_s, u"Ar"_s);
    // Without its separator the text in the place of %A is no artist. Ar is dropped and the title
    // after the literal is still read.
    QTest::newRow("%A before a literal run, no artist")
        << u"%F|%A|%t"_s << QByteArray("/m/a.mp3|Ar|Ti") << true << madeTags(u"Ti"_s);
    // With no %t after it, the text behind the separator has no field to go to, so x is dropped
    // and the title stays empty.
    QTest::newRow("%A at the end")
        << u"%F|%A"_s << QByteArray("/m/a.mp3|Ar - x") << true << madeTags({}, u"Ar"_s);
    QTest::newRow("%A before the name")
        << u"%A%t=%F"_s << QByteArray("Ar - Ti=/m/a.mp3") << true << madeTags(u"Ti"_s, u"Ar"_s);
}

void TestTags::readsTagFields()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, line);
    QFETCH(bool, known);
    QFETCH(EntryMetadata, expected);
    Fixture f;
    f.store(body);
    const PlayList entries = f.load(f.writeFile(u"list.tpl"_s, line + "\r\n"));
    // Lists compare equal by their entries' names and folders even where their info differs, so
    // the tags need the two checks after this one.
    QCOMPARE(entries, PlayList({{u"a.mp3"_s, u"/m"_s}}));
    QCOMPARE(entries.at(0).info.tagsKnown, known);
    QCOMPARE(entries.at(0).info.metadata, expected);
}

void TestTags::thirdPartyExtendedM3uWithoutTheFiles()
{
    Fixture f;
    // No file under /gone has to exist: the load takes the tags from the list's lines alone. The
    // lines end in a bare \n, unlike those the writer makes.
    f.store(*ReadyMadeFormat::named(u"Extended M3U"_s));
    const PlayList entries =
        f.load(f.writeFile(u"list.m3u8"_s, "#EXTM3U\n"
                                           "#EXTINF:253,Motörhead - Ace of Spades\n"
                                           "/gone/ace.mp3\n"
                                           "#EXTVLCOPT:network-caching=1000\n"
                                           "#EXTINF:-1,Only a title - with a dash\n"
                                           "/gone/b.mp3\n"
                                           "#EXTINF:12,Just a title\n"
                                           "/gone/c.mp3\n"
                                           "# a comment\n"
                                           "/gone/d.mp3\n"));
    // The option line and the comment line match no line of the format, yet they are passed over
    // without a message.
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(entries, PlayList({{u"ace.mp3"_s, u"/gone"_s},
                                {u"b.mp3"_s, u"/gone"_s},
                                {u"c.mp3"_s, u"/gone"_s},
                                {u"d.mp3"_s, u"/gone"_s}}));
    QCOMPARE(entries.at(0).info.metadata, madeTags(u"Ace of Spades"_s, u"Motörhead"_s, {}, 253));
    // The line cannot tell a title that holds a dash from an artist and a title. The text up to
    // the first separator becomes the artist, even though the words say otherwise.
    QCOMPARE(entries.at(1).info.metadata, madeTags(u"with a dash"_s, u"Only a title"_s));
    QCOMPARE(entries.at(2).info.metadata, madeTags(u"Just a title"_s, {}, {}, 12));
    // The fourth entry has no #EXTINF line of its own, and the title of the entry before it must
    // not carry over to it.
    QCOMPARE(entries.at(3).info, EntryInfo());
}

// The two flags tell what the format has room for. What it cannot hold is expected back empty or
// as -1, not as a failure.
void TestTags::roundTripKeepsTags_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("keepsArtist");
    QTest::addColumn<bool>("keepsLength");
    QTest::newRow("Extended M3U") << u"Extended M3U"_s << true << true;
    QTest::newRow("PLS with titles") << u"PLS with titles"_s << false << true;
    QTest::newRow("XSPF with titles") << u"XSPF with titles"_s << true << false;
}

void TestTags::roundTripKeepsTags()
{
    QFETCH(QString, format);
    QFETCH(bool, keepsArtist);
    QFETCH(bool, keepsLength);
    Fixture f;
    f.store(*ReadyMadeFormat::named(format));
    // The extension comes from the format itself, so the file is named as that format expects.
    const QString path =
        f.dir.filePath(u"list"_s + ReadyMadeFormat::named(format)->format.extension);
    // Characters that could upset a format: markup and quotes for XML, a slash in the artist, per
    // cent signs that must not be expanded as codes, and a dash in a title. The lengths cover
    // minutes, hours and the known length zero.
    const QList<EntryMetadata> tags = {
        madeTags(u"Rock & Roll <live> \"1\" 'x'"_s, u"AC/DC"_s, {}, 253),
        madeTags(u"Ace ♠ 日本 %n 100%"_s, u"Motörhead"_s, {}, 3725),
        madeTags(u"A - B"_s, u"C"_s, {}, 0),
    };
    PlayList entries;
    for (qsizetype i = 0; i < tags.size(); ++i)
        entries.append({u"%1.mp3"_s.arg(i), u"/m & n"_s, fromList(tags.at(i))});
    QCOMPARE(f.writer.SavePlayList(path, entries, u"/m"_s), PlayListWriter::Result::Saved);
    const PlayList read = f.load(path);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(read, entries);
    for (qsizetype i = 0; i < tags.size(); ++i) {
        EntryMetadata expected = tags.at(i);
        // None of the three formats in the table keeps the album, so it is cleared for each of
        // them.
        expected.album.clear();
        if (!keepsArtist)
            expected.artist.clear();
        if (!keepsLength)
            expected.seconds = -1;
        QCOMPARE(read.at(i).info.metadata, expected);
    }
}

void TestTags::titledXspfIsWellFormed()
{
    Fixture f;
    f.store(*ReadyMadeFormat::named(u"XSPF with titles"_s));
    const QString path = f.dir.filePath(u"list.xspf"_s);
    const PlayList entries = {
        {u"a.mp3"_s, u"/m"_s, fromList(madeTags(u"<R&B> \"q\" 'a' ♠"_s, u"M & N"_s))},
        {u"b & c.mp3"_s, u"/m"_s},
        // Control characters, which XML may not hold, from a list's own tags.
        {u"d.mp3"_s, u"/m"_s, fromList(madeTags(u"T\x1b[31m"_s, u"A\x01"_s))},
        // and from a file name, the title of a file without tags.
        {u"e\x01\x7f f.mp3"_s, u"/m"_s},
    };
    QCOMPARE(f.writer.SavePlayList(path, entries, u"/m"_s), PlayListWriter::Result::Saved);
    // A general XML parser is used in place of the list reader, which might put up with markup
    // that is not well formed.
    QXmlStreamReader xml(readAll(path));
    QStringList texts;
    // Collects titles and creators in the order they stand. Reading an element's text moves on to
    // its end tag, so the loop goes on after it.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == QLatin1String("title") || xml.name() == QLatin1String("creator")))
            texts.append(xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Two texts for each of the four entries, title then creator. An entry without an artist still
    // has an empty creator, hence the empty strings. The title of the last file name has three
    // blanks: one for \x01, one for \x7f and its own.
    QCOMPARE(texts, QStringList({u"<R&B> \"q\" 'a' ♠"_s, u"M & N"_s, u"b & c"_s, QString(),
                                 u"T [31m"_s, u"A "_s, u"e   f"_s, QString()}));
}

void TestTags::tagLineBreaksStayOnTheirLine_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Extended M3U") << u"Extended M3U"_s;
    QTest::newRow("PLS with titles") << u"PLS with titles"_s;
    QTest::newRow("XSPF with titles") << u"XSPF with titles"_s;
}

// A list's XML may carry line breaks in a title (&#10;); written raw into a line they would
// read back as entries of their own.
void TestTags::tagLineBreaksStayOnTheirLine()
{
    QFETCH(QString, format);
    Fixture f;
    f.store(*ReadyMadeFormat::named(format));
    const QString path =
        f.dir.filePath(u"list"_s + ReadyMadeFormat::named(format)->format.extension);
    const PlayList entries = {
        {u"a.mp3"_s, u"/m"_s, fromList(madeTags(u"T\r\n/etc/passwd"_s, u"A\nB"_s, {}, 5))},
        {u"b.mp3"_s, u"/m"_s, fromList(madeTags(u"x\ry"_s))},
    };
    QCOMPARE(f.writer.SavePlayList(path, entries, u"/m"_s), PlayListWriter::Result::Saved);
    const PlayList read = f.load(path);
    // A raw line break in the first title would put /etc/passwd on a line of its own and give the
    // list a third entry, so this comparison comes before the titles are looked at.
    QCOMPARE(read, entries);
    QCOMPARE(read.at(0).info.metadata.title, u"T  /etc/passwd"_s);
    QCOMPARE(read.at(1).info.metadata.title, u"x y"_s);
}

void TestTags::saveReadsMissingTags()
{
    Fixture f;
    f.store(*ReadyMadeFormat::named(u"Extended M3U"_s));
    QVERIFY(TaggedFiles::write(f.dir.filePath(u"one.mp3"_s), TaggedFiles::Kind::Mp3,
                               madeTags(u"First"_s, u"Band"_s)));
    QVERIFY(TaggedFiles::write(f.dir.filePath(u"two.flac"_s), TaggedFiles::Kind::Flac,
                               madeTags(u"Second"_s, u"Other"_s)));
    // One entry of each sort: two files with tags, one that is not there, and one whose tags the
    // list already knows although its file does not exist either.
    const PlayList entries = {{u"one.mp3"_s, f.dir.path()},
                              {u"two.flac"_s, f.dir.path()},
                              {u"gone.mp3"_s, f.dir.path()},
                              {u"kept.mp3"_s, f.dir.path(), fromList(madeTags(u"From list"_s))}};
    const QString path = f.dir.filePath(u"list.m3u8"_s);

    // Without a completer only what is known is written.
    QCOMPARE(f.writer.SavePlayList(path, entries, u"/m"_s), PlayListWriter::Result::Saved);
    const QByteArray dir = f.dir.path().toUtf8();
    // Entries not read yet are written with a length of -1 and their file name as the title, even
    // those whose files hold tags.
    QCOMPARE(readAll(path), "#EXTM3U\r\n#EXTINF:-1,one\r\n" + dir +
                                "/one.mp3\r\n"
                                "#EXTINF:-1,two\r\n" +
                                dir +
                                "/two.flac\r\n"
                                "#EXTINF:-1,gone\r\n" +
                                dir +
                                "/gone.mp3\r\n"
                                "#EXTINF:-1,From list\r\n" +
                                dir + "/kept.mp3\r\n\r\n");

    int calls = 0;
    // Gets the list about to be written and returns the one to write instead. It works on a copy
    // since the given list is const; returning no list would cancel the save.
    const PlayListWriter::TagCompleter complete =
        [&](const PlayList &given) -> std::optional<PlayList> {
        ++calls;
        PlayList completed = given;
        TagReader::readMissing(completed);
        return completed;
    };
    QCOMPARE(f.writer.SavePlayList(path, entries, u"/m"_s, {}, complete),
             PlayListWriter::Result::Saved);
    // The completer is asked once for the whole list, not once per entry.
    QCOMPARE(calls, 1);
    // Artist, title and length now come from the files. The missing file keeps its name and -1,
    // and the entry with the list's tags is written as before.
    QCOMPARE(readAll(path), "#EXTM3U\r\n#EXTINF:3,Band - First\r\n" + dir +
                                "/one.mp3\r\n"
                                "#EXTINF:3,Other - Second\r\n" +
                                dir +
                                "/two.flac\r\n"
                                "#EXTINF:-1,gone\r\n" +
                                dir +
                                "/gone.mp3\r\n"
                                "#EXTINF:-1,From list\r\n" +
                                dir + "/kept.mp3\r\n\r\n");

    // A format without tag codes reads nothing.
    f.store(*ReadyMadeFormat::named(u"M3U"_s));
    QCOMPARE(f.writer.SavePlayList(f.dir.filePath(u"plain.m3u"_s), entries, u"/m"_s, {}, complete),
             PlayListWriter::Result::Saved);
    // The count still stands at 1, so this save did not ask the completer at all.
    QCOMPARE(calls, 1);
}

// Each row names a file, whether it is made, the info its entry starts with, and then what must be
// noted and written for it. The name is a byte array because one of the names is not valid UTF-8.
void TestTags::completionOfFilesThatAreGone_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("there");
    QTest::addColumn<EntryInfo>("given");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<EntryMetadata>("metadata");
    QTest::addColumn<QByteArray>("line");
    const EntryInfo none;
    const EntryInfo listed = fromList(madeTags(u"T"_s, u"Art"_s));
    QTest::newRow("gone") << QByteArray("gone.mp3") << false << none << true << EntryMetadata()
                          << QByteArray("#EXTINF:-1,gone");
    QTest::newRow("gone, a dash in the name")
        << QByteArray("A - B.mp3") << false << none << true << EntryMetadata()
        << QByteArray("#EXTINF:-1, - A - B");
    QTest::newRow("gone, a control character in the name")
        << QByteArray("a\x01 - b.mp3") << false << none << true << EntryMetadata()
        << QByteArray("#EXTINF:-1, - a  - b");
    // The byte e9 alone is not valid UTF-8, so the title written shows the replacement character,
    // whose UTF-8 form is ef bf bd.
    QTest::newRow("gone, a name that is not UTF-8")
        << QByteArray("caf\xe9.mp3") << false << none << true << EntryMetadata()
        << QByteArray("#EXTINF:-1,caf\xef\xbf\xbd");
    QTest::newRow("gone, the list's tags kept")
        << QByteArray("listed.mp3") << false << listed << true << listed.metadata
        << QByteArray("#EXTINF:-1,Art - T");
    QTest::newRow("there, the list's tags kept")
        << QByteArray("listed.mp3") << true << listed << false << listed.metadata
        << QByteArray("#EXTINF:-1,Art - T");
    // The file is there but empty, so it is not missing and has no tags; its title is taken from
    // its name just as for a file that is gone.
    QTest::newRow("there, no tags in it")
        << QByteArray("empty - file.mp3") << true << none << false << EntryMetadata()
        << QByteArray("#EXTINF:-1, - empty - file");
}

// Files that are gone cost a stat only: what is noted about them, and what a save writes,
// stays what reading each file would give.
void TestTags::completionOfFilesThatAreGone()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, there);
    QFETCH(EntryInfo, given);
    QFETCH(bool, missing);
    QFETCH(EntryMetadata, metadata);
    QFETCH(QByteArray, line);
    Fixture f;
    f.store(*ReadyMadeFormat::named(u"Extended M3U"_s));
    const QByteArray folder = f.dir.path().toUtf8();
    // An empty file is enough, as these rows only ask whether it is there.
    if (there)
        writeAll(QFile::decodeName(folder + '/' + name), {});
    PlayList entries;
    // Name and folder go in as bytes, since a QString could not carry the name that is not UTF-8
    // unchanged.
    entries.appendUtf8(name, folder);
    // A second entry in a folder that is not there.
    entries.appendUtf8(name, folder + "/none");
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries.setInfo(i, given);
    if (given.fromList) {
        // Known tags: only the window's look at the files takes these.
        const auto job = std::make_shared<TagJob>(entries, TagJob::Rows::NotLooked);
        // The list's tags do not shorten this job: neither row has been looked at, so both are
        // still to do.
        QCOMPARE(job->toDo(), entries.size());
        TagPool::start(job);
        std::vector<TagJob::Found> found;
        // Each take adds what the pool has found so far, and returns true once nothing more will
        // come. Waiting in between keeps the loop from spinning.
        while (!job->take(found))
            job->waitFor(std::chrono::milliseconds(50));
        // The job only hands out its findings; the list changes here, on the test's own thread.
        // For these entries setFileTags notes that they were looked at and whether they are
        // missing, and leaves the list's metadata alone.
        for (const TagJob::Found &each : found)
            entries.setFileTags(each.row, each.tags.metadata, each.tags.missing);
    } else {
        QVERIFY(TagReader::readMissing(entries));
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const EntryInfo info = entries.info(i);
        QVERIFY(info.tagsKnown);
        QVERIFY(info.looked);
        QCOMPARE(info.fromList, given.fromList);
        // The second entry lies in a folder that is never made, so it is missing in each row,
        // whatever the first one is.
        QCOMPARE(info.missing, i == 0 ? missing : true);
        QCOMPARE(info.metadata, metadata);
    }
    // Counts entries whose tags still have to be read, not files that are gone. Missing files
    // count as read once that is noted.
    QCOMPARE(TagReader::countMissing(entries), 0);

    const QString path = f.dir.filePath(u"list.m3u8"_s);
    QCOMPARE(f.writer.SavePlayList(path, entries, f.dir.path()), PlayListWriter::Result::Saved);
    const QList<QByteArray> lines = readAll(path).split('\n');
    // The header, two lines for each of the two entries and the empty last line make six;
    // splitting at the final line feed adds an empty seventh piece.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(1), line + '\r');
    QCOMPARE(lines.at(3), line + '\r');
}

void TestTags::cancelledSaveLeavesTheOldFile()
{
    Fixture f;
    f.store(*ReadyMadeFormat::named(u"PLS with titles"_s));
    const QString path = f.writeFile(u"list.pls"_s, "old contents\r\n");
    // A completer that returns no list means the user gave up, so the save has to end before it
    // touches the old file.
    QCOMPARE(f.writer.SavePlayList(path, {{u"a.mp3"_s, u"/m"_s}}, u"/m"_s, {},
                                   [](const PlayList &) { return std::optional<PlayList>(); }),
             PlayListWriter::Result::Cancelled);
    QCOMPARE(readAll(path), QByteArray("old contents\r\n"));
    // No temporary file may stay behind in the folder either.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{u"list.pls"_s});
    // Giving up is not an error, so nothing is reported.
    QCOMPARE(f.reporter.texts(), QStringList());
}

void TestTags::listMetadataWinsOverFileTags()
{
    QTemporaryDir dir;
    QVERIFY(TaggedFiles::write(dir.filePath(u"a.mp3"_s), TaggedFiles::Kind::Mp3,
                               madeTags(u"File title"_s, u"File artist"_s)));
    // The same file stands in the list twice, once without info and once with tags from a list, so
    // only the second entry's own tags can make the difference.
    PlayList entries = {{u"a.mp3"_s, dir.path()},
                        {u"a.mp3"_s, dir.path(), fromList(madeTags(u"List title"_s))}};
    // Only the first entry still wants reading; the list's title is enough to make the second one
    // known.
    QCOMPARE(TagReader::countMissing(entries), 1);
    QVERIFY(TagReader::readMissing(entries));
    QCOMPARE(entries.at(0).info.metadata, madeTags(u"File title"_s, u"File artist"_s, {}, 3));
    QCOMPARE(entries.at(1).info.metadata, madeTags(u"List title"_s));
    // The file's tags never replace the list's, but whether it is there is noted.
    entries.setFileTags(1, madeTags(u"File title"_s), true);
    QCOMPARE(entries.at(1).info.metadata, madeTags(u"List title"_s));
    QVERIFY(entries.at(1).info.missing);

    // The cancel is set before the reading starts, so the call must return false and leave the
    // entry unknown, not marked as read without tags.
    std::atomic<bool> cancel{true};
    PlayList more = {{u"a.mp3"_s, dir.path()}};
    QVERIFY(!TagReader::readMissing(more, {}, &cancel));
    QVERIFY(!more.at(0).info.tagsKnown);
}

void TestTags::infoTravelsWithEntries()
{
    const EntryInfo one = fromList(madeTags(u"one"_s));
    const EntryInfo three = fromList(madeTags(u"three"_s));
    PlayList entries = {{u"0"_s, u"/m"_s}, {u"1"_s, u"/m"_s, one}, {u"2"_s, u"/m"_s}};
    entries.append({u"3"_s, u"/m"_s, three});
    entries.insert(0, {u"new"_s, u"/m"_s});
    // The insert at the front moved each row on by one: new, 0, 1, 2, 3. The info of 1 is now at
    // row 2 and that of 3 at row 4.
    QCOMPARE(entries.at(2).info, one);
    QCOMPARE(entries.at(4).info, three);
    entries.remove(1, 2); // 0 and 1
    // The rows left are new, 2 and 3, so the first has no info and the third still has its own.
    QCOMPARE(entries.at(0).info, EntryInfo());
    QCOMPARE(entries.at(2).info, three);

    // A copy is changed on its own.
    PlayList copy = entries;
    copy.setInfo(2, one);
    QCOMPARE(entries.at(2).info, three);
    // Rows 0 to 2 are the copy's own and rows 3 to 5 come from the unchanged list, so the info
    // differs between rows 2 and 5 although both are named 3.
    copy.append(entries);
    QCOMPARE(copy.size(), 6);
    QCOMPARE(copy.at(2).info, one);
    QCOMPARE(copy.at(5).info, three);
    // Compacting, as scattered removals do.
    copy.move(0, 2);
    // The first argument is the row to fill, the second the row it comes from. Rows 2 and 5 are
    // now at 0 and 1, and truncating drops the leftovers behind them.
    copy.move(1, 5);
    copy.truncate(2);
    QCOMPARE(copy.at(0).info, one);
    QCOMPARE(copy.at(1).info, three);

    // A file found missing, with no tags, costs no metadata; its state travels all the same.
    PlayList states = {{u"a"_s, u"/m"_s}, {u"b"_s, u"/m"_s}, {u"c"_s, u"/m"_s}};
    states.setFileTags(1, {}, true);
    states.insert(0, {u"new"_s, u"/m"_s});
    // After the insert the rows are new, a, b, c; reversed they are c, b, a, new. The missing b is
    // therefore at row 1.
    states.reorder({3, 2, 1, 0});
    QVERIFY(states.isMissing(1) && states.tagsKnown(1));
    QVERIFY(!states.isMissing(0) && !states.tagsKnown(2));
    QVERIFY(!states.metadataIfAny(1));
    PlayList some;
    // Takes b and a, so the missing state must arrive at row 0 and not at row 1.
    some.appendFrom(states, 1, 2);
    QVERIFY(some.isMissing(0) && !some.isMissing(1));

    // A list whose entries have nothing keeps no side table.
    PlayList plain = {{u"a"_s, u"/m"_s}, {u"b"_s, u"/m"_s}};
    plain.insert(1, {u"c"_s, u"/m"_s});
    plain.append(PlayList{{u"d"_s, u"/m"_s}});
    plain.remove(0);
    // Inserting, appending and removing plain entries must not create the table as a side effect.
    QVERIFY(!plain.hasAnyInfo());
}

void TestTags::hugeFileIsGivenUp_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<qint64>("bytes");
    // A default bound holds the limits used when a reading is given none, so the first row follows
    // them if they change.
    const TagReader::Bound bound;
    const qint64 defaultMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(bound.time).count();
    QTest::newRow("as bound") << defaultMs << qint64(bound.bytes);
    // The byte limit of 1 TiB is far beyond the 3 GiB file, so only the 50 milliseconds can end
    // this reading.
    QTest::newRow("time spent first") << qint64(50) << (qint64(1) << 40);
    // The other way round: ten minutes are more than the test allows, so the limit of 1 MiB has to
    // end it.
    QTest::newRow("bytes spent first") << qint64(10 * 60 * 1000) << (qint64(1) << 20);
}

// Without the bound the reading takes minutes; with it the file gives no tags, as an
// unreadable one, though its title lies at its start.
void TestTags::hugeFileIsGivenUp()
{
    QFETCH(qint64, milliseconds);
    QFETCH(qint64, bytes);
    QTemporaryDir dir;
    const QString path = hugeMp3(dir, u"huge.mp3"_s, u"Front"_s);
    QVERIFY(!path.isEmpty());
    QElapsedTimer clock;
    clock.start();
    const TagReader::FileTags tags = TagReader::read(
        path, nullptr, {std::chrono::milliseconds(milliseconds), std::int64_t(bytes)});
    // Far above what a bounded reading needs, so that a busy machine does not fail the test, yet
    // well below the ten minutes of the last row.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!tags.missing);
    QCOMPARE(tags.metadata, EntryMetadata());

    // The same bounds leave an ordinary file whole.
    const QString small = dir.filePath(u"small.mp3"_s);
    QVERIFY(TaggedFiles::write(small, TaggedFiles::Kind::Mp3, madeTags(u"Front"_s)));
    QCOMPARE(
        TagReader::read(small, nullptr, {std::chrono::seconds(10), std::int64_t(bytes)}).metadata,
        madeTags(u"Front"_s, {}, {}, 3));
}

// The name is looked at, then opened: a pipe put in its place between the two must not make
// the open wait for a writer. The swaps run as fast as they can meanwhile.
void TestTags::pipeSwappedInNeverBlocks()
{
    QTemporaryDir dir;
    const QByteArray regular = QFile::encodeName(dir.filePath(u"regular"_s));
    const QByteArray pipe = QFile::encodeName(dir.filePath(u"pipe"_s));
    // A scratch name. Each swap makes a new hard link here and renames it over the target, which
    // replaces the target in one step, so the target's name exists at any moment.
    const QByteArray link = QFile::encodeName(dir.filePath(u"link"_s));
    const QString target = dir.filePath(u"a.mp3"_s);
    const QByteArray targetName = QFile::encodeName(target);
    QVERIFY(TaggedFiles::write(QFile::decodeName(regular), TaggedFiles::Kind::Mp3,
                               madeTags(u"Title"_s)));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    // The target starts as a second name of the regular file, so the first swap has to go to the
    // pipe.
    QCOMPARE(::link(regular.constData(), targetName.constData()), 0);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        // The swaps alternate because renaming one name of a file over another name of the same
        // file does nothing. The scratch name would then stay, and the next link would fail.
        for (bool toPipe = true; !stop; toPipe = !toPipe) {
            if (::link(toPipe ? pipe.constData() : regular.constData(), link.constData()) == 0)
                ::rename(link.constData(), targetName.constData());
            // Each state lasts a moment, so that readings also find the regular file from their
            // first look to their open however loaded the machine is.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    std::atomic<int> regularReads{0};
    // The readings run on a thread of their own, so a blocked open can be noticed by the time
    // limit and does not hang the test's own thread.
    auto reads = std::async(std::launch::async, [&] {
        for (int i = 0; i < 20000; ++i) {
            const TagReader::FileTags tags = TagReader::read(target);
            if (tags.metadata.title == u"Title"_s)
                ++regularReads;
        }
    });
    const bool ended = reads.wait_for(std::chrono::seconds(120)) == std::future_status::ready;
    // The swapping has to end before the pipe is opened below and before the names go out of
    // scope, which the thread holds by reference.
    stop = true;
    swapper.join();
    if (!ended) {
        // Lets a reading that waits in open go, so that the test can end.
        const int writer = ::open(pipe.constData(), O_WRONLY);
        ::close(writer);
        // The future of std::async waits in its destructor anyway, so the reading must have been
        // let go before the test returns.
        reads.wait();
    }
    QVERIFY2(ended, "a reading waited on the pipe");
    // Shows that the test did its work: had each reading met the pipe, the check before this one
    // would say little about opening a file.
    QVERIFY(regularReads > 0);
}

void TestTags::longTagTextsAreCut_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("prefix"); // ASCII letters before the run of the character
    QTest::addColumn<int>("expectedCharacters");
    // 3 MiB of text in each, cut to at most 64 KiB of UTF-8 at a character boundary.
    QTest::newRow("ASCII") << u"a"_s << 0 << 65536;
    QTest::newRow("two bytes") << u"é"_s << 0 << 32768;
    // 65536 / 3 leaves a remainder of 1, so 21845 whole characters fit in 65535 bytes and the last
    // byte allowed would fall inside the next character.
    QTest::newRow("three bytes, cut inside one") << u"日"_s << 0 << 21845;
    // The letter in front takes one byte and 21845 * 3 = 65535 the rest, which fills the limit
    // exactly.
    QTest::newRow("three bytes after one") << u"日"_s << 1 << 21845;
    // After two letters 65534 bytes are left, enough for 16383 characters of four bytes; two bytes
    // stay unused.
    QTest::newRow("four bytes after two") << u"𝄞"_s << 2 << 16383;
}

void TestTags::longTagTextsAreCut()
{
    QFETCH(QString, character);
    QFETCH(int, prefix);
    QFETCH(int, expectedCharacters);
    // The count is the number of characters that make 3 MiB of UTF-8, so it depends on how many
    // bytes one takes.
    const int count = (3 << 20) / int(character.toUtf8().size());
    const QString title = QString(prefix, u'x') + character.repeated(count);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.mp3"_s);
    QVERIFY(TaggedFiles::write(path, TaggedFiles::Kind::Mp3, madeTags(title, u"Short"_s)));
    const TagReader::FileTags tags = TagReader::read(path);
    // left counts UTF-16 units, not characters. The four-byte character takes two units, which is
    // why the count is multiplied by the character's size.
    QCOMPARE(tags.metadata.title, title.left(prefix + expectedCharacters * character.size()));
    QVERIFY(tags.metadata.title.toUtf8().size() <= TagReader::MaxTextBytes);
    // The limit holds for each text on its own: a long title leaves the artist whole.
    QCOMPARE(tags.metadata.artist, u"Short"_s);
}

// A title read from a file makes a line the list's own load takes.
void TestTags::longTitleSavesAListItsLoadReads()
{
    Fixture f;
    f.store(*ReadyMadeFormat::named(u"Extended M3U"_s));
    const QString title = u"t"_s.repeated(3 << 20);
    QVERIFY(
        TaggedFiles::write(f.dir.filePath(u"long.mp3"_s), TaggedFiles::Kind::Mp3, madeTags(title)));
    const auto complete = [](const PlayList &given) -> std::optional<PlayList> {
        PlayList completed = given;
        TagReader::readMissing(completed);
        return completed;
    };
    const QString path = f.dir.filePath(u"list.m3u8"_s);
    // The title is cut while the completer reads it, before the writer sees it, so the line stays
    // short enough for the load.
    QCOMPARE(f.writer.SavePlayList(path, {{u"long.mp3"_s, f.dir.path()}}, u"/m"_s, {}, complete),
             PlayListWriter::Result::Saved);
    const PlayList read = f.load(path);
    QCOMPARE(read.size(), 1);
    // The title is plain ASCII, so the limit in bytes is also the number of characters to expect.
    QCOMPARE(read.at(0).info.metadata.title, title.left(TagReader::MaxTextBytes));
}

// However the pool's threads share the rows, each entry gets its own file's tags.
void TestTags::poolReadsAsOneThreadDoes()
{
    QTemporaryDir dir;
    PlayList entries;
    for (int i = 0; i < 60; ++i) {
        const QString name = u"%1.%2"_s.arg(i).arg(i % 3 == 0   ? u"mp3"_s
                                                   : i % 3 == 1 ? u"flac"_s
                                                                : u"ogg"_s);
        const TaggedFiles::Kind kind = i % 3 == 0   ? TaggedFiles::Kind::Mp3
                                       : i % 3 == 1 ? TaggedFiles::Kind::Flac
                                                    : TaggedFiles::Kind::OggVorbis;
        // Rows 3, 10, 17 and so on hold text that is not media, and rows 5, 12, 19 and so on get
        // no file at all. All outcomes are thus mixed among the rows a thread takes.
        if (i % 7 == 3)
            writeAll(dir.filePath(name), "not media\n");
        else if (i % 7 != 5) // left missing
            QVERIFY(TaggedFiles::write(dir.filePath(name), kind,
                                       madeTags(u"Title %1"_s.arg(i), u"Artist %1"_s.arg(i))));
        entries.append({name, dir.path()});
    }
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.mp3"_s)).constData(), 0600), 0);
    entries.append({u"pipe.mp3"_s, dir.path()});
    entries.append({u"kept.mp3"_s, dir.path(), fromList(madeTags(u"From list"_s))});
    // The same files again, in another order, many times over.
    for (int round = 0; round < 40; ++round)
        for (int i = 0; i < 60; ++i)
            entries.append(entries.at((i * 17 + round) % 60));

    // The list now has 62 + 40 * 60 = 2462 entries. As 17 and 60 share no factor, each round holds
    // each of the 60 files once, in another order. This copy is filled one file at a time as the
    // measure for the pool.
    PlayList one = entries;
    for (qsizetype i = 0; i < one.size(); ++i) {
        // Passes over the entry with the list's tags, as readMissing does, so that both lists
        // treat it alike.
        if (one.tagsKnown(i))
            continue;
        const TagReader::FileTags tags =
            TagReader::read(fullPathOf(one.Folder(i), one.fileName(i)));
        one.setFileTags(i, tags.metadata, tags.missing);
    }
    PlayList pooled = entries;
    QVERIFY(TagReader::readMissing(pooled));
    QCOMPARE(pooled.size(), one.size());
    for (qsizetype i = 0; i < one.size(); ++i)
        QCOMPARE(pooled.info(i), one.info(i));
    QCOMPARE(TagReader::countMissing(pooled), 0);
    // The two lists could agree and both be wrong, so two rows are checked against what was put on
    // disk: row 1 got tags and row 5 no file.
    QCOMPARE(pooled.info(1).metadata.title, u"Title 1"_s);
    QVERIFY(pooled.info(5).missing);
}

// A cancel ends the readings under way, however long their files would take.
void TestTags::cancelEndsAReadingAtOnce()
{
    QTemporaryDir dir;
    PlayList entries;
    // Four files with twenty entries each give 80 slow rows, more than enough for the pool to be
    // busy when the cancel comes.
    for (int i = 0; i < 4; ++i) {
        const QString name = u"huge%1.mp3"_s.arg(i);
        QVERIFY(!hugeMp3(dir, name, u"Front"_s).isEmpty());
        for (int copy = 0; copy < 20; ++copy)
            entries.append({name, dir.path()});
    }
    std::atomic<bool> cancel{false};
    std::atomic<qint64> cancelledAt{0};
    QElapsedTimer clock;
    clock.start();
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The time is stored before the flag is set, so it is already there when the reading sees
        // the cancel.
        cancelledAt = clock.elapsed();
        cancel = true;
    });
    const bool finished = TagReader::readMissing(entries, {}, &cancel);
    // Taken before the join, so that the wait for the other thread does not count.
    const qint64 returnedAt = clock.elapsed();
    canceller.join();
    QVERIFY(!finished);
    QVERIFY2(returnedAt - cancelledAt < 1000,
             qPrintable(u"%1 ms after the cancel"_s.arg(returnedAt - cancelledAt)));
    // A reading cut short gives no tags, which must not be noted as a file without any: the
    // entries stay unknown and can be read later.
    for (qsizetype i = 0; i < entries.size(); ++i)
        QVERIFY(!entries.tagsKnown(i));
}

// A save's reading does not wait behind a long background one: the threads turn to the newer
// job after the rows they hold.
void TestTags::newerJobGoesFirst()
{
    PlayList many;
    // At a millisecond or more per file these rows keep one thread busy for at least 100 seconds,
    // so the background job cannot be over when the save comes.
    for (int i = 0; i < 100000; ++i)
        many.append({u"%1.mp3"_s.arg(i), u"/nowhere"_s});
    // The job gets a reader of its own that only sleeps, so the files need not exist and the time
    // per row has a known lower limit.
    const auto background = std::make_shared<TagJob>(
        many, TagJob::Rows::NotLooked, [](const QString &, const std::atomic<bool> *) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return TagReader::FileTags();
        });
    // It has to start before the save's reading, or it would not be the older job.
    TagPool::start(background);

    QTemporaryDir dir;
    QVERIFY(
        TaggedFiles::write(dir.filePath(u"a.mp3"_s), TaggedFiles::Kind::Mp3, madeTags(u"Saved"_s)));
    PlayList entries = {{u"a.mp3"_s, dir.path()}, {u"gone.mp3"_s, dir.path()}};
    QVERIFY(TagReader::readMissing(entries));
    QCOMPARE(entries.at(0).info.metadata.title, u"Saved"_s);
    QVERIFY(entries.at(1).info.missing);
    // At a millisecond a file, the background job has read little more than the rows its
    // threads held when the save came (and nothing took what it read meanwhile).
    std::vector<TagJob::Found> found;
    // Returns false because rows are left, but still hands over what has been read, which is what
    // gets counted below.
    QVERIFY(!background->take(found));
    // Stops the remaining rows, which would otherwise keep the pool's threads busy during the next
    // test.
    background->cancel();
    QVERIFY2(found.size() < 10000, qPrintable(QString::number(found.size())));
}

Q_DECLARE_METATYPE(TagJob::Rows)

void TestTags::jobTakesEachWantedRowOnce_data()
{
    QTest::addColumn<TagJob::Rows>("rows");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Rows of the priority across the first word's end of the job's bits, past the list's end,
    // none, and the whole list.
    QTest::newRow("window, rows in view across 64") << TagJob::Rows::NotLooked << 60 << 70;
    QTest::newRow("window, rows in view past the end") << TagJob::Rows::NotLooked << 190 << 400;
    // A last row below the first means that nothing is in view, so the rows are taken in plain
    // order.
    QTest::newRow("window, none in view") << TagJob::Rows::NotLooked << 0 << -1;
    QTest::newRow("save, rows in view across 128") << TagJob::Rows::TagsUnknown << 120 << 135;
    QTest::newRow("save, all in view") << TagJob::Rows::TagsUnknown << 0 << 199;
}

// The rows that want reading are read once each, those in view first: rows looked at before (or
// with known tags, for a save) are passed over, wherever they stand.
void TestTags::jobTakesEachWantedRowOnce()
{
    QFETCH(TagJob::Rows, rows);
    QFETCH(int, first);
    QFETCH(int, last);
    PlayList entries;
    QList<int> wanted;
    for (int i = 0; i < 200; ++i) {
        entries.append({u"%1.mp3"_s.arg(i), u"/nowhere"_s});
        // Known rows in runs and alone, at either end of the rows in view too.
        const bool known = i % 3 == 0 || (i >= 100 && i < 140) || i == 199;
        EntryInfo info;
        // For a window the known rows are those already looked at. Of the others, each one
        // divisible by 5 gets tags from a list and is still wanted.
        if (rows == TagJob::Rows::NotLooked) {
            // Tags a list gave are still looked for.
            info.tagsKnown = info.fromList = !known && i % 5 == 0;
            info.looked = known;
        } else {
            info.tagsKnown = known;
        }
        if (info.tagsKnown || info.looked)
            entries.setInfo(i, info);
        if (!known)
            wanted.append(i);
    }
    std::mutex mutex;
    QList<int> order;
    const auto job = std::make_shared<TagJob>(
        entries, rows,
        [&](const QString &path, const std::atomic<bool> *) {
            // The reader runs on a thread of the pool, so the order is kept under the lock. The
            // row is found again in the file's name: /nowhere/12.mp3 gives 12.
            std::lock_guard lock(mutex);
            order.append(path.section(u'/', -1).section(u'.', 0, 0).toInt());
            return TagReader::FileTags();
        },
        1);
    // Counted when the job is made, before a thread has taken any row.
    QCOMPARE(job->toDo(), wanted.size());
    // Set before the start, as otherwise the first rows taken could be those at the front of the
    // list.
    job->setPriority(first, last);
    TagPool::start(job);
    std::vector<TagJob::Found> found;
    QElapsedTimer clock;
    clock.start();
    // The limit of 30 seconds turns a job that never finishes into a failed comparison below.
    while (!job->take(found) && clock.elapsed() < 30000)
        job->waitFor(std::chrono::milliseconds(50));
    QList<int> foundRows;
    for (const TagJob::Found &each : found)
        foundRows.append(int(each.row));
    // What is checked here is that each wanted row comes back exactly once; the order of reading
    // is checked on its own below. The wanted rows were collected in ascending order.
    std::sort(foundRows.begin(), foundRows.end());
    QCOMPARE(foundRows, wanted);
    // Wanted rows in view come first, then the others, both ascending. For the view 60 to 70 that
    // is 61, 62, 64, 67, 68 and then 1, 2, 4, 7; rows such as 65 and 5, with tags from a list, are
    // taken out afterwards.
    QList<int> expected;
    for (int row : wanted)
        if (row >= first && row <= last)
            expected.append(row);
    for (int row : wanted)
        if (row < first || row > last)
            expected.append(row);
    // The tags a list gave are looked for, not read.
    expected.removeIf([&](int row) { return entries.fromList(row); });
    // The lock is still needed: if the loop above ran out of time, a thread may be adding to the
    // order.
    std::lock_guard lock(mutex);
    QCOMPARE(order, expected);
}

// Runs without a GUI application, as nothing here needs a display. The include after it brings in
// the moc output, which a Q_OBJECT class defined in a source file needs there.
QTEST_GUILESS_MAIN(TestTags)
#include "tst_tags.moc"
