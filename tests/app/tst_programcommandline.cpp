// The program's command line: what the window is handed, and the help and version that are
// answered without a display.

#include "programcommandline.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks ProgramCommandLine from two sides: in process, by building it from argument lists, and
// from outside, by running the built program with the display variables taken away. Each _data
// method fills the table that the test named after it reads through QFETCH, so column names and
// types have to agree in both. Rows leave out the program's name, which the in-process tests put
// in front. The outside tests need a program already built at TALLOMIR_PROGRAM_PATH.
class ProgramCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void startText_data();
    void startText();
    void answeredWithoutDisplay_data();
    void answeredWithoutDisplay();
    void qtArguments_data();
    void qtArguments();
    void qtOptionsAreQts();
};

void ProgramCommandLineTest::startText_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QByteArray>("output");

    // Taken from the class itself, so the rows check which text is chosen; answeredWithoutDisplay
    // compares how the texts begin.
    const QByteArray help = ProgramCommandLine::helpText();
    const QByteArray version = ProgramCommandLine::versionText();
    QTest::newRow("none") << QStringList{} << QString() << QByteArray();
    QTest::newRow("Uninstall") << QStringList{u"Uninstall"_s} << u"Uninstall"_s << QByteArray();
    QTest::newRow("uninstall in other case is a path")
        << QStringList{u"uninstall"_s} << u"uninstall"_s << QByteArray();
    // The arguments are joined with one blank between them, which restores a path typed without
    // quotes.
    QTest::newRow("a path split by the shell")
        << QStringList{u"/m/My"_s, u"List.m3u"_s} << u"/m/My List.m3u"_s << QByteArray();
    // Both blanks have to survive, so joining must not tidy up blanks inside an argument.
    QTest::newRow("one argument with blanks")
        << QStringList{u"/m/a  b.m3u"_s} << u"/m/a  b.m3u"_s << QByteArray();
    QTest::newRow("-- then a name with a dash")
        << QStringList{u"--"_s, u"-x.m3u"_s} << u"-x.m3u"_s << QByteArray();
    QTest::newRow("-- then a split name")
        << QStringList{u"--"_s, u"--help"_s, u"me.m3u"_s} << u"--help me.m3u"_s << QByteArray();
    QTest::newRow("-- alone") << QStringList{u"--"_s} << QString() << QByteArray();
    // A file of that name, not the command that removes every setting.
    QTest::newRow("-- then a file named Uninstall")
        << QStringList{u"--"_s, u"Uninstall"_s} << u"./Uninstall"_s << QByteArray();
    // Just a "--" in first place is dropped; here it is joined like any other word.
    QTest::newRow("-- later is part of the path")
        << QStringList{u"a"_s, u"--"_s, u"b"_s} << u"a -- b"_s << QByteArray();
    QTest::newRow("an unknown option is a path")
        << QStringList{u"-x.m3u"_s} << u"-x.m3u"_s << QByteArray();
    // An option is answered when nothing but options stands on the line. One other word turns the
    // whole line into a path.
    QTest::newRow("--help beside a word is a path")
        << QStringList{u"--help"_s, u"me.m3u"_s} << u"--help me.m3u"_s << QByteArray();
    QTest::newRow("Uninstall --help is a path")
        << QStringList{u"Uninstall"_s, u"--help"_s} << u"Uninstall --help"_s << QByteArray();
    QTest::newRow("--help") << QStringList{u"--help"_s} << QString() << help;
    QTest::newRow("-h") << QStringList{u"-h"_s} << QString() << help;
    QTest::newRow("--version") << QStringList{u"--version"_s} << QString() << version;
    QTest::newRow("-v") << QStringList{u"-v"_s} << QString() << version;
    // Help wins over version, even when version comes first.
    QTest::newRow("--version --help")
        << QStringList{u"--version"_s, u"--help"_s} << QString() << help;
}

void ProgramCommandLineTest::startText()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, startText);
    QFETCH(QByteArray, output);

    const ProgramCommandLine commandLine(QStringList{u"tallomir"_s} + arguments);
    // One column serves two checks: a row with output expects the program to end, a row without it
    // expects the window to follow.
    QCOMPARE(commandLine.ends(), !output.isEmpty());
    QCOMPARE(commandLine.output(), output);
    QCOMPARE(commandLine.startText(), startText);
}

void ProgramCommandLineTest::answeredWithoutDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("--help") << u"--help"_s << QByteArray("Usage: tallomir [PLAYLIST]\n");
    QTest::newRow("--version") << u"--version"_s
                               << QByteArray("tallomir " TALLOMIR_VERSION
                                             "\nLicense GPL-3.0-or-later: GNU GPL version 3");
}

void ProgramCommandLineTest::answeredWithoutDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, expected);

    // No display and no platform: a program that made its window first would fail to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // A platform such as offscreen inherited from the test run would let a program that opens a
    // window first pass unnoticed.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TALLOMIR_PROGRAM_PATH), {argument});
    QVERIFY(process.waitForFinished(60000));
    // The exit code means something only after a normal exit, so the status is compared first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(process.readAllStandardOutput().startsWith(expected), qPrintable(argument));
    // Even a warning from Qt on the error stream fails the test.
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

void ProgramCommandLineTest::qtArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<int>("count");

    QTest::newRow("none") << QStringList{} << 1;
    QTest::newRow("options and a path") << QStringList{u"-reverse"_s, u"a.m3u"_s} << 3;
    // The count includes the program's name: tallomir, -style and fusion make 3, and "--" with all
    // that follows is left out.
    QTest::newRow("nothing of the path after --")
        << QStringList{u"-style"_s, u"fusion"_s, u"--"_s, u"-reverse"_s} << 3;
    QTest::newRow("-- first") << QStringList{u"--"_s, u"-platform"_s} << 1;
    // Counting stops at the first "--", leaving tallomir and a.
    QTest::newRow("the first -- only") << QStringList{u"a"_s, u"--"_s, u"--"_s} << 2;
}

void ProgramCommandLineTest::qtArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, count);
    QCOMPARE(ProgramCommandLine::qtArgumentCount(QStringList{u"tallomir"_s} + arguments), count);
}

void ProgramCommandLineTest::qtOptionsAreQts()
{
    // Without a display: only the -platform that Qt takes lets the program start, and what
    // Qt leaves is read as the line: here the version.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    // Had Qt not taken -platform, offscreen and -reverse, they would stand beside --version and
    // make the line a path, with no version printed.
    process.start(QStringLiteral(TALLOMIR_PROGRAM_PATH),
                  {u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"--version"_s});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // The line feed marks the end of the version, so a longer one does not match.
    QVERIFY(process.readAllStandardOutput().startsWith("tallomir " TALLOMIR_VERSION "\n"));
}

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "tst_programcommandline.moc"
