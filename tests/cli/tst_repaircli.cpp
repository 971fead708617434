// The tool's check and repair commands and the --map of the others, run as a process against
// the real settings store in a temp folder and real files in a temp tree.

#include "cataloguefixture.h"
#include "readymadeformat.h"
#include "repaircommand.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// QStringLiteral takes a literal, so the build has to define the macro as a quoted path.
const QString CliPath = QStringLiteral(TALLOMIR_CLI_PATH);

// What one run of the tool gave. The default object stands for a run that failed to complete, and
// since no row expects status -1, such a run fails its test at the status check at the latest.
struct Outcome
{
    int status = -1; // -1: did not start, crashed or hung
    QByteArray out;
    QByteArray err;
};

} // namespace

// Apart from droppedTagCodes, which calls RepairCommand directly, the tests lay out files and
// lists in a temp tree, run the tool there through cli() and compare its output, exit status and
// the files afterwards. Rows are built before the tree exists, so they write "~" for its root and
// underRoot() fills that in when the test runs.
class RepairCliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void check_data();
    void check();
    void checkJson();
    void repair_data();
    void repair();
    void repairJson();
    void repairWritesWhereAsked_data();
    void repairWritesWhereAsked();
    void repairCountsLoops();
    void windowsList_data();
    void windowsList();
    void mapOnOtherCommands_data();
    void mapOnOtherCommands();
    void usageErrors_data();
    void usageErrors();
    void droppedTagCodes_data();
    void droppedTagCodes();

private:
    Outcome cli(const QStringList &arguments);
    // The tree's root for "~" in text.
    QString underRoot(QString text) const { return text.replace(u"~"_s, root()); }
    // The canonical path, because the child may report its working directory with links resolved;
    // a temp folder behind a link would otherwise not match the expected text. It is empty if the
    // folder does not exist, so this is of use only after init() has made m_work.
    QString root() const { return QFileInfo(m_work->path()).canonicalFilePath(); }
    // An M3U (header #EXTM3U, body %F) of the paths, "~" for the root.
    void writeList(const QString &relative, const QStringList &paths);
    void makeFiles(const QStringList &files);

    // Held by pointer so that init() can build both anew for each data row, and no settings or
    // files pass from one row to the next.
    std::unique_ptr<CatalogueFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_work;
};

// Runs before each data row. The two formats matter to the tests: .m3u picks the one with the
// #EXTM3U header, .txt the one without, so the header in a written file tells which format was
// used.
void RepairCliTest::init()
{
    m_fixture = std::make_unique<CatalogueFixture>();
    m_fixture->catalogue.StoreFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString(), 0);
    m_fixture->catalogue.StoreFormat(u"Plain"_s, u".txt"_s, QString(), u"%F"_s, QString(), 1);
    m_work = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so the tests need not check the folder
    // again.
    QVERIFY(m_work->isValid());
}

void RepairCliTest::cleanup()
{
    m_work.reset();
    m_fixture.reset();
}

// Runs the tool to its end in the temp tree and returns what it printed, or the default Outcome if
// it did not start, crashed or ran out of time. Arguments go straight to the process with no shell
// between, so backslashes, quotes and spaces in the rows arrive as written.
Outcome RepairCliTest::cli(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the child at the fixture's settings, so it finds the formats stored there and not
    // those of whoever runs the tests.
    environment.insert(u"XDG_CONFIG_HOME"_s, m_fixture->config.home());
    // Fixes the language and the encoding: windowsList() looks for English text on standard error,
    // and the paths are compared as UTF-8.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // The tool has to work without a display, so neither a display nor a platform plugin chosen
    // for the test run is passed on.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root());
    QStringList rooted;
    for (const QString &argument : arguments)
        rooted.append(underRoot(argument));
    // underRoot() replaces each "~" wherever it stands, so "/old=~" becomes "/old=" and the root.
    process.start(CliPath, rooted);
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    // Ends the child's standard input, so a command that reads it sees the end at once and does
    // not wait until the time limit.
    process.closeWriteChannel();
    // The limit is two minutes. A crash counts as finished, hence the second test; for a hung
    // child the kill and the wait make sure it is gone before the QProcess is destroyed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

// The path {"~/lib/x.mp3"} gives the header line, then the root with /lib/x.mp3, each ended by CR
// LF. No footer line follows, unlike in the lists that the tool writes.
void RepairCliTest::writeList(const QString &relative, const QStringList &paths)
{
    QByteArray bytes = "#EXTM3U\r\n";
    for (const QString &path : paths)
        bytes += underRoot(path).toUtf8() + "\r\n";
    writeAll(root() + u'/' + relative, bytes);
}

// Paths are relative to the root and do not go through underRoot(), so "~" has no meaning here.
// The tests look at where these files are and what they are called, not at what they hold.
void RepairCliTest::makeFiles(const QStringList &files)
{
    for (const QString &file : files)
        writeAll(root() + u'/' + file);
}

// Entries are numbered from 1 by path, without the header: the second path is a.m3u:2 though it
// stands on the file's third line. The rows expect 0 when nothing is missing, 5 for missing files,
// 4 for a list that cannot be read and 2 when no format fits the extension.
void RepairCliTest::check_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("first");  // the paths of a.m3u
    QTest::addColumn<QStringList>("second"); // of b.m3u; none: no such list
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");

    const QStringList files{u"lib/x.mp3"_s, u"lib/y.mp3"_s};
    QTest::newRow("none missing") << files << QStringList{u"~/lib/x.mp3"_s, u"~/lib/y.mp3"_s}
                                  << QStringList{} << QStringList{u"a.m3u"_s} << QString() << 0;
    QTest::newRow("missing, URLs skipped")
        << files << QStringList{u"~/lib/x.mp3"_s, u"~/gone/z.mp3"_s, u"http://host/u.mp3"_s}
        << QStringList{} << QStringList{u"a.m3u"_s} << u"a.m3u:2: ~/gone/z.mp3\n"_s << 5;
    QTest::newRow("several lists")
        << files << QStringList{u"~/gone/1.mp3"_s} << QStringList{u"~/lib/x.mp3"_s, u"/g/2.mp3"_s}
        << QStringList{u"a.m3u"_s, u"b.m3u"_s} << u"a.m3u:1: ~/gone/1.mp3\nb.m3u:2: /g/2.mp3\n"_s
        << 5;
    // The map turns /old/lib/x.mp3 into a file that exists, so it is not reported; the other path
    // is reported as mapped, not as the list has it.
    QTest::newRow("mapped") << files << QStringList{u"/old/lib/x.mp3"_s, u"/old/lib/gone.mp3"_s}
                            << QStringList{} << QStringList{u"a.m3u"_s, u"--map"_s, u"/old=~"_s}
                            << u"a.m3u:2: ~/lib/gone.mp3\n"_s << 5;
    QTest::newRow("a list that cannot be read, the others checked")
        << files << QStringList{u"~/lib/x.mp3"_s} << QStringList{}
        << QStringList{u"nowhere.m3u"_s, u"a.m3u"_s} << QString() << 4;
    // The unreadable list alone would give 4 and the missing entry 5. The result is 5 although the
    // 4 came up first, so a later list can raise the status.
    QTest::newRow("the highest status wins")
        << files << QStringList{u"/gone.mp3"_s} << QStringList{}
        << QStringList{u"nowhere.m3u"_s, u"a.m3u"_s} << u"a.m3u:1: /gone.mp3\n"_s << 5;
    // The first list is in order, yet the second one's unknown extension still decides the status.
    QTest::newRow("no format for the extension")
        << files << QStringList{u"~/lib/x.mp3"_s} << QStringList{}
        << QStringList{u"a.m3u"_s, u"list.unknown"_s} << QString() << 2;
    // The stored name is "M3U", so names of formats are matched without regard to case.
    QTest::newRow("a format named")
        << files << QStringList{u"/gone.mp3"_s} << QStringList{}
        << QStringList{u"--format"_s, u"m3u"_s, u"a.m3u"_s} << u"a.m3u:1: /gone.mp3\n"_s << 5;
}

void RepairCliTest::check()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(int, status);

    makeFiles(files);
    writeList(u"a.m3u"_s, first);
    if (!second.isEmpty())
        writeList(u"b.m3u"_s, second);
    // The file has to exist, so that the row naming it fails for want of a format and not because
    // it cannot be read.
    writeAll(root() + u"/list.unknown"_s);
    const Outcome outcome = cli(QStringList{u"check"_s} + arguments);
    QCOMPARE(outcome.out, underRoot(out).toUtf8());
    QCOMPARE(outcome.status, status);
}

void RepairCliTest::checkJson()
{
    makeFiles({u"lib/x.mp3"_s});
    // The quotes in the path have to come out escaped in the JSON.
    writeList(u"a.m3u"_s, {u"~/lib/x.mp3"_s, u"/gone/\"q\".mp3"_s});
    writeList(u"b.m3u"_s, {u"~/lib/x.mp3"_s});
    const Outcome outcome = cli({u"check"_s, u"a.m3u"_s, u"b.m3u"_s, u"--json"_s});
    QCOMPARE(outcome.status, 5);
    QCOMPARE(outcome.out, QByteArray("{\"lists\":[{\"list\":\"a.m3u\",\"missing\":[{\"entry\":2,"
                                     "\"path\":\"/gone/\\\"q\\\".mp3\"}]},"
                                     "{\"list\":\"b.m3u\",\"missing\":[]}]}\n"));
    // The comparison above fixes the bytes; parsing them shows that the expected text is itself
    // valid JSON.
    QJsonParseError error;
    QJsonDocument::fromJson(outcome.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void RepairCliTest::repair_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("written"); // the list afterwards; none: as it was

    // The second entry asks for "02 B.mp3" and the disk has "02 b.mp3": names match without regard
    // to case, and the list gets the spelling on disk.
    QTest::newRow("all found") << QStringList{u"new/Artist/01 A.mp3"_s, u"new/Artist/02 b.mp3"_s}
                               << QStringList{u"/old/Artist/01 A.mp3"_s, u"/old/Artist/02 B.mp3"_s}
                               << QStringList{u"--search"_s, u"new"_s}
                               << u"1: /old/Artist/01 A.mp3 -> ~/new/Artist/01 A.mp3\n"
                                  "2: /old/Artist/02 B.mp3 -> ~/new/Artist/02 b.mp3\n"_s
                               << 0
                               << QStringList{u"~/new/Artist/01 A.mp3"_s,
                                              u"~/new/Artist/02 b.mp3"_s};
    // One entry that stays missing gives status 5 but does not hold back the other repair: entry 2
    // is rewritten, entry 3 keeps its old path. Entry 1 exists already and gets no line in the
    // report.
    QTest::newRow("some still missing")
        << QStringList{u"new/a.mp3"_s, u"here.mp3"_s}
        << QStringList{u"~/here.mp3"_s, u"/old/a.mp3"_s, u"/old/gone.mp3"_s}
        << QStringList{u"--search"_s, u"~/new"_s}
        << u"2: /old/a.mp3 -> ~/new/a.mp3\n3: missing: /old/gone.mp3\n"_s << 5
        << QStringList{u"~/here.mp3"_s, u"~/new/a.mp3"_s, u"/old/gone.mp3"_s};
    // Neither A nor B is the old folder C, so nothing decides between the two files. The tool
    // lists both and leaves the entry alone, and the status is 5 as for a missing file.
    QTest::newRow("several candidates")
        << QStringList{u"lib/A/x.mp3"_s, u"lib/B/x.mp3"_s} << QStringList{u"/old/C/x.mp3"_s}
        << QStringList{u"--search"_s, u"lib"_s}
        << u"1: several candidates: /old/C/x.mp3\n    ~/lib/A/x.mp3\n    ~/lib/B/x.mp3\n"_s << 5
        << QStringList{};
    // The third file lies in neither search folder, so only the map can find it. Its line shows
    // the path from the list, not a step between.
    QTest::newRow("two search folders, mapped first")
        << QStringList{u"one/a.mp3"_s, u"two/b.mp3"_s, u"music/c.mp3"_s}
        << QStringList{u"/x/a.mp3"_s, u"/x/b.mp3"_s, u"/mnt/music/c.mp3"_s}
        << QStringList{u"--search"_s, u"one"_s,   u"--search"_s,
                       u"two"_s,      u"--map"_s, u"/mnt/music=~/music"_s}
        << u"1: /x/a.mp3 -> ~/one/a.mp3\n2: /x/b.mp3 -> ~/two/b.mp3\n"
           "3: /mnt/music/c.mp3 -> ~/music/c.mp3\n"_s
        << 0 << QStringList{u"~/one/a.mp3"_s, u"~/two/b.mp3"_s, u"~/music/c.mp3"_s};
    // The report and the status are those of a real run; only the list stays as it was.
    QTest::newRow("dry run") << QStringList{u"new/a.mp3"_s} << QStringList{u"/old/a.mp3"_s}
                             << QStringList{u"--search"_s, u"new"_s, u"--dry-run"_s}
                             << u"1: /old/a.mp3 -> ~/new/a.mp3\n"_s << 0 << QStringList{};
    QTest::newRow("nothing to do")
        << QStringList{u"a.mp3"_s} << QStringList{u"~/a.mp3"_s}
        << QStringList{u"--search"_s, u"."_s} << QString() << 0 << QStringList{};
}

void RepairCliTest::repair()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(int, status);
    QFETCH(QStringList, written);

    makeFiles(files);
    writeList(u"list.m3u"_s, entries);
    const QByteArray before = readAll(root() + u"/list.m3u"_s);
    const Outcome outcome = cli(QStringList{u"repair"_s, u"list.m3u"_s} + arguments);
    QCOMPARE(outcome.out, underRoot(out).toUtf8());
    QCOMPARE(outcome.status, status);
    // An empty column means that the list must be the same byte for byte, which also catches a
    // rewrite that changes nothing but line ends or the footer.
    if (written.isEmpty()) {
        QCOMPARE(readAll(root() + u"/list.m3u"_s), before);
    } else {
        // The writer ends with the (empty) footer's line.
        writeList(u"expected.m3u"_s, written);
        QCOMPARE(readAll(root() + u"/list.m3u"_s), readAll(root() + u"/expected.m3u"_s) + "\r\n");
    }
}

// Each entry falls into a different group, and its number is its place in the list, not in the
// group: the missing one is 2 and the ambiguous one 3, though each is the first of its array.
void RepairCliTest::repairJson()
{
    makeFiles({u"lib/A/x.mp3"_s, u"lib/B/x.mp3"_s, u"lib/y.mp3"_s});
    writeList(u"list.m3u"_s, {u"/old/y.mp3"_s, u"/old/gone.mp3"_s, u"/old/C/x.mp3"_s});
    const Outcome outcome =
        cli({u"repair"_s, u"list.m3u"_s, u"--search"_s, u"lib"_s, u"--json"_s, u"--dry-run"_s});
    QCOMPARE(outcome.status, 5);
    QCOMPARE(
        outcome.out,
        underRoot(u"{\"changed\":[{\"entry\":1,\"from\":\"/old/y.mp3\",\"to\":\"~/lib/y.mp3\"}],"
                  "\"missing\":[{\"entry\":2,\"path\":\"/old/gone.mp3\"}],"
                  "\"ambiguous\":[{\"entry\":3,\"path\":\"/old/C/x.mp3\",\"candidates\":"
                  "[\"~/lib/A/x.mp3\",\"~/lib/B/x.mp3\"]}]}\n"_s)
            .toUtf8());
}

void RepairCliTest::repairWritesWhereAsked_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target"); // the file written
    QTest::addColumn<bool>("inPlace");   // list.m3u changed too

    QTest::newRow("in place") << QStringList{} << u"list.m3u"_s << true;
    QTest::newRow("to another file, in the list's format")
        << QStringList{u"--output"_s, u"out/fixed.txt"_s} << u"out/fixed.txt"_s << false;
}

// The last check counts the names containing "fixed" in the target's folder: 1 for out/fixed.txt,
// and 0 in place, where the target is list.m3u. A leftover named after fixed.txt would raise the
// count, even a hidden one.
void RepairCliTest::repairWritesWhereAsked()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(bool, inPlace);

    makeFiles({u"new/a.mp3"_s});
    // Made beforehand, so the test does not depend on the tool creating the folder of its output
    // file.
    QVERIFY(QDir(root()).mkpath(u"out"_s));
    writeList(u"list.m3u"_s, {u"/old/a.mp3"_s});
    const QByteArray before = readAll(root() + u"/list.m3u"_s);
    const Outcome outcome =
        cli(QStringList{u"repair"_s, u"list.m3u"_s, u"--search"_s, u"new"_s} + arguments);
    QCOMPARE(outcome.status, 0);
    // The M3U's header: the list's own format, whatever the target's extension says.
    QCOMPARE(readAll(root() + u'/' + target),
             underRoot(u"#EXTM3U\r\n~/new/a.mp3\r\n\r\n"_s).toUtf8());
    if (!inPlace)
        QCOMPARE(readAll(root() + u"/list.m3u"_s), before);
    // Replaced whole: no temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(root() + u'/' + target).path())
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(u"fixed"_s)
                 .size(),
             inPlace ? 0 : 1);
}

// The same search runs twice, without and with --hidden. Only the second finds b.mp3, so the
// status goes from 5 to 0.
void RepairCliTest::repairCountsLoops()
{
    makeFiles({u"lib/sub/a.mp3"_s});
    // The link leads from lib/sub back up to lib, so a search that followed it blindly would go
    // round in circles. It can be made only once lib/sub exists, hence after makeFiles().
    QVERIFY(QFile::link(root() + u"/lib"_s, root() + u"/lib/sub/back"_s));
    QVERIFY(QDir(root()).mkpath(u"lib/.hidden"_s));
    makeFiles({u"lib/.hidden/b.mp3"_s});
    writeList(u"list.m3u"_s, {u"/old/a.mp3"_s, u"/old/b.mp3"_s});
    Outcome outcome = cli({u"repair"_s, u"list.m3u"_s, u"--search"_s, u"lib"_s, u"--dry-run"_s});
    QCOMPARE(outcome.status, 5);
    QCOMPARE(outcome.out,
             underRoot(u"1: /old/a.mp3 -> ~/lib/sub/a.mp3\n2: missing: /old/b.mp3\n"_s).toUtf8());
    // The loop is told on standard error, which leaves the report on standard output as it would
    // be without the link.
    QVERIFY2(outcome.err.contains("1 link loop"), outcome.err.constData());
    outcome =
        cli({u"repair"_s, u"list.m3u"_s, u"--search"_s, u"lib"_s, u"--dry-run"_s, u"--hidden"_s});
    QCOMPARE(outcome.status, 0);
    QVERIFY(outcome.out.contains(underRoot(u"2: /old/b.mp3 -> ~/lib/.hidden/b.mp3"_s).toUtf8()));
}

void RepairCliTest::windowsList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("written"); // the file that changed; empty: none did
    QTest::addColumn<QString>("error");   // a part of standard error

    // Differs from the list's D:\Music in case, so the rows also show that Windows folders are
    // compared without regard to it.
    const QStringList map{u"--map"_s, u"d:\\music=~/Music"_s};
    // Entry 2 comes up twice: the map changes its path although no file is there, and the new path
    // is then reported as missing. That is also why the status is 5.
    const QString changes = u"1: D:/Music/Artist/01 Song.mp3 -> ~/Music/Artist/01 Song.mp3\n"
                            "2: D:/Music/Artist/02 Gone.mp3 -> ~/Music/Artist/02 Gone.mp3\n"
                            "2: missing: ~/Music/Artist/02 Gone.mp3\n"_s;
    // The list has backslashes, but the report shows the paths with forward slashes.
    QTest::newRow("check, not mapped")
        << QStringList{u"check"_s, u"w.wm3u"_s}
        << u"w.wm3u:1: D:/Music/Artist/01 Song.mp3\nw.wm3u:2: D:/Music/Artist/02 Gone.mp3\n"_s << 5
        << QString() << QString();
    QTest::newRow("check, mapped")
        << QStringList{u"check"_s, u"w.wm3u"_s} + map << u"w.wm3u:2: ~/Music/Artist/02 Gone.mp3\n"_s
        << 5 << QString() << QString();
    // The refusal comes before anything is written or reported: status 3, no output, and the list
    // as it was.
    QTest::newRow("repair in place would drop the titles")
        << QStringList{u"repair"_s, u"w.wm3u"_s} + map << QString() << 3 << QString()
        << u"would drop the titles, artists and lengths that the list holds; the format "
           "'Extended M3U' keeps them"_s;
    QTest::newRow("repair forced") << QStringList{u"repair"_s, u"w.wm3u"_s, u"--force"_s} + map
                                   << changes << 5 << u"w.wm3u"_s << QString();
    // Needs no --force, unlike the repair in place: the original stays and keeps its titles.
    QTest::newRow("repair to another file")
        << QStringList{u"repair"_s, u"w.wm3u"_s, u"--output"_s, u"fixed.m3u"_s} + map << changes
        << 5 << u"fixed.m3u"_s << QString();
}

void RepairCliTest::windowsList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(int, status);
    QFETCH(QString, written);
    QFETCH(QString, error);

    // A list from Windows read by the M3U reader, which keeps its drive paths.
    PlayListFormat m3u = ReadyMadeFormat::named(u"M3U"_s)->format;
    // A different extension keeps this format apart from the .m3u one that init() stored, so the
    // list's name alone selects it.
    m3u.extension = u".wm3u"_s;
    m_fixture->catalogue.StoreFormat(u"Windows M3U"_s, m3u, 2);
    // Only the first of the two songs exists; the second is the one that the rows expect to be
    // missing.
    makeFiles({u"Music/Artist/01 Song.mp3"_s});
    const QByteArray list = "#EXTM3U\r\n#EXTINF:215,Band - Song One\r\n"
                            "D:\\Music\\Artist\\01 Song.mp3\r\n"
                            "#EXTINF:100,Band - Gone\r\nD:\\Music\\Artist\\02 Gone.mp3\r\n";
    writeAll(root() + u"/w.wm3u"_s, list);

    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.out, underRoot(out).toUtf8());
    QCOMPARE(outcome.status, status);
    // Rows without an error text pass here, since every byte array contains the empty one.
    QVERIFY2(outcome.err.contains(error.toUtf8()), outcome.err.constData());
    // Compares two truths: the list is unchanged exactly when the row does not name it as the file
    // written.
    QCOMPARE(readAll(root() + u"/w.wm3u"_s) == list, written != u"w.wm3u"_s);
    // The #EXTINF lines are gone in both cases, which is the loss that the refused row warns of.
    if (!written.isEmpty()) {
        QCOMPARE(
            readAll(root() + u'/' + written),
            underRoot(
                u"#EXTM3U\r\n~/Music/Artist/01 Song.mp3\r\n~/Music/Artist/02 Gone.mp3\r\n\r\n"_s)
                .toUtf8());
    }
}

void RepairCliTest::mapOnOtherCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // what the command wrote; empty: standard output
    QTest::addColumn<QString>("expected");

    // The map's D:\Music also takes d:/music/sub/b.mp3, whatever the case and the slashes, and
    // keeps the part below it. The path on drive E does not match and is saved as given.
    QTest::newRow("save, Windows folders")
        << QStringList{u"save"_s,
                       u"s.m3u"_s,
                       u"D:/Music/a.mp3"_s,
                       u"d:/music/sub/b.mp3"_s,
                       u"E:/Music/c.mp3"_s,
                       u"--map"_s,
                       u"D:\\Music=/home/me/Music"_s}
        << u"s.m3u"_s
        << u"#EXTM3U\r\n/home/me/Music/a.mp3\r\n/home/me/Music/sub/b.mp3\r\nE:/Music/c.mp3\r\n\r\n"_s;
    // Both maps fit /old/deep/y.mp3. The first would give /a/deep/y.mp3; the longer one wins
    // although it comes second, and gives /b/y.mp3.
    QTest::newRow("convert, the longest first")
        << QStringList{u"convert"_s, u"in.m3u"_s, u"out.txt"_s,     u"--map"_s,
                       u"/old=/a"_s, u"--map"_s,  u"/old/deep=/b"_s}
        << u"out.txt"_s << u"/a/x.mp3\r\n/b/y.mp3\r\n\r\n"_s;
    QTest::newRow("load")
        << QStringList{u"load"_s, u"in.m3u"_s, u"--map"_s, u"/old/deep=/new"_s} << QString()
        << u"{\"complete\":true,\"entries\":[{\"folder\":\"/old\",\"name\":\"x.mp3\"},"
           "{\"folder\":\"/new\",\"name\":\"y.mp3\"}],\"folder\":\"~\"}\n"_s;
}

void RepairCliTest::mapOnOtherCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, expected);

    // Written for each row, though the save row takes its paths from the command line and does not
    // read it.
    writeList(u"in.m3u"_s, {u"/old/x.mp3"_s, u"/old/deep/y.mp3"_s});
    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.status, 0);
    const QByteArray written = file.isEmpty() ? outcome.out : readAll(root() + u'/' + file);
    QCOMPARE(written, underRoot(expected).toUtf8());
}

void RepairCliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("map without =") << QStringList{u"check"_s, u"in.m3u"_s, u"--map"_s, u"/a"_s};
    QTest::newRow("map without a new folder")
        << QStringList{u"load"_s, u"in.m3u"_s, u"--map"_s, u"/a="_s};
    QTest::newRow("map without an old folder")
        << QStringList{u"repair"_s, u"in.m3u"_s, u"--map"_s, u"=/a"_s};
    // in.m3u exists but is a file, not a folder.
    QTest::newRow("search folder that is none")
        << QStringList{u"repair"_s, u"in.m3u"_s, u"--search"_s, u"in.m3u"_s};
    // A list from standard input has no file that could be replaced, and no --output names one.
    QTest::newRow("standard input in place")
        << QStringList{u"repair"_s, u"-"_s, u"--format"_s, u"M3U"_s, u"--search"_s, u"."_s};
    QTest::newRow("report and list on standard output")
        << QStringList{u"repair"_s, u"in.m3u"_s, u"--output"_s, u"-"_s};
    QTest::newRow("check without a list") << QStringList{u"check"_s};
    // A format named wrongly is a usage error with status 3, whereas an extension without a format
    // gives 2 in check_data().
    QTest::newRow("unknown format") << QStringList{u"check"_s, u"in.m3u"_s, u"--format"_s, u"X"_s};
}

// The message goes to standard error alone, so a script reading standard output gets nothing, and
// the list must not have been touched.
void RepairCliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    writeList(u"in.m3u"_s, {u"/old/x.mp3"_s});
    const QByteArray before = readAll(root() + u"/in.m3u"_s);
    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.status, 3);
    QVERIFY(outcome.out.isEmpty());
    QVERIFY(!outcome.err.isEmpty());
    QCOMPARE(readAll(root() + u"/in.m3u"_s), before);
}

// The letters come in the order t, a, s for title, artist and length, whatever the order in the
// body. A code counts as kept in another form too: %S holds the length as well as %s, and %A the
// artist as well as %a.
void RepairCliTest::droppedTagCodes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("dropped");

    QTest::newRow("paths alone") << u"%F"_s << u"tas"_s;
    QTest::newRow("everything held") << u"#EXTINF:%s,%a - %t\r\n%F"_s << QString();
    QTest::newRow("length as m:ss") << u"%S %t %a %F"_s << QString();
    // Each %% is taken as a pair first, so "%%t" is a percent sign and a plain t. Only %a and %F
    // are codes here, which leaves the title and the length dropped.
    QTest::newRow("%% is no code") << u"%%t %%s %a %F"_s << u"ts"_s;
    QTest::newRow("artist and dash") << u"%A%t %s %F"_s << QString();
}

// Calls the function directly, as it needs neither the tool's process nor files on disk.
void RepairCliTest::droppedTagCodes()
{
    QFETCH(QString, body);
    QFETCH(QString, dropped);
    PlayList entries;
    // What a list gave; the album no entry has, and tags from a file are not the list's.
    entries.append({u"a.mp3"_s, u"/m"_s, {{u"Title"_s, {}, {}, 200}, true, true, false, false}});
    // The title and the length come from a.mp3 and the artist from here, so "tas" comes out only
    // if all the entries are looked at together.
    entries.append({u"b.mp3"_s, u"/m"_s, {{{}, u"Artist"_s, {}, -1}, true, true, false, false}});
    entries.append({u"c.mp3"_s, u"/m"_s, {{{}, {}, u"Album"_s, -1}, true, false, false, true}});
    entries.append({u"d.mp3"_s, u"/m"_s});
    QCOMPARE(RepairCommand::droppedTagCodes(entries, body), dropped);
}

QTEST_GUILESS_MAIN(RepairCliTest)
#include "tst_repaircli.moc"
