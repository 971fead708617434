/*
 * Launches an editor through EditorLauncher and checks the exact arguments that reach it. Scripts
 * posing as editors write one argument per line to the file named by RECORD, and
 * recordedArguments() reads that file back. The child starts on its own, so comparisons poll with
 * QTRY_COMPARE. initTestCase() has to point PATH and the XDG variables at the temporary folder
 * before the first launch, and init() gives RECORD a new value for each data row. The case without
 * a default application runs this same program again as a child process.
 */
#include "editorlauncher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Set in the copy of this test that runs without a default application: GIO reads the
// desktop's applications once per process.
const char WithoutDefaultVariable[] = "TALLOMIR_TEST_WITHOUT_DEFAULT_EDITOR";

} // namespace

// The editor is started for real: desktop entries of the test's own, in a temp XDG_DATA_HOME,
// run a script that records the arguments it was given.
class TestEditorLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void desktopEntryCommand_data();
    void desktopEntryCommand();
    void startsTheDefaultApplication();
    void withoutDefaultApplication_data();
    void withoutDefaultApplication();

private:
    void writeScript(const QString &path, const QByteArray &body);
    void writeEntry(const QString &path, const QByteArray &exec);
    QStringList recordedArguments();

    // Every process has its own folder, so a script written in the re-run copy for one row is not
    // there for the next.
    QTemporaryDir m_dir;
    // Set by init() and handed to the scripts through the inherited RECORD variable.
    QString m_record;
};

void TestEditorLauncher::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *folder : {"bin", "bin/with space", "share/applications", "config", "none"})
        QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
    // /bin for the script's own sh and printf; nothing of the system's applications.
    qputenv(
        "PATH",
        (m_dir.filePath(QStringLiteral("bin")) + QStringLiteral(":/bin:/usr/bin")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("none")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("none")).toLocal8Bit());

    // "$@" in quotes keeps an argument with spaces whole, so a path split on its way here shows up
    // as extra lines.
    const QByteArray record = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD\"";
    writeScript(m_dir.filePath(QStringLiteral("bin/record")), record);
    writeScript(m_dir.filePath(QStringLiteral("bin/with space/my editor")), record);
    // The scripts exist in both modes; only the desktop entry and mimeapps.list are left out here,
    // so no default for text/plain is registered.
    if (qEnvironmentVariableIsSet(WithoutDefaultVariable))
        return;
    writeEntry(m_dir.filePath(QStringLiteral("share/applications/tallomir-test-editor.desktop")),
               "record --new-window %f");
    QFile defaults(m_dir.filePath(QStringLiteral("config/mimeapps.list")));
    QVERIFY(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Default Applications]\ntext/plain=tallomir-test-editor.desktop\n");
}

void TestEditorLauncher::init()
{
    // A file per row keeps a late or earlier child from passing for this row's result: "a known
    // editor" gives args-a-known-editor. Test functions without data have no tag and use plain
    // "args-".
    m_record = m_dir.filePath(QStringLiteral("args-") +
                              QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    qputenv("RECORD", QFile::encodeName(m_record));
}

void TestEditorLauncher::writeScript(const QString &path, const QByteArray &body)
{
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    // Closed before it can be run: the text must be flushed, and Linux refuses to execute a file
    // still open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestEditorLauncher::writeEntry(const QString &path, const QByteArray &exec)
{
    QFile entry(path);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Test Editor\nMimeType=text/plain;\nExec=" +
                exec + "\n");
}

// Returns an empty list while the file does not exist yet, which lets QTRY_COMPARE keep polling
// until the script has written everything.
QStringList TestEditorLauncher::recordedArguments()
{
    QFile record(m_record);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    // Each argument ends in a newline, so "a\nb\n" splits into "a", "b" and an empty tail. Only
    // that one tail is dropped; a real empty last argument survives.
    QStringList args = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    if (!args.isEmpty() && args.constLast().isEmpty())
        args.removeLast();
    return args;
}

void TestEditorLauncher::desktopEntryCommand_data()
{
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QString>("path");          // relative to the test's folder
    QTest::addColumn<QStringList>("arguments"); // <path> stands for the absolute path

    // Pasted unquoted into a shell line, this name would end the command at the first semicolon
    // and run touch, leaving a PWNED file behind.
    const QString hostile = QStringLiteral("x; touch PWNED;.m3u");
    QTest::newRow("%f") << QByteArray("record %f") << hostile << QStringList{u"<path>"_s};
    QTest::newRow("%U, a local file as its path")
        << QByteArray("record --new-window %U") << QStringLiteral("list.m3u")
        << QStringList{u"--new-window"_s, u"<path>"_s};
    QTest::newRow("a shell wraps the command")
        << QByteArray("sh -c \"record %f\"") << hostile << QStringList{u"<path>"_s};
    // Neither simple way of quoting holds here: the apostrophe ends a single-quoted string, while
    // $HOME and the backticks are still expanded inside double quotes.
    QTest::newRow("a shell wraps the command, quote, $ and ` in the name")
        << QByteArray("sh -c \"record %f\"") << QStringLiteral("it's $HOME `touch PWNED`.m3u")
        << QStringList{u"<path>"_s};
    // In the file, a quoted argument's \" and \\ are written with their backslash doubled.
    QTest::newRow("quoted program, escapes, %c the name, %i no icon")
        << QByteArray("\"" + QFile::encodeName(m_dir.filePath(QStringLiteral("bin/with space/"))) +
                      R"(my editor" "a \\"q\\" \\\\o/" %i %c %f)")
        << QStringLiteral("list.m3u")
        << QStringList{uR"(a "q" \o/)"_s, u"Test Editor"_s, u"<path>"_s};
    QTest::newRow("code inside an argument, %% kept")
        << QByteArray("record --file=%f 100%%") << QStringLiteral("list.m3u")
        << QStringList{u"--file=<path>"_s, u"100%"_s};
    // The expected argument is the absolute path, which begins with a slash and so cannot be taken
    // for an option.
    QTest::newRow("relative name beginning with -")
        << QByteArray("record %f") << QStringLiteral("-my list.m3u") << QStringList{u"<path>"_s};
}

void TestEditorLauncher::desktopEntryCommand()
{
    QFETCH(QByteArray, exec);
    QFETCH(QString, path);
    QFETCH(QStringList, arguments);

    const QString entry = m_dir.filePath(QStringLiteral("entry.desktop"));
    writeEntry(entry, exec);
    const QString absolute = m_dir.filePath(path);
    for (QString &argument : arguments) {
        argument.replace(QLatin1String("<path>"), absolute);
    }

    // Relative to the working folder, which a shell command would also run in.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    const bool started = EditorLauncher::startWith(entry, path);
    // Restored before the result is checked, since a failing QVERIFY returns at once and would
    // leave later tests in the wrong folder.
    QDir::setCurrent(saved);
    QVERIFY(started);
    // Waiting for the arguments first means the command has really run by the time PWNED is looked
    // for.
    QTRY_COMPARE(recordedArguments(), arguments);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("PWNED"))));
}

void TestEditorLauncher::startsTheDefaultApplication()
{
    if (qEnvironmentVariableIsSet(WithoutDefaultVariable))
        QSKIP("runs without a default application");
    // The file need not exist, as the script only records its name. --new-window comes from the
    // Exec line of the registered entry, which shows that this entry was used.
    QVERIFY(EditorLauncher::start(QStringLiteral("/tmp/a b.m3u")));
    QTRY_COMPARE(recordedArguments(), (QStringList{u"--new-window"_s, u"/tmp/a b.m3u"_s}));
}

void TestEditorLauncher::withoutDefaultApplication_data()
{
    QTest::addColumn<bool>("knownEditor"); // one of the editors most desktops ship is on PATH

    QTest::newRow("a known editor") << true;
    QTest::newRow("nothing to start") << false;
}

void TestEditorLauncher::withoutDefaultApplication()
{
    QFETCH(bool, knownEditor);

    // The parent only launches the copy and judges its exit code; the checks below run in the
    // copy, where the variable is set.
    if (!qEnvironmentVariableIsSet(WithoutDefaultVariable)) {
        // Run again in a process of its own, whose GIO never saw a default application.
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(WithoutDefaultVariable), QStringLiteral("1"));
        copy.setProcessEnvironment(environment);
        // Forwarded so that a failure inside the copy can be read in the parent's output.
        copy.setProcessChannelMode(QProcess::ForwardedChannels);
        // "function:row" limits the copy to the current row. It still goes through initTestCase(),
        // which replaces the inherited paths with those of its own folder.
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("withoutDefaultApplication:") +
                    QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(copy.waitForFinished(60000));
        QCOMPARE(copy.exitCode(), 0);
        return;
    }

    if (knownEditor)
        writeScript(m_dir.filePath(QStringLiteral("bin/mousepad")),
                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD\"");
    // The result has to match the row: true when the script can be started, false when there is no
    // editor to start.
    QCOMPARE(EditorLauncher::start(QStringLiteral("/tmp/a b.m3u")), knownEditor);
    if (knownEditor)
        QTRY_COMPARE(recordedArguments(), QStringList{u"/tmp/a b.m3u"_s});
}

QTEST_MAIN(TestEditorLauncher)
#include "tst_editorlauncher.moc"
