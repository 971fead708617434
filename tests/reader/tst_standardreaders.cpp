/*
 * Loads small hand-written M3U and PLS files and compares the entries, the result and the reports.
 * A test adds a format whose options name the kind to read as, writes the bytes to a file and
 * loads it through the fixture. Expected entries are rows of text, in which "@" and "/tmp" stand
 * for folders known only at run time and are replaced before the comparison. Besides the accepted
 * layouts, the tests cover files of the wrong kind, lists that end early, a line that is too long
 * and ".." below a linked folder.
 */
#include "literals.h"
#include "readerfixture.h"
#include "readymadeformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Every entry as "folder|name", with "|title|artist|album|seconds" where the list gave any.
QStringList described(const PlayList &entries)
{
    QStringList rows;
    for (const PlayListEntry &entry : entries) {
        QString row = entry.folder + QLatin1Char('|') + entry.fileName;
        const EntryMetadata &tags = entry.info.metadata;
        // An entry with any metadata gets the whole tail, with -1 for a length the list did not
        // give: an album alone reads "|||First|-1". The texts go in through a single arg() call,
        // so a "%1" inside a title would not be filled by a later one.
        if (entry.info.fromList)
            row += QStringLiteral("|%1|%2|%3|%4")
                       .arg(tags.title, tags.artist, tags.album, QString::number(tags.seconds));
        rows.append(row);
    }
    return rows;
}

// The report is compared word for word, so a new wording of the message has to be made here too.
const char Mismatch[] = "The file format of this file does not match its extension.";

} // namespace

// The readers of the kinds that other programs write: each layout a small file of its own.
class TestStandardReaders : public QObject
{
    Q_OBJECT

private slots:
    void m3u_data();
    void m3u();
    void pls_data();
    void pls();
    void refused_data();
    void refused();
    void cutShort();
    void inputTroubleWins();
    void readAsDispatchesAnyFormat();
    void upFromALinkedFolder();
};

void TestStandardReaders::m3u_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("plain, no header, LF")
        << QByteArray("/m/a.mp3\n/m/b.mp3\n") << stringList({"/m|a.mp3", "/m|b.mp3"});
    // The byte-order mark has to go before "#EXTM3U" can be recognised, a lone CR ends a line, and
    // the tab and blank around the second path do not belong to it.
    QTest::newRow("CR only, BOM, blank lines and blanks around")
        << QByteArray("\xEF\xBB\xBF#EXTM3U\r\r/m/a.mp3\r  \r\t/m/b.mp3 \r\r")
        << stringList({"/m|a.mp3", "/m|b.mp3"});
    QTest::newRow("a blank line does not end the list")
        << QByteArray("#EXTM3U\r\n/m/a.mp3\r\n\r\n\r\n/m/b.mp3\r\n")
        << stringList({"/m|a.mp3", "/m|b.mp3"});
    // A length of 12.5 is rounded to 13. The first " - " parts artist from title, so "Title - Part
    // 2" keeps its own dash. "-1," holds neither length nor text, so c.mp3 has no metadata, while
    // "7" without a comma still gives a length.
    QTest::newRow("EXTINF: integer, decimal, unknown, artist - title")
        << QByteArray("#EXTM3U\r\n#EXTINF:185,Artist - Title - Part 2\r\n/m/a.mp3\r\n"
                      "#EXTINF:12.5,Only a title\r\n/m/b.mp3\r\n#EXTINF:-1,\r\n/m/c.mp3\r\n"
                      "#EXTINF:7\r\n/m/d.mp3\r\n")
        << stringList({"/m|a.mp3|Title - Part 2|Artist||185", "/m|b.mp3|Only a title|||13",
                       "/m|c.mp3", "/m|d.mp3||||7"});
    // The title starts after the comma outside the quotes; a split at the one in "News, World"
    // would leave part of the attribute in the artist. The unknown length stays -1 beside the
    // title.
    QTest::newRow("EXTINF attributes with commas and blanks inside quotes")
        << QByteArray("#EXTINF:-1 tvg-id=\"n.1\" group-title=\"News, World\",BBC - News\n"
                      "http://radio.example/live\n")
        << stringList({"http://radio.example|live|News|BBC||-1"});
    // The blank before the dash is part of the separator: trimming the text first would leave "- x
    // y", which no longer splits.
    QTest::newRow("an empty artist before the dash")
        << QByteArray("#EXTINF:3, - x y\n/m/a.mp3\n") << stringList({"/m|a.mp3|x y|||3"});
    // Only a dash with a blank on either side splits: not one at an end, or within a word.
    QTest::newRow("dashes that do not split")
        << QByteArray("#EXTINF:3,-Jay-Z -x- - Song -\n/m/a.mp3\n#EXTINF:4,A -\n/m/b.mp3\n"
                      "#EXTINF:5,-\n/m/c.mp3\n")
        << stringList({"/m|a.mp3|Song -|-Jay-Z -x-||3", "/m|b.mp3|A -|||4", "/m|c.mp3|-|||5"});
    // An album holds until the next EXTALB, whereas an EXTINF serves just the next location. So
    // a.mp3 has no album, c.mp3 has title and album, and d.mp3 has the second album but no title.
    QTest::newRow("EXTALB for the entries after it, other directives passed over")
        << QByteArray("#EXTM3U\n#PLAYLIST:Mine\n/m/a.mp3\n#EXTALB:First\n#EXTART:Someone\n"
                      "#EXTGRP:g\n#EXTVLCOPT:start-time=10\n/m/b.mp3\n# a comment\n"
                      "#EXTINF:5,T\n/m/c.mp3\n#EXTALB:Second\n/m/d.mp3\n")
        << stringList(
               {"/m|a.mp3", "/m|b.mp3|||First|-1", "/m|c.mp3|T||First|5", "/m|d.mp3|||Second|-1"});
    // The host "localhost" counts as this machine, so that URI becomes a path. The https address
    // keeps its form and is parted at its last slash like a path.
    QTest::newRow("file URIs decoded, other URLs kept")
        << QByteArray("file:///m/a%20b/c%C3%A9.mp3\nfile://localhost/m/d.mp3\n"
                      "https://host.example/x/y.ogg\n")
        << stringList({"/m/a b|c\xC3\xA9.mp3", "/m|d.mp3", "https://host.example/x|y.ogg"});
    // "sub/./x/../c.mp3" is worked out to "sub/c.mp3" in the list's folder. A bare name goes to
    // the default folder of the load, "/default", and not to the list's own.
    QTest::newRow("relative paths and .. from the list's folder, a bare name")
        << QByteArray("sub/a.mp3\n../b.mp3\nsub/./x/../c.mp3\nd.mp3\n")
        << stringList({"@/sub|a.mp3", "/tmp|b.mp3", "@/sub|c.mp3", "/default|d.mp3"});
    // A backslash parts folders only if the line has no slash. "/m/back\slash.mp3" has some, so
    // there the backslash is part of the file name.
    QTest::newRow("backslashes in a line without a slash")
        << QByteArray("..\\media\\a.mp3\nsub\\b.mp3\n/m/back\\slash.mp3\n")
        << stringList({"/tmp/media|a.mp3", "@/sub|b.mp3", "/m|back\\slash.mp3"});
    QTest::newRow("Windows drive paths keep their drive")
        << QByteArray("D:\\Music\\a.mp3\nc:/x/b.mp3\n")
        << stringList({"D:/Music|a.mp3", "c:/x|b.mp3"});
    // The encoding is settled line by line: the byte E9 is not valid UTF-8 where it stands and is
    // read as Latin-1, while the next path is decoded as UTF-8.
    QTest::newRow("Latin-1 lines beside UTF-8 ones")
        << QByteArray("#EXTINF:1,Mot\xF6rhead - Ace\n/m/caf\xE9.mp3\n/m/\xC3\xA9t\xC3\xA9.mp3\n")
        << stringList({"/m|caf\xC3\xA9.mp3|Ace|Mot\xC3\xB6rhead||1", "/m|\xC3\xA9t\xC3\xA9.mp3"});
    QTest::newRow("an EXTINF without a location after it is dropped")
        << QByteArray("/m/a.mp3\n#EXTINF:5,Lost\n") << stringList({"/m|a.mp3"});
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestStandardReaders::m3u()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    ReaderFixture f;
    // The options are those of the ready-made M3U format, so the rows also check that this format
    // picks the M3U reader.
    f.addFormat(QString(), QStringLiteral("%F"), QString(),
                ReadyMadeFormat::named(QStringLiteral("M3U"))->format.options);
    const QString path = f.write(file);
    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    entries.replaceInStrings(QStringLiteral("@"), f.dir.path());
    // In the table "/tmp" means the parent of the list's folder, wherever the system keeps its
    // temporary files. It is matched with the bar or slash after it, so that just the whole folder
    // name is replaced.
    entries.replaceInStrings(QStringLiteral("/tmp|"), QFileInfo(f.dir.path()).path() + u'|');
    entries.replaceInStrings(QStringLiteral("/tmp/"), QFileInfo(f.dir.path()).path() + u'/');
    QCOMPARE(described(f.entries), entries);
    // An M3U list holds no displayed folder, so the one shown before must stay.
    QCOMPARE(f.folder, ReaderFixture::InitialFolder);
}

void TestStandardReaders::pls_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("as written, with titles")
        << QByteArray("[playlist]\r\nFile1=/m/a.mp3\r\nTitle1=A\r\nLength1=10\r\n"
                      "File2=/m/b.mp3\r\nTitle2=B\r\nLength2=-1\r\nNumberOfEntries=2\r\n"
                      "Version=2\r\n")
        << stringList({"/m|a.mp3|A|||10", "/m|b.mp3|B|||-1"});
    QTest::newRow("count first, no Version, no titles")
        << QByteArray("[playlist]\nNumberOfEntries=2\nFile1=/m/a.mp3\nFile2=/m/b.mp3\n")
        << stringList({"/m|a.mp3", "/m|b.mp3"});
    // The title has no Length1 beside it, so the seconds stay at -1. The "X-" key ends in Title
    // but has no number and is passed over.
    QTest::newRow("any letter case, blank lines, blanks, X- and unknown keys")
        << QByteArray("\n[Playlist]\n\nfile1 = /m/a.mp3\nTITLE1=A\nX-GNOME-Title=x\nfoo=bar\n"
                      "; a comment\nnumberofentries=1\nVERSION=2\n")
        << stringList({"/m|a.mp3|A|||-1"});
    // The number in the key decides the place: File3 comes first in the file and last in the
    // result. Title2 stands before File2, so titles and lengths have to be kept until their file
    // turns up.
    QTest::newRow("keys out of order, given in N order")
        << QByteArray("[playlist]\nTitle2=B\nFile3=/m/c.mp3\nFile1=/m/a.mp3\nLength3=3\n"
                      "File2=/m/b.mp3\nTitle1=A\nNumberOfEntries=3\n")
        << stringList({"/m|a.mp3|A|||-1", "/m|b.mp3|B|||-1", "/m|c.mp3||||3"});
    // The length 2.6 is rounded to 3.
    QTest::newRow("all files, then all titles")
        << QByteArray("[playlist]\nFile1=/m/a.mp3\nFile2=/m/b.mp3\nTitle1=A\nTitle2=B\n"
                      "Length1=1\nLength2=2.6\n")
        << stringList({"/m|a.mp3|A|||1", "/m|b.mp3|B|||3"});
    // The numbers are ordered as numbers, 2, 7, 10; ordered as text, 10 would come first. Title5
    // has no File5 and makes no entry.
    QTest::newRow("numbers with gaps, a title without a file")
        << QByteArray("[playlist]\nFile10=/m/c.mp3\nFile2=/m/a.mp3\nTitle5=none\nFile7=/m/b.mp3\n")
        << stringList({"/m|a.mp3", "/m|b.mp3", "/m|c.mp3"});
    // NumberOfEntries says two, yet all three are kept and the load finishes. Just too few entries
    // count as cut short, as cutShort() shows.
    QTest::newRow("file URIs, relative entries, more entries than said")
        << QByteArray("[playlist]\nFile1=file:///m/a%20b.mp3\nFile2=sub/c.mp3\nFile3=d.mp3\n"
                      "NumberOfEntries=2\n")
        << stringList({"/m|a b.mp3", "@/sub|c.mp3", "/default|d.mp3"});
    QTest::newRow("keys of another section passed over")
        << QByteArray("[playlist]\nFile1=/m/a.mp3\n[other]\nFile2=/m/b.mp3\n")
        << stringList({"/m|a.mp3"});
    // Title3 comes before its empty File3, so the title must not create an entry on its own
    // either.
    QTest::newRow("an empty File value is no entry, its title none either")
        << QByteArray("[playlist]\nFile1=\nTitle1=A\nFile2=/m/b.mp3\nTitle3=C\nFile3=\n")
        << stringList({"/m|b.mp3"});
    QTest::newRow("empty list") << QByteArray("[playlist]\nNumberOfEntries=0\n") << QStringList();
}

void TestStandardReaders::pls()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    ReaderFixture f;
    f.addFormat(QStringLiteral("[playlist]"), QStringLiteral("File%n=%F"), QString(),
                ReadyMadeFormat::named(QStringLiteral("PLS"))->format.options);
    const QString path = f.write(file);
    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    entries.replaceInStrings(QStringLiteral("@"), f.dir.path());
    QCOMPARE(described(f.entries), entries);
}

void TestStandardReaders::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("file");

    // The blank line in front must not hide the section header from the check.
    QTest::newRow("M3U: a PLS") << "M3U" << QByteArray("\n[playlist]\nFile1=/m/a.mp3\n");
    QTest::newRow("M3U: XML") << "M3U" << QByteArray("<?xml version=\"1.0\"?>\n<playlist/>\n");
    QTest::newRow("M3U: markup without a declaration") << "M3U" << QByteArray("<asx>\n</asx>\n");
    // The length is passed because an array made from the pointer alone would end at the NUL, and
    // the row would test nothing.
    QTest::newRow("M3U: a NUL byte early") << "M3U" << QByteArray("/m/a.mp3\n/m/\0b.mp3\n", 20);
    QTest::newRow("PLS: an M3U") << "PLS" << QByteArray("#EXTM3U\n/m/a.mp3\n");
    // The section does follow, but a key before it is enough to refuse the file.
    QTest::newRow("PLS: keys before the section")
        << "PLS" << QByteArray("File1=/m/a.mp3\n[playlist]\n");
    QTest::newRow("PLS: no section at all") << "PLS" << QByteArray();
}

// A file its reader cannot read at all: the mismatch report, and no entries.
void TestStandardReaders::refused()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    ReaderFixture f;
    FormatOptions options;
    // The kind is set directly and the other options keep their defaults, so the refusal depends
    // on the reader alone.
    options.readAs =
        kind == QLatin1String("M3U") ? FormatOptions::ReadAs::M3u : FormatOptions::ReadAs::Pls;
    f.addFormat(QString(), QStringLiteral("%F"), QString(), options);
    const QString path = f.write(file);
    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    QCOMPARE(f.reporter.texts(), QStringList{QString::fromLatin1(Mismatch)});
    QCOMPARE(f.reporter.formatErrorFiles, QStringList{path});
    // The fixture hands its initial entries to a load, as the failed open in
    // readAsDispatchesAnyFormat() shows, so an empty list here means that the refused load cleared
    // them.
    QCOMPARE(f.entries, PlayList());
}

// Fewer entries than the list says: they load, and the load is not complete.
void TestStandardReaders::cutShort()
{
    ReaderFixture f;
    f.addFormat(QString(), QStringLiteral("%F"), QString(),
                ReadyMadeFormat::named(QStringLiteral("PLS with titles"))->format.options);
    // The list speaks of three entries and holds two, which is the only sign that something is
    // missing.
    const QString path =
        f.write("[playlist]\nNumberOfEntries=3\nFile1=/m/a.mp3\nTitle1=A\nFile2=/m/b.mp3\n");
    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    QCOMPARE(
        f.reporter.texts(),
        QStringList{
            u"The play list \"%1\" is not complete: it may have been cut short."_qs.arg(path)});
    QCOMPARE(described(f.entries), stringList({"/m|a.mp3|A|||-1", "/m|b.mp3"}));
    // A list that ends early is still of the right kind, so it must not be noted as a format
    // error.
    QVERIFY(f.reporter.formatErrorFiles.isEmpty());
}

// A line past the bound ends the input: reported as such, never as a finished list.
void TestStandardReaders::inputTroubleWins()
{
    ReaderFixture f;
    FormatOptions options;
    options.readAs = FormatOptions::ReadAs::M3u;
    f.addFormat(QString(), QStringLiteral("%F"), QString(), options);
    QByteArray file("/m/a.mp3\n/m/");
    // With the "/m/" before it the line is MaxLineBytes + 13 bytes long. The good line after it
    // shows whether the reader went on.
    file.append(QByteArray(PlayListInput::MaxLineBytes + 10, 'x'));
    file.append("\n/m/c.mp3\n");
    const QString path = f.write(file);
    QCOMPARE(f.load(path), PlayListReader::Result::Stopped);
    QCOMPARE(f.reporter.texts().size(), 1);
    QVERIFY(f.reporter.texts().constFirst().contains(QLatin1String("longer than 1 MiB")));
    // The entry read before the trouble stays, and c.mp3 is not reached.
    QCOMPARE(rowTexts(f.entries), stringList({"/m|a.mp3"}));
}

// The option alone decides: a format of the user's own with Read as reads by the kind, its
// templates unused.
void TestStandardReaders::readAsDispatchesAnyFormat()
{
    ReaderFixture f;
    FormatOptions options;
    options.readAs = FormatOptions::ReadAs::Pls;
    // None of these templates fits the file, so a load that used them could not give the expected
    // entry.
    f.addFormat(QStringLiteral("never"), QStringLiteral("%D"), QStringLiteral("%x"), options);
    const QString path = f.write("[playlist]\nFile1=/m/a.mp3\n");
    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    QCOMPARE(f.reporter.texts(), QStringList());
    QCOMPARE(rowTexts(f.entries), stringList({"/m|a.mp3"}));
    // An open failure as for the templates, the entries untouched.
    QCOMPARE(f.load(f.dir.filePath(QStringLiteral("missing.tpl"))),
             PlayListReader::Result::OpenFailed);
    QCOMPARE(rowTexts(f.entries), rowTexts(ReaderFixture::initialEntries()));
}

// ".." is worked out from the folder the list really lies in, as the system opens the file.
void TestStandardReaders::upFromALinkedFolder()
{
    ReaderFixture f;
    f.addFormat(QString(), QStringLiteral("%F"), QString(),
                ReadyMadeFormat::named(QStringLiteral("M3U"))->format.options);
    QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral("real/deep")));
    QVERIFY(QFile::link(f.dir.filePath(QStringLiteral("real/deep")),
                        f.dir.filePath(QStringLiteral("sym"))));
    const QString path = f.write("../b.mp3\n", QStringLiteral("sym/list.tpl"));
    QCOMPARE(f.load(path), PlayListReader::Result::Finished);
    // The list lies in real/deep, so ".." means "real". Worked out from the text of the path,
    // "sym/.." would give the temporary folder itself.
    QCOMPARE(rowTexts(f.entries), QStringList{f.dir.filePath(QStringLiteral("real|b.mp3"))});
}

QTEST_GUILESS_MAIN(TestStandardReaders)
#include "tst_standardreaders.moc"
