/*
 * Checks how a play list writer expands format templates and saves lists, down to the exact bytes
 * in the file, the result code, the message reported and what the folder holds afterwards. A test
 * builds a fixture with a temporary folder, a catalogue holding one format and a recording
 * reporter, calls ExpandTemplate or SavePlayList, then compares. Failing saves are set up by
 * obstacles in the file system, bad template codes, names a list cannot hold and lines too long to
 * be read back. They must leave an old file as it was and nothing new beside it. The data slots
 * supply rows whose expected text sometimes also selects the branch taken in the test, so row
 * names and texts are part of the logic.
 */
#include "endofdata.h"
#include "formatcatalogue.h"
#include "playlistwriter.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testformatoptions.h"
#include "writerfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Entries from "folder|file name" texts.
PlayList entriesOf(const QStringList &texts)
{
    // PlayList takes the file name first and the folder second, the reverse of the text. Only the
    // first bar divides: section 1 runs to the end of the text, so "/music|a|b" gives the folder
    // "/music" and the name "a|b".
    PlayList entries;
    for (const QString &text : texts)
        entries.append({text.section(QLatin1Char('|'), 1), text.section(QLatin1Char('|'), 0, 0)});
    return entries;
}

// The last entry lies in the root folder, whose name already ends in a slash. The full name code
// still adds its own separator, so the rows below expect "//c.flac" for it.
const QStringList ThreeEntries{QStringLiteral("/music|a.mp3"), QStringLiteral("/music/rock|b.ogg"),
                               QStringLiteral("/|c.flac")};

// The writer over a fresh store, with one format for ".lst" and a folder for the lists.
struct Fixture : WriterFixture
{
    // The options default to those of a plain FormatOptions; tests of XML or backslash formats
    // pass their own.
    Fixture(const QString &header, const QString &body, const QString &footer,
            const FormatOptions &options = {})
    {
        catalogue.StoreFormat(QStringLiteral("Test"),
                              {QStringLiteral(".lst"), header, body, footer, options}, 0);
    }
    // Gives the path as text only and creates nothing. The default name carries the one extension
    // the catalogue knows, so a test that wants no format has to pass another name.
    QString path(const QString &name = QStringLiteral("list.lst")) const
    {
        return dir.path() + QLatin1Char('/') + name;
    }
    // What the folder holds: no temporary file may be left behind.
    QStringList listing() const
    {
        // Hidden entries are included so that a temporary file with a leading dot would show.
        // QDir::System is absent, so Qt leaves out named pipes and links that lead nowhere: what
        // happens to those has to be checked at the path itself. The names come sorted, which lets
        // two listings be compared directly.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// Content for files that a refused save must leave untouched, compared byte for byte afterwards.
const QByteArray OldContent = "kept\r\n";

// Each puts an obstacle in the way of a save and gives the path to save to; a set-up that fails
// fails the test.
using SaveObstacle = QString (*)(const Fixture &f);

// Records a failure of the surroundings rather than of the writer. qFail does not leave the
// calling function, so an obstacle runs on to its return, and the test must ask
// currentTestFailed() before it goes on.
void setUp(bool done, const char *what)
{
    if (!done)
        QTest::qFail(what, __FILE__, __LINE__);
}

// Makes nothing: the folder "missing" does not exist, so neither the list nor a temporary file
// beside it can be created.
QString missingFolder(const Fixture &f)
{
    return f.path(QStringLiteral("missing/list.lst"));
}

// The folder gets the list's own name, "list.lst", so the extension is still recognised and the
// save gets as far as the file system.
QString folderAtPath(const Fixture &f)
{
    setUp(QDir().mkdir(f.path()), "no folder could be made");
    return f.path();
}

// "sub" is an ordinary file here, so the path below it cannot be resolved, although something of
// that name exists.
QString fileAtFolder(const Fixture &f)
{
    writeAll(f.path(QStringLiteral("sub")), OldContent);
    return f.path(QStringLiteral("sub/list.lst"));
}

// Only the file is protected. Its folder stays writable, so a new file could still be renamed over
// it; the save is expected to respect the file's own permission and refuse.
QString readOnlyFile(const Fixture &f)
{
    writeAll(f.path(), OldContent);
    QFile::setPermissions(f.path(), QFile::ReadOwner);
    return f.path();
}

// The reverse case: the file may be written, but its folder may not, so no second file can be made
// next to it. The file has to be written before the permissions are taken away.
QString readOnlyFolder(const Fixture &f)
{
    const QString sub = f.path(QStringLiteral("sub"));
    setUp(QDir().mkdir(sub), "no folder could be made");
    writeAll(sub + QStringLiteral("/list.lst"), OldContent);
    QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
    return sub + QStringLiteral("/list.lst");
}

// Opening a pipe for writing can block until some process reads from it, and renaming a file over
// it would destroy it. A save therefore has to notice the pipe beforehand.
QString namedPipe(const Fixture &f)
{
    const QString pipe = f.path(QStringLiteral("pipe.lst"));
    setUp(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0, "no named pipe could be made");
    return pipe;
}

// The link sits at the list's path and the pipe at "pipe.lst", so the save meets the pipe only
// after following the link.
QString linkToPipe(const Fixture &f)
{
    setUp(QFile::link(namedPipe(f), f.path()), "no link could be made");
    return f.path();
}

// The first link is made while its target does not exist yet, which symbolic links allow; the
// second closes the loop. Following either one ends in an error from the system, never at a file.
QString linkLoop(const Fixture &f)
{
    const QString other = f.path(QStringLiteral("other.lst"));
    setUp(QFile::link(f.path(), other) && QFile::link(other, f.path()), "no link could be made");
    return f.path();
}

// What a refused save leaves at the path, besides the listing of the folder.
enum class LeftAtPath { Anything, OldContent, Pipe, Link };

} // namespace

// Lets these types be columns of a test table, since addColumn and QFETCH go through QVariant. The
// declarations must stand outside the unnamed namespace, because the macro specialises a Qt
// template at global scope.
Q_DECLARE_METATYPE(SaveObstacle)
Q_DECLARE_METATYPE(LeftAtPath)

class TestPlayListWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these private slots. A slot with the suffix "_data" runs
    // before its namesake and fills the table, and the namesake then runs once for each row. A
    // data slot whose name no longer matches would leave its test without rows.
    void expandTemplate_data();
    void expandTemplate();
    void errorReportStartsNoEditor_data();
    void errorReportStartsNoEditor();
    void savePlayList_data();
    void savePlayList();
    void longPlayList();
    void utf8AtEveryPosition();
    void savedEntriesAreTheirExpansions_data();
    void savedEntriesAreTheirExpansions();
    void templateFailureWritesNothing_data();
    void templateFailureWritesNothing();
    void unknownExtensionCreatesNoFile_data();
    void unknownExtensionCreatesNoFile();
    void fileErrorsAreReported_data();
    void fileErrorsAreReported();
    void lineBreaksInNamesAreRefused_data();
    void lineBreaksInNamesAreRefused();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void linesTheReaderRefuses_data();
    void linesTheReaderRefuses();
    void replacementKeepsTheFile();
};

// An entry number of -1 stands for the header or footer, where the codes of a single entry are
// refused; 1 and above stand for the body. When "fails" is set, "expected" holds the message
// instead of the text.
void TestPlayListWriter::expandTemplate_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<int>("entryNumber");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("entryFolder");
    QTest::addColumn<QString>("displayedFolder");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected"); // the text, or the failure message
    QTest::addColumn<bool>("fails");

    const QString none;
    const QString music = QStringLiteral("/music");
    QTest::newRow("no codes") << QStringLiteral("[list]") << -1 << none << none << music << 3
                              << QStringLiteral("[list]") << false;
    QTest::newRow("folder and count in the header")
        << QStringLiteral("Folder=%D, %N entries") << -1 << none << none << music << 12
        << QStringLiteral("Folder=/music, 12 entries") << false;
    QTest::newRow("body codes") << QStringLiteral("%n: %f in %d = %F (%D, %N)") << 2
                                << QStringLiteral("a.mp3") << QStringLiteral("/m") << music << 3
                                << QStringLiteral("2: a.mp3 in /m = /m/a.mp3 (/music, 3)") << false;
    // The folder and the name are joined with a slash even when the folder is "/": "/" + "/" +
    // "a.mp3" gives two slashes.
    QTest::newRow("full name in the root")
        << QStringLiteral("%F") << 1 << QStringLiteral("a.mp3") << QStringLiteral("/") << music << 1
        << QStringLiteral("//a.mp3") << false;
    // "%%" is consumed as a pair and gives one "%", and the "D" after it is plain text. Replacing
    // codes one kind at a time over the whole text would wrongly see "%D" here.
    QTest::newRow("%%D in the header") << QStringLiteral("%%D") << -1 << none << none << music << 3
                                       << QStringLiteral("%D") << false;
    QTest::newRow("%%D in the body") << QStringLiteral("%%D") << 1 << none << none << music << 3
                                     << QStringLiteral("%D") << false;
    // Two pairs give two signs. A second pass over the result would shrink it to one.
    QTest::newRow("%%%%") << QStringLiteral("%%%%") << -1 << none << none << music << 3
                          << QStringLiteral("%%") << false;
    // %D gives nothing here, and the scan must still find the %N directly behind it.
    QTest::newRow("code after an empty replacement") << QStringLiteral("%D%N") << -1 << none << none
                                                     << none << 3 << QStringLiteral("3") << false;
    // Text put in for a code is not scanned again. The name contains "%n", "%e" and "%%", and
    // would change or fail if it were.
    QTest::newRow("codes in a file name stay")
        << QStringLiteral("%f|%F") << 1 << QStringLiteral("50%n%e%%.mp3") << QStringLiteral("/%d")
        << music << 1 << QStringLiteral("50%n%e%%.mp3|/%d/50%n%e%%.mp3") << false;
    // The folder "/x%N" is copied as it is and then %n adds 7, giving "/x%N7" and not "/x97".
    QTest::newRow("codes in the folder stay")
        << QStringLiteral("%D%n") << 7 << none << none << QStringLiteral("/x%N") << 9
        << QStringLiteral("/x%N7") << false;
    QTest::newRow("large numbers") << QStringLiteral("%n/%N") << 32767 << none << none << none
                                   << 1000000 << QStringLiteral("32767/1000000") << false;

    // Pairs of a code and the message it must give outside the body. The loop below makes a row
    // from each, with the code after "x=" so that it does not stand at the start.
    const char *const headerOnly[][2] = {
        {"%n", "File Number Code (%n) not allowed in Header or Footer section"},
        {"%f", "File Name Code (%f) not allowed in Header or Footer section"},
        {"%d", "File Folder Code (%d) not allowed in Header or Footer section"},
        {"%F", "Full File Name Code (%F) not allowed in Header or Footer section"},
    };
    for (const auto &code : headerOnly)
        QTest::newRow(qPrintable(QStringLiteral("%1 in the header").arg(QLatin1String(code[0]))))
            << QStringLiteral("x=") + QLatin1String(code[0]) << -1 << none << none << music << 3
            << QString::fromLatin1(code[1]) << true;
    // An unknown code gives the same message in the header and in the body, unlike the entry codes
    // above, which are known but not allowed.
    QTest::newRow("%e in the header") << QStringLiteral("%e") << -1 << none << none << music << 3
                                      << QStringLiteral("Unrecognised code (%e)") << true;
    QTest::newRow("%e in the body") << QStringLiteral("%n%e") << 1 << none << none << music << 3
                                    << QStringLiteral("Unrecognised code (%e)") << true;
    QTest::newRow("letter case counts") << QStringLiteral("%c") << 1 << none << none << music << 3
                                        << QStringLiteral("Unrecognised code (%c)") << true;
    // No letter follows the last sign, so the message shows the sign alone.
    QTest::newRow("% at the end") << QStringLiteral("100%") << -1 << none << none << music << 3
                                  << QStringLiteral("Unrecognised code (%)") << true;
    // The scan reads "%%", then stops at "%x". The "%n" behind it is not allowed in a header
    // either, but goes unreported, because the test accepts one message only.
    QTest::newRow("the first bad code decides")
        << QStringLiteral("%%%x%n") << -1 << none << none << music << 3
        << QStringLiteral("Unrecognised code (%x)") << true;
}

void TestPlayListWriter::expandTemplate()
{
    QFETCH(QString, templ);
    QFETCH(int, entryNumber);
    QFETCH(QString, fileName);
    QFETCH(QString, entryFolder);
    QFETCH(QString, displayedFolder);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QFETCH(bool, fails);

    // The stored format is empty because ExpandTemplate takes its template as an argument; the
    // fixture is needed for the writer and the reporter.
    Fixture f{QString(), QString(), QString()};
    const QString result = f.writer.ExpandTemplate(templ, entryNumber, fileName, entryFolder,
                                                   f.path(), displayedFolder, count);
    if (!fails) {
        QCOMPARE(result, expected);
        QVERIFY(f.reporter.messages.isEmpty());
        return;
    }
    // A failed expansion returns the EndOfData text in place of a result, and a caller has to
    // compare against it before using the text. The reason goes to the reporter, once.
    QCOMPARE(result, EndOfData);
    QCOMPARE(f.reporter.messages.size(), 1);
    QCOMPARE(f.reporter.messages[0].text, expected);
    QCOMPARE(f.reporter.messages[0].kind, RecordingReporter::Kind::FormatError);
}

// Both cases must behave alike: whether a file exists at the path has no influence on the report.
void TestPlayListWriter::errorReportStartsNoEditor_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("file exists") << true;
    QTest::newRow("no file") << false;
}

void TestPlayListWriter::errorReportStartsNoEditor()
{
    // A failed save leaves the old file as it was: an editor on it would not show the fault.
    QFETCH(bool, exists);

    Fixture f{QString(), QString(), QString()};
    if (exists)
        writeAll(f.path(), "old\r\n");
    // "%q" is no known code, so this call is certain to report a format error; its return value
    // does not matter here.
    f.writer.ExpandTemplate(QStringLiteral("%q"), -1, QString(), QString(), f.path(), QString(), 0);
    // formatErrorFiles has to stay empty while the error itself is still counted once.
    QCOMPARE(f.reporter.formatErrorFiles, QStringList());
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::FormatError), 1);
}

// The expected bytes show the line rules: a line ends in CR LF, the header comes first, the body
// is repeated for the entries and the footer comes last.
void TestPlayListWriter::savePlayList_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("header, numbered full names, footer")
        << QStringLiteral("[list]") << QStringLiteral("%n=%F") << QStringLiteral("end")
        << ThreeEntries
        << QByteArray("[list]\r\n1=/music/a.mp3\r\n2=/music/rock/b.ogg\r\n3=//c.flac\r\nend\r\n");
    // An empty header template is left out entirely, while an empty footer, in the next row, still
    // gives a line. Many expectations in these tests end in an extra CR LF for that reason.
    QTest::newRow("empty header writes no line")
        << QString() << QStringLiteral("%f") << QStringLiteral("end") << ThreeEntries
        << QByteArray("a.mp3\r\nb.ogg\r\nc.flac\r\nend\r\n");
    QTest::newRow("empty footer writes an empty line")
        << QStringLiteral("h") << QStringLiteral("%f") << QString() << ThreeEntries
        << QByteArray("h\r\na.mp3\r\nb.ogg\r\nc.flac\r\n\r\n");
    // What counts is whether the header template is empty, not its expansion. "%D" with no
    // displayed folder expands to nothing, yet its line is written, so the file starts with CR LF.
    QTest::newRow("header expanding to nothing writes an empty line")
        << QStringLiteral("%D") << QStringLiteral("%f") << QStringLiteral("f")
        << QStringList{QStringLiteral("/m|a.mp3")} << QByteArray("\r\na.mp3\r\nf\r\n");
    // "%e" is not a valid code, but without entries the body is not expanded and the save
    // succeeds. A check of the body template ahead of the entries would break this row.
    QTest::newRow("empty play list")
        << QStringLiteral("[h] %N") << QStringLiteral("%e") << QStringLiteral("[f]")
        << QStringList() << QByteArray("[h] 0\r\n[f]\r\n");
    // Three entries give three empty lines between "h" and "f": an empty body does not mean that
    // the entries are skipped.
    QTest::newRow("empty body writes empty lines")
        << QStringLiteral("h") << QString() << QStringLiteral("f") << ThreeEntries
        << QByteArray("h\r\n\r\n\r\n\r\nf\r\n");
    // CR LF, LF and CR alone in a template each become one CR LF. The pair must count as a single
    // break, or "#EXTM3U" would be followed by an empty line.
    QTest::newRow("line breaks in header and footer become CR LF")
        << QStringLiteral("#EXTM3U\r\n# %N\n#") << QStringLiteral("%d") << QStringLiteral("a\rb")
        << QStringList{QStringLiteral("/m|a.mp3")}
        << QByteArray("#EXTM3U\r\n# 1\r\n#\r\n/m\r\na\r\nb\r\n");
    QTest::newRow("UTF-8")
        << QStringLiteral("Ordner %D") << QStringLiteral("%f") << QStringLiteral("♫")
        << QStringList{QStringLiteral("/m|Motörhead – Ace.mp3")}
        << QStringLiteral("Ordner /müsik\r\nMotörhead – Ace.mp3\r\n♫\r\n").toUtf8();
    // U+1F3B5 is a surrogate pair in a QString and four bytes in UTF-8. The lone surrogate 0xD800
    // has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. The literal is split before "b"
    // because "b" is a hexadecimal digit and would be read as part of the escape.
    QTest::newRow("characters beyond 16 bits, unpaired surrogate")
        << QString() << QStringLiteral("%f") << QString()
        << QStringList{QStringLiteral("/m|\U0001F3B5 x.mp3"),
                       QStringLiteral("/m|a") + QChar(0xd800) + QStringLiteral("b")}
        << QByteArray("\xf0\x9f\x8e\xb5 x.mp3\r\na\xef\xbf\xbd"
                      "b\r\n\r\n");
    // A name holding one is refused (lineBreaksInNamesAreRefused).
    QTest::newRow("a NUL character in the header")
        << QStringLiteral("%D") << QStringLiteral("%f") << QString()
        << QStringList{QStringLiteral("/m|a")} << QByteArray("\0\r\na\r\n\r\n", 8);
    // Neither the folder "/a%D" nor the name is expanded again, while the "%%" of the footer
    // template gives one "%".
    QTest::newRow("codes in file names stay")
        << QString() << QStringLiteral("%F") << QStringLiteral("%%")
        << QStringList{QStringLiteral("/a%D|50%n%e%.mp3")}
        << QByteArray("/a%D/50%n%e%.mp3\r\n%\r\n");
}

void TestPlayListWriter::savePlayList()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, expected);

    Fixture f{header, body, footer};
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    // The displayed folder has no column of its own: it is chosen by the row's name, so renaming
    // the UTF-8 row or the NUL row changes what it tests. The NUL row's expected bytes carry an
    // explicit length of 8, since they begin with a zero byte that would otherwise end the string.
    const QString folder = tag == QLatin1String("UTF-8") ? QStringLiteral("/müsik")
                           : tag.startsWith(QLatin1String("a NUL character")) ? QString(QChar(0))
                                                                              : QString();
    QCOMPARE(f.writer.SavePlayList(f.path(), entriesOf(entries), folder),
             PlayListWriter::Result::Saved);
    QCOMPARE(readAll(f.path()), expected);
    QVERIFY(f.reporter.messages.isEmpty());
    QCOMPARE(f.listing(), QStringList{QStringLiteral("list.lst")});

    // Saving again replaces the whole file.
    writeAll(f.path(), QByteArray(100000, 'x'));
    // The file now holds 100000 bytes, more than any row's list. A save that wrote over it without
    // cutting it off would leave a tail of "x".
    QCOMPARE(f.writer.SavePlayList(f.path(), entriesOf(entries), folder),
             PlayListWriter::Result::Saved);
    QCOMPARE(readAll(f.path()), expected);
}

void TestPlayListWriter::longPlayList()
{
    // Long enough to be written in several pieces.
    Fixture f{QStringLiteral("%N"), QStringLiteral("%n=%F"), QStringLiteral("end")};
    // The header "%N" expands to the number of entries, so the expected text starts with 30000. It
    // is built separately from the writer, with the note character spelt as its three UTF-8 bytes.
    PlayList entries;
    QByteArray expected = "30000\r\n";
    // Entry numbers start at 1, and the number appears twice in a line: "1=/music/track 1 ♪.mp3".
    // Without its digits a line takes 24 bytes, and the whole list comes to 997800.
    for (int i = 1; i <= 30000; ++i) {
        entries.append({QStringLiteral("track %1 ♪.mp3").arg(i), QStringLiteral("/music")});
        expected += QByteArray::number(i) + "=/music/track " + QByteArray::number(i) +
                    " \xe2\x99\xaa.mp3\r\n";
    }
    expected += "end\r\n";
    QCOMPARE(f.writer.SavePlayList(f.path(), entries, QString()), PlayListWriter::Result::Saved);
    const QByteArray written = readAll(f.path());
    // A wrong length fails here with two plain numbers, before the contents are compared.
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

void TestPlayListWriter::utf8AtEveryPosition()
{
    // Each kind of character at each place of runs of ASCII of many lengths, against Qt's own
    // encoder.
    Fixture f{QString(), QStringLiteral("%f"), QString()};
    PlayList entries;
    QByteArray expected;
    // Characters of two, three and four UTF-8 bytes. The last one takes two QChars, so it also
    // tests that a surrogate pair is kept together.
    const QString others[] = {QStringLiteral("é"), QStringLiteral("€"),
                              QStringLiteral("\U0001F3B5")};
    // Goes through 231 pairs of length and position, with three characters each, which makes 693
    // entries. Length 2 and position 1, for instance, give "aéa". Runs of up to 20 letters place
    // the character before, across and after a boundary of 8 or 16.
    for (int length = 0; length <= 20; ++length) {
        for (int at = 0; at <= length; ++at) {
            for (const QString &other : others) {
                QString name = QString(length, QLatin1Char('a'));
                name.insert(at, other);
                entries.append({name, QStringLiteral("/m")});
                expected += name.toUtf8() + "\r\n";
            }
        }
    }
    // The line of the empty footer; the empty header adds none at the start.
    expected += "\r\n";
    QCOMPARE(f.writer.SavePlayList(f.path(), entries, QString()), PlayListWriter::Result::Saved);
    QCOMPARE(readAll(f.path()), expected);
}

void TestPlayListWriter::savedEntriesAreTheirExpansions_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<FormatOptions>("options");

    // The two codes that do not depend on the entry, %D and %N, are left out. The bars keep
    // neighbouring values apart, so a difference can be traced to its code.
    const QString every = QStringLiteral("%n|%t|%a|%A|%b|%s|%S|%u|%F|%f|%d|%r|%%");
    QTest::newRow("every entry code") << every << testOptions(false, false);
    QTest::newRow("every entry code, XML") << every << testOptions(true, false);
    // Line breaks inside the body give several lines for one entry, with tags at the start of a
    // line and directly after another code.
    QTest::newRow("tags beginning lines, XML")
        << QStringLiteral("%t\n%A%t\n%b %a") << testOptions(true, false);
    QTest::newRow("Extended M3U") << QStringLiteral("#EXTINF:%s,%A%t\n%F")
                                  << testOptions(false, false, QStringLiteral("#"));
    QTest::newRow("M3U relative") << QStringLiteral("%r")
                                  << testOptions(false, false, QStringLiteral("#"));
    QTest::newRow("folders written with \\, XML")
        << QStringLiteral("<media src=\"%F\"/>|%d|%r|%u") << testOptions(true, true);
    QTest::newRow("relative, XML")
        << QStringLiteral("<a href=\"%r\"/>") << testOptions(true, false);
    QTest::newRow("XSPF with titles")
        << QStringLiteral("<track><location>%u</location><title>%t</title><creator>%a</creator>"
                          "</track>")
        << testOptions(true, false);
}

// The save writes each entry's tags and names from their bytes: they must be what the
// expansion of the entry's texts gives, for tags that hold what XML escapes, control
// characters (a tab, C1's NEL, "\t-\t" that becomes " - "), characters of every length, and
// for entries without tags, whose title comes from the name; and their paths relative to the
// list's folder.
void TestPlayListWriter::savedEntriesAreTheirExpansions()
{
    QFETCH(QString, body);
    QFETCH(FormatOptions, options);

    Fixture f{QString(), body, QStringLiteral("end"), options};
    // Fills the tags in the order title, artist, album, seconds. tagsKnown distinguishes an entry
    // whose tags are empty from one whose tags were not read, which the entries built without this
    // helper stand for.
    const auto tagged = [](const QString &title, const QString &artist, const QString &album,
                           int seconds) {
        EntryInfo info;
        info.metadata = {title, artist, album, seconds};
        info.tagsKnown = true;
        info.fromList = true;
        return info;
    };
    // Beside the list, names that a relative path would leave to be misread: a URI, a
    // comment, a trimmed line.
    const QString here = f.dir.path();
    // The first four entries lie in or below the list's folder and matter most for %r. The others
    // mix names with and without tags, an artist that is a single control character, empty tags,
    // and durations of -1, 0, 59 and 36000 seconds.
    const PlayList entries{
        {QStringLiteral("x:y.mp3"), here},
        {QStringLiteral("#c.mp3"), here},
        {QStringLiteral(" lead & <b>.mp3"), here},
        {QStringLiteral("d.mp3"), here + QStringLiteral("/sub")},
        {QStringLiteral("01 - Intro.mp3"), QStringLiteral("/music")},
        {QStringLiteral("b & c.ogg"), QStringLiteral("/music/<rock>"),
         tagged(QStringLiteral("Rock & <Roll> \"x\" 'y'"), QStringLiteral("A&B"),
                QStringLiteral("Al\tbum"), 3725)},
        {QStringLiteral("c.flac"), QStringLiteral("/"),
         tagged(QStringLiteral("a\u0085b - c"), QString(), QString(), 59)},
        {QStringLiteral("Jóga.mp3"), QStringLiteral("/m"),
         tagged(QString(), QStringLiteral("\x01"), QString(), 0)},
        {QStringLiteral("tab\tname - x.mp3"), QStringLiteral("/m"),
         tagged(QStringLiteral("one\t-\ttwo"), QString(), QStringLiteral("坂本龍一"), -1)},
        // Past the first sixteen bytes: a no-break space (0xC2 0xA0), which is no control
        // character, and C1's NEL in a title.
        {QStringLiteral("a name longer than sixteen bytes\u00a0 - x & y.mp3"),
         QStringLiteral("/m")},
        {QStringLiteral("f.mp3"), QStringLiteral("/m"),
         tagged(QStringLiteral("A title longer than sixteen\u0085bytes"),
                QStringLiteral("Sixteen bytes and a tab at the end\t"), QString(), 1)},
        {QStringLiteral("e.mp3"), QStringLiteral("/m"),
         tagged(QStringLiteral("Straße \U0001F3B5"), QStringLiteral("Björk"),
                QStringLiteral("Ólafur"), 36000)},
    };
    QByteArray expected;
    // ExpandTemplate serves as the reference for the save. It has to receive the same number, list
    // path, displayed folder, count and options that SavePlayList works with, otherwise the two
    // would differ for reasons outside the writer. Its line breaks are still LF, so they are
    // turned into CR LF before encoding.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PlayListEntry entry = entries.at(i);
        expected += f.writer
                        .ExpandTemplate(body, int(i + 1), entry.fileName, entry.folder, f.path(),
                                        QString(), entries.size(), options, entry.info)
                        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                        .toUtf8() +
                    "\r\n";
    }
    expected += "end\r\n";
    QCOMPARE(f.writer.SavePlayList(f.path(), entries, QString()), PlayListWriter::Result::Saved);
    QCOMPARE(readAll(f.path()), expected);
    QVERIFY(f.reporter.messages.isEmpty());
}

// The rows put the fault in each of the three sections, with and without a file already at the
// path.
void TestPlayListWriter::templateFailureWritesNothing_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message");

    // All three templates are faulty here, and only the header's message is expected. This fixes
    // the order in which faults are found: header, then body, then footer.
    QTest::newRow("header, new file")
        << QStringLiteral("%f") << QStringLiteral("%q") << QStringLiteral("%n") << false
        << QStringLiteral("File Name Code (%f) not allowed in "
                          "Header or Footer section");
    // The body's "%n" is fine and its "%q" is not. The footer is faulty too, but must not be
    // reported.
    QTest::newRow("body, existing file")
        << QStringLiteral("h") << QStringLiteral("%n%q") << QStringLiteral("%n") << true
        << QStringLiteral("Unrecognised code (%q)");
    // The fault lies in the last section, after a good header and good entries. The old file must
    // survive even so, which means that nothing may reach it before the footer has been expanded.
    QTest::newRow("footer, existing file")
        << QStringLiteral("h") << QStringLiteral("%F") << QStringLiteral("%F") << true
        << QStringLiteral("Full File Name Code (%F) not allowed in Header or Footer section");
    QTest::newRow("footer, new file")
        << QString() << QStringLiteral("%f") << QStringLiteral("end %") << false
        << QStringLiteral("Unrecognised code (%)");
}

void TestPlayListWriter::templateFailureWritesNothing()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, footer);
    QFETCH(bool, exists);
    QFETCH(QString, message);

    Fixture f{header, body, footer};
    const QByteArray old = "the list as it was\r\n";
    if (exists)
        writeAll(f.path(), old);

    QCOMPARE(f.writer.SavePlayList(f.path(), entriesOf(ThreeEntries), QStringLiteral("/music")),
             PlayListWriter::Result::FormatError);
    // Comparing the whole list of texts also proves that no second message follows the first.
    QCOMPARE(f.reporter.texts(), QStringList{message});
    QCOMPARE(f.reporter.messages[0].kind, RecordingReporter::Kind::FormatError);
    QCOMPARE(f.reporter.formatErrorFiles, QStringList());
    QCOMPARE(QFileInfo::exists(f.path()), exists);
    if (exists)
        QCOMPARE(readAll(f.path()), old);
    // The listing covers both cases: the old file alone, or an empty folder. A forgotten temporary
    // file would fail either one.
    QCOMPARE(f.listing(), exists ? QStringList{QStringLiteral("list.lst")} : QStringList());
}

// The only stored format is for ".lst", and its extension is matched exactly, so even ".LST" finds
// none.
void TestPlayListWriter::unknownExtensionCreatesNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("other extension") << QStringLiteral("list.m3u");
    QTest::newRow("extension in another letter case") << QStringLiteral("list.LST");
    QTest::newRow("no dot") << QStringLiteral("list");
}

void TestPlayListWriter::unknownExtensionCreatesNoFile()
{
    QFETCH(QString, name);

    Fixture f{QString(), QStringLiteral("%f"), QString()};
    // The list must be refused for its name before any file is opened: at the end the folder is
    // still empty.
    QCOMPARE(f.writer.SavePlayList(f.path(name), entriesOf(ThreeEntries), QString()),
             PlayListWriter::Result::NoFormat);
    QCOMPARE(f.reporter.texts(), QStringList{FormatCatalogue::SavePrompt});
    QCOMPARE(f.reporter.messages[0].kind, RecordingReporter::Kind::UnknownExtension);
    QVERIFY(f.listing().isEmpty());
}

// Each row names a function that is run inside the test, because the obstacle needs the test's own
// temporary folder, which does not exist yet while the table is filled.
void TestPlayListWriter::fileErrorsAreReported_data()
{
    QTest::addColumn<SaveObstacle>("obstacle");
    QTest::addColumn<LeftAtPath>("left");

    QTest::newRow("no such folder") << &missingFolder << LeftAtPath::Anything;
    QTest::newRow("a folder at the path") << &folderAtPath << LeftAtPath::Anything;
    QTest::newRow("a file in the folder's place") << &fileAtFolder << LeftAtPath::Anything;
    QTest::newRow("read-only file") << &readOnlyFile << LeftAtPath::OldContent;
    QTest::newRow("read-only folder") << &readOnlyFolder << LeftAtPath::OldContent;
    QTest::newRow("a named pipe at the path") << &namedPipe << LeftAtPath::Pipe;
    QTest::newRow("a link to a named pipe") << &linkToPipe << LeftAtPath::Pipe;
    QTest::newRow("links that lead to each other") << &linkLoop << LeftAtPath::Link;
}

void TestPlayListWriter::fileErrorsAreReported()
{
    QFETCH(SaveObstacle, obstacle);
    QFETCH(LeftAtPath, left);

    // The rows that rely on permissions are the ones expecting the old content. The superuser may
    // write despite them, so the save would succeed and the test would fail for no fault of the
    // writer.
    if (left == LeftAtPath::OldContent && geteuid() == 0)
        QSKIP("File permissions do not bind the superuser");

    Fixture f{QStringLiteral("h"), QStringLiteral("%f"), QStringLiteral("f")};
    const QString path = obstacle(f);
    // The obstacle may have failed in setUp(), which does not stop it from returning a path.
    // Without this check the save would run against a folder that lacks the obstacle.
    if (QTest::currentTestFailed())
        return;
    // Taken after the obstacle is in place, so that it holds the obstacle's own files and the save
    // alone can account for a difference.
    const QStringList before = f.listing();

    QCOMPARE(f.writer.SavePlayList(path, entriesOf(ThreeEntries), QString()),
             PlayListWriter::Result::FileError);
    QCOMPARE(f.reporter.messages.size(), 1);
    const RecordingReporter::Message &message = f.reporter.messages[0];
    QCOMPARE(message.title, QStringLiteral("Tallomir"));
    QCOMPARE(message.kind, RecordingReporter::Kind::Failed);
    QVERIFY2(message.text.contains(path), qPrintable(message.text));
    // Asks for a reason as well as the path. In the wording that other refusals here are compared
    // with, the fixed text around the path takes 39 characters, so more than 40 means that
    // something follows it.
    QVERIFY2(message.text.size() > path.size() + 40, qPrintable(message.text));
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::FormatError), 0);
    QCOMPARE(f.listing(), before);
    if (left == LeftAtPath::OldContent)
        QCOMPARE(readAll(path), OldContent);
    // The listing leaves pipes out, so the pipe is looked at directly.
    if (left == LeftAtPath::Pipe) {
        QVERIFY2(message.text.endsWith(QLatin1String("It is a named pipe, not a file.")),
                 qPrintable(message.text));
        struct stat info;
        // stat follows links, so the same check serves the row where the path is a link to the
        // pipe.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
    // isSymLink looks at the link itself and not at its target, so it works for a loop that cannot
    // be resolved.
    if (left == LeftAtPath::Link)
        QVERIFY(QFileInfo(path).isSymLink());
    // Gives the folder "sub" its write permission back, without which the temporary folder could
    // not be emptied and removed. In rows that have no such folder the call has no effect that
    // matters.
    QFile::setPermissions(f.path(QStringLiteral("sub")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Refusals name an entry by its number, counted from 1, and by its full name with the characters
// that cannot be shown replaced by symbols: U+240A for LF, U+240D for CR and U+2400 for NUL.
void TestPlayListWriter::lineBreaksInNamesAreRefused_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason"); // empty: the save goes ahead
    QTest::addColumn<bool>("backslash"); // the format writes "\\" between folders

    const QString m3u = QStringLiteral("#EXTM3U");
    const QString full = QStringLiteral("%F");
    QTest::newRow("LF in a file name")
        << m3u << full
        << QStringList{QStringLiteral("/m|a.mp3"), QStringLiteral("/m|evil\nname.mp3")} << QString()
        << QStringLiteral("Entry 2, \"/m/evil\u240Aname.mp3\", holds a line break, which a play "
                          "list cannot hold.")
        << false;
    // The break is in the folder, while the body writes only the file name. The entry is refused
    // all the same: once a body writes names, both parts are checked. CR and LF each get their own
    // symbol.
    QTest::newRow("CR LF in a folder, file name code only")
        << m3u << QStringLiteral("%f") << QStringList{QStringLiteral("/m\r\n[end]|a.mp3")}
        << QString()
        << QStringLiteral("Entry 1, \"/m\u240D\u240A[end]/a.mp3\", holds a line break, which a "
                          "play list cannot hold.")
        << false;
    // The first two entries share a folder and the third has another. A check made once for a run
    // of equal folders must be repeated when the folder changes.
    QTest::newRow("CR in a later folder of a shared run")
        << m3u << QStringLiteral("%d")
        << QStringList{QStringLiteral("/m|a"), QStringLiteral("/m|b"), QStringLiteral("/n\r|c")}
        << QString()
        << QStringLiteral("Entry 3, \"/n\u240D/c\", holds a line break, which a play list "
                          "cannot hold.")
        << false;
    // The entries are fine here; the fault is in the displayed folder, which "%D" writes. Its
    // message therefore names no entry.
    QTest::newRow("displayed folder written by the header")
        << QStringLiteral("#%D") << full << QStringList{QStringLiteral("/m|a")}
        << QStringLiteral("/music\nx")
        << QStringLiteral("The displayed folder \"/music\u240Ax\" holds a line break, which a play "
                          "list cannot hold.")
        << false;
    QTest::newRow("NUL in a file name")
        << m3u << full << QStringList{QStringLiteral("/m|a") + QChar(0) + QStringLiteral("b.mp3")}
        << QString()
        << QStringLiteral("Entry 1, \"/m/a\u2400b.mp3\", holds a NUL character, which a play "
                          "list cannot hold.")
        << false;
    // The folder's last part is a single NUL character, so it must not be taken for an empty name.
    QTest::newRow("NUL alone as the name of a later folder")
        << m3u << QStringLiteral("%d")
        << QStringList{QStringLiteral("/m|a"),
                       QStringLiteral("/m/") + QChar(0) + QStringLiteral("|b")}
        << QString()
        << QStringLiteral("Entry 2, \"/m/\u2400/b\", holds a NUL character, which a play list "
                          "cannot hold.")
        << false;
    // Nothing in the header or body writes a name or the displayed folder, so the breaks in both
    // do no harm and the save goes ahead.
    QTest::newRow("body that writes no names")
        << m3u << QStringLiteral("track %n") << QStringList{QStringLiteral("/m|evil\nname")}
        << QStringLiteral("/music\nx") << QString() << false;
    // Exactly where an expanded %D writes the displayed folder.
    QTest::newRow("displayed folder written by the body")
        << m3u << QStringLiteral("%F|%D") << QStringList{QStringLiteral("/m|a")}
        << QStringLiteral("/music\nx")
        << QStringLiteral("The displayed folder \"/music\u240Ax\" holds a line break, which a play "
                          "list cannot hold.")
        << false;
    // "%%D" writes the text "%D". Searching the template for "%D" without regard to pairs would
    // refuse this list by mistake.
    QTest::newRow("%%D in the header writes no folder")
        << QStringLiteral("100%%D") << full << QStringList{QStringLiteral("/m|a")}
        << QStringLiteral("/music\nx") << QString() << false;
    // The body is not expanded without entries, so its "%D" does not write the folder with the
    // break.
    QTest::newRow("body %D without entries writes no folder")
        << m3u << QStringLiteral("%D") << QStringList{} << QStringLiteral("/music\nx") << QString()
        << false;

    // A "\\" in what a "\\" format writes between folders.
    const QString backslashed = QStringLiteral("/m|back\\slash.mp3");
    QTest::newRow("\\ in a name, %F")
        << m3u << full << QStringList{QStringLiteral("/m|a.mp3"), backslashed} << QString()
        << QStringLiteral("Entry 2, \"/m/back\\slash.mp3\", holds a \\, which this format reads "
                          "as a folder separator.")
        << true;
    // The name is refused for the relative path too, and the message still shows the full name.
    QTest::newRow("\\ in a name, %r")
        << m3u << QStringLiteral("%r") << QStringList{backslashed} << QString()
        << QStringLiteral("Entry 1, \"/m/back\\slash.mp3\", holds a \\, which this format reads "
                          "as a folder separator.")
        << true;
    // The backslash is in the folder this time, which is the part %d writes.
    QTest::newRow("\\ in a later folder, %d")
        << m3u << QStringLiteral("%d")
        << QStringList{QStringLiteral("/m|a"), QStringLiteral("/m\\n|b")} << QString()
        << QStringLiteral("Entry 2, \"/m\\n/b\", holds a \\, which this format reads as a folder "
                          "separator.")
        << true;
    // The backslash is in the file name. %d writes the folder alone and %f the name alone, with no
    // separators in it to be confused with, so the entry is accepted.
    QTest::newRow("\\ in a name that %d does not write")
        << m3u << QStringLiteral("%d;%f") << QStringList{backslashed} << QString() << QString()
        << true;
    // Neither %f nor %u counts as a path written with backslashes, so the format's option does not
    // make this name a problem.
    QTest::newRow("\\ in a name, %f and %u")
        << m3u << QStringLiteral("%f;%u") << QStringList{backslashed} << QString() << QString()
        << true;
    // The same name and code as in the first backslash row, but the format keeps "/" as its
    // separator, so the backslash is an ordinary character.
    QTest::newRow("\\ in a name, / format")
        << m3u << full << QStringList{backslashed} << QString() << QString() << false;
}

void TestPlayListWriter::lineBreaksInNamesAreRefused()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QStringList, entries);
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    QFETCH(bool, backslash);

    Fixture f{header, body, QString(), testOptions(false, backslash)};
    const QByteArray old = "the list as it was\r\n";
    // A file is always there beforehand, so a refusal can be shown to leave it alone.
    writeAll(f.path(), old);

    const PlayListWriter::Result result =
        f.writer.SavePlayList(f.path(), entriesOf(entries), folder);
    // An empty reason marks the rows that must be saved. Their content is not compared here, only
    // the result and the absence of messages.
    if (reason.isEmpty()) {
        QCOMPARE(result, PlayListWriter::Result::Saved);
        QCOMPARE(f.reporter.texts(), QStringList());
        return;
    }
    // A "\\" refused is an entry that would not read back; a line break or NUL one its line
    // cannot hold.
    QCOMPARE(result,
             backslash ? PlayListWriter::Result::Unwritable : PlayListWriter::Result::LineBreak);
    // The message is compared in full, with the path and then the reason after an empty line, so a
    // change of wording in the writer has to be made in these tables as well.
    QCOMPARE(
        f.reporter.texts(),
        QStringList{
            QStringLiteral("The play list could not be saved as %1.\n\n%2").arg(f.path(), reason)});
    QCOMPARE(f.reporter.messages[0].kind, RecordingReporter::Kind::Failed);
    QCOMPARE(f.reporter.messages[0].title, QStringLiteral("Tallomir"));
    QCOMPARE(f.reporter.count(RecordingReporter::Kind::FormatError), 0);
    QCOMPARE(f.reporter.formatErrorFiles, QStringList());
    QCOMPARE(readAll(f.path()), old);
    QCOMPARE(f.listing(), QStringList{QStringLiteral("list.lst")});
}

void TestPlayListWriter::namesThatAreNotUtf8_data()
{
    // A name of a file system's bytes (ISO 8859-1 "été.mp3") is written as those bytes by the
    // path codes, so that the list names that file; the text codes write valid UTF-8.
    QTest::addColumn<QString>("body");
    QTest::addColumn<FormatOptions>("options");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("expected"); // the body's line, or the refusal's reason

    // The three formats differ in one option at a time: none set, backslashes between folders, and
    // XML.
    const FormatOptions plain;
    const FormatOptions backslash = testOptions(false, true, QString());
    const FormatOptions xml = testOptions(true, false, QString());
    // 0xE9 followed by "t" is no valid UTF-8 sequence, so this name cannot pass through a QString
    // and come back as the same bytes.
    const QByteArray ete = "\xe9t\xe9.mp3";
    const QByteArray folder = "/m";
    QTest::newRow("%F") << u"%F"_s << plain << folder << ete << "/m/" + ete;
    // %d and %f copy the bytes, while the URI of %u writes each byte that is not ASCII as a
    // percent code, 0xE9 as "%E9".
    QTest::newRow("%d and %f beside %u")
        << u"%d|%f|%u"_s << plain << folder << ete << "/m|" + ete + "|file:///m/%E9t%E9.mp3";
    QTest::newRow("a folder of bytes")
        << u"%F|%u"_s << plain << QByteArray("/caf\xe9") << "a.mp3"_ba
        << "/caf\xe9/a.mp3|file:///caf%E9/a.mp3"_ba;
    // The separators become backslashes, the leading one included, while the bytes of the name
    // stay as they are.
    QTest::newRow("%F with the backslash")
        << u"%F"_s << backslash << folder << ete << "\\m\\" + ete;
    // The empty folder is a sign for the test to use the list's own folder, so the relative path
    // is the name alone.
    QTest::newRow("%r") << u"%r"_s << plain << QByteArray() << ete << ete;
    // A title is text, so each of the two stray bytes becomes U+FFFD; the extension is not part of
    // the title.
    QTest::newRow("%t from the name")
        << u"%t"_s << plain << folder << ete << "\xef\xbf\xbdt\xef\xbf\xbd"_ba;
    // Percent codes are plain ASCII, so %u can name the file even in XML, where the raw bytes of
    // %f in the next row are refused.
    QTest::newRow("XML %u") << u"<a>%u</a>"_s << xml << folder << ete
                            << "<a>file:///m/%E9t%E9.mp3</a>"_ba;
    QTest::newRow("XML %f refused")
        << u"<a>%f</a>"_s << xml << folder << ete
        << "Entry 1, \"/m/\xef\xbf\xbdt\xef\xbf\xbd.mp3\", is named by bytes that are not "
           "UTF-8, which an XML play list cannot hold."_ba;
}

void TestPlayListWriter::namesThatAreNotUtf8()
{
    QFETCH(QString, body);
    QFETCH(FormatOptions, options);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, expected);

    WriterFixture f;
    f.catalogue.StoreFormat(u"Test"_s, {u".lst"_s, QString(), body, QString(), options}, 0);
    // %r from the list's own folder.
    const QByteArray entryFolder = folder.isEmpty() ? QFile::encodeName(f.dir.path()) : folder;
    PlayList one;
    // Appends the name and folder as bytes. Going through entriesOf() would decode them first and
    // lose the ones that are not UTF-8.
    one.appendUtf8(name, entryFolder);
    const QString path = f.dir.filePath(u"list.lst"_s);
    const PlayListWriter::Result result = f.writer.SavePlayList(path, one, u"/d"_s);
    // The expected text selects the branch: one starting with "Entry " is the reason for a
    // refusal. A row whose saved line began with that word would be misread.
    if (expected.startsWith("Entry ")) {
        QCOMPARE(result, PlayListWriter::Result::Unwritable);
        QCOMPARE(f.reporter.texts(),
                 QStringList{u"The play list could not be saved as %1.\n\n%2"_s.arg(
                     path, QString::fromUtf8(expected))});
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(result, PlayListWriter::Result::Saved);
    QCOMPARE(f.reporter.texts(), QStringList());
    // The first CR LF ends the body's line and the second is the line of the empty footer. The
    // empty header writes nothing.
    QCOMPARE(readAll(path), expected + "\r\n\r\n");
}

void TestPlayListWriter::linesTheReaderRefuses_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<FormatOptions>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("displayed");
    QTest::addColumn<QString>("reason"); // empty: saved

    // 1048576 bytes, the longest line accepted.
    constexpr int MiB = 1 << 20;
    const FormatOptions plain;
    // The refused entry is the second one in these rows, since the test puts a short, harmless
    // entry before it.
    const QString entry2 = u"Entry 2, \"%1\", would be a line longer than 1 MiB, which the play "
                           "list's reader refuses."_s;
    // "/m/" and the name: a line of exactly 1 MiB is read, one byte more is not.
    const QString fits = QString(MiB - 3, u'a');
    // One more letter than the name that fits: "/m/" and 1048574 letters make 1048577 bytes. The
    // shorter name reaches exactly 1048576 and is saved, so the CR LF is not counted.
    const QString over = QString(MiB - 2, u'a');
    QTest::newRow("a path of exactly 1 MiB")
        << QString() << u"%F"_s << plain << fits << QString() << QString() << QString();
    QTest::newRow("a path one byte longer") << QString() << u"%F"_s << plain << over << QString()
                                            << QString() << entry2.arg(u"/m/"_s + over);
    // An entry may spread over several lines, and each is measured by itself. The path's line is
    // short, but the title's line is too long, and the message identifies the entry by its path.
    QTest::newRow("a title of 3 MiB on its line of two")
        << u"#EXTM3U"_s << u"#EXTINF:%s,%t\n%F"_s << plain << u"b.mp3"_s << QString(3 * MiB, u't')
        << QString() << entry2.arg(u"/m/b.mp3"_s);
    // The name has 262144 characters, well below the limit. Escaping turns each "&" into "&amp;",
    // five bytes, which makes 1310720, so the length has to be taken after escaping.
    QTest::newRow("a name that escaping makes too long")
        << QString() << u"<a>%f</a>"_s << testOptions(true, false, QString())
        << QString(MiB / 4, u'&') << QString() << QString()
        << entry2.arg(u"/m/"_s + QString(MiB / 4, u'&'));
    // The header is measured as well, once "%D" has been replaced. Its message speaks of the
    // header because no entry is at fault.
    QTest::newRow("a displayed folder of 2 MiB in the header")
        << u"#%D"_s << u"%F"_s << plain << u"b.mp3"_s << QString() << QString(2 * MiB, u'd')
        << u"The header would be a line longer than 1 MiB, which the play list's reader refuses."_s;
}

void TestPlayListWriter::linesTheReaderRefuses()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(FormatOptions, options);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, displayed);
    QFETCH(QString, reason);

    WriterFixture f;
    f.catalogue.StoreFormat(u"Test"_s, {u".lst"_s, header, body, QString(), options}, 0);
    // The first entry fits, so a save that wrote entries as it went would already have touched the
    // file by the time the second is refused.
    PlayList entries{{u"a.mp3"_s, u"/m"_s}, {name, u"/m"_s}};
    EntryInfo info;
    info.metadata.title = title;
    info.tagsKnown = true;
    // The index counts from 0, so this gives the title to the entry that messages call "Entry 2".
    entries.setInfo(1, info);
    const QString path = f.dir.filePath(u"list.lst"_s);
    writeAll(path, OldContent);

    const PlayListWriter::Result result = f.writer.SavePlayList(path, entries, displayed);
    if (reason.isEmpty()) {
        QCOMPARE(result, PlayListWriter::Result::Saved);
        QCOMPARE(f.reporter.texts(), QStringList());
        return;
    }
    QCOMPARE(result, PlayListWriter::Result::Unwritable);
    QCOMPARE(f.reporter.texts(),
             QStringList{u"The play list could not be saved as %1.\n\n%2"_s.arg(path, reason)});
    // The old content is still there in full, though the fault shows only after a good entry.
    QCOMPARE(readAll(path), OldContent);
}

void TestPlayListWriter::replacementKeepsTheFile()
{
    Fixture f{QString(), QStringLiteral("%f"), QString()};
    // Read and write for owner and group, read for others: 0664. The group's write permission is
    // one that a usual umask would remove from a new file, so keeping it shows that the old file's
    // permissions were carried over.
    const QFileDevice::Permissions shared = QFile::ReadOwner | QFile::WriteOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther;
    writeAll(f.path(), "old\r\n");
    QVERIFY(QFile::setPermissions(f.path(), shared));
    QCOMPARE(f.writer.SavePlayList(f.path(), entriesOf(ThreeEntries), QString()),
             PlayListWriter::Result::Saved);
    // Qt also reports what the current user may do, in the bits 0x0700. The mask 0x7077 drops
    // these and keeps owner, group and others, so the comparison is between 0x6064 and the same
    // value.
    QCOMPARE(QFileInfo(f.path()).permissions() & 0x7077, shared);

    // A new file gets what any new file gets here (the umask decides), not a private one.
    const QString reference = f.path(QStringLiteral("reference"));
    writeAll(reference, QByteArray());
    // The reference file is made by ordinary means in the same folder and shows what the umask
    // allows. Temporary files are commonly created for the owner alone, and that must not remain
    // on the finished list.
    const QString fresh = f.path(QStringLiteral("fresh.lst"));
    QCOMPARE(f.writer.SavePlayList(fresh, entriesOf(ThreeEntries), QString()),
             PlayListWriter::Result::Saved);
    QCOMPARE(QFileInfo(fresh).permissions() & 0x7077, QFileInfo(reference).permissions() & 0x7077);

    // Saving through a symbolic link replaces what it points to and keeps the link.
    const QString link = f.path(QStringLiteral("link.lst"));
    // The link points to the list saved above, so the next save goes through it to a file that
    // already exists.
    QVERIFY(QFile::link(f.path(), link));
    QCOMPARE(f.writer.SavePlayList(link, entriesOf({QStringLiteral("/m|linked.mp3")}), QString()),
             PlayListWriter::Result::Saved);
    // Renaming a new file over the link's own path would have turned the link into a plain file.
    // Reading the target afterwards shows that the new list went there.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(f.path()), QByteArray("linked.mp3\r\n\r\n"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in a
// source file, which is why the moc output is included below; without it the slots would not be
// known.
QTEST_GUILESS_MAIN(TestPlayListWriter)
#include "tst_playlistwriter.moc"
