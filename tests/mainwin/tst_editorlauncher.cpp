#include "editorlauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The editor is started for real: scripts standing in for xdg-mime and the editor, found on a
// PATH of the test's own, record the arguments they were given.
class TestEditorLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editorCommand_data();
    void editorCommand();
    void startsDefaultApplicationWithOneAbsoluteArgument();
    void fallsBackToAKnownEditor();
    void nothingToStart();

private:
    void WriteScript(const QString &name, const QByteArray &body);
    QStringList RecordedArguments();

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedPath;
    QByteArray m_savedDataHome;
    QByteArray m_savedDataDirs;
};

void TestEditorLauncher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("share/applications")));
    m_savedPath = qgetenv("PATH");
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    m_savedDataDirs = qgetenv("XDG_DATA_DIRS");
    // /bin for the scripts' own sh and printf.
    qputenv(
        "PATH",
        (m_dir->filePath(QStringLiteral("bin")) + QStringLiteral(":/bin:/usr/bin")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", m_dir->filePath(QStringLiteral("none")).toLocal8Bit());
}

void TestEditorLauncher::cleanup()
{
    qputenv("PATH", m_savedPath);
    qputenv("XDG_DATA_HOME", m_savedDataHome);
    qputenv("XDG_DATA_DIRS", m_savedDataDirs);
    m_dir.reset();
}

void TestEditorLauncher::WriteScript(const QString &name, const QByteArray &body)
{
    QFile script(m_dir->filePath(QStringLiteral("bin/") + name));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList TestEditorLauncher::RecordedArguments()
{
    QFile record(m_dir->filePath(QStringLiteral("args")));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList args = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
    if (!args.isEmpty() && args.constLast().isEmpty())
        args.removeLast();
    return args;
}

void TestEditorLauncher::editorCommand_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    const QString path = QStringLiteral("/tmp/my list.m3u");
    QTest::newRow("%U") << QStringLiteral("[Desktop Entry]\nName=Ed\nExec=gedit %U\n")
                        << QStringLiteral("gedit") << QStringList{path};
    QTest::newRow("no field code: path appended")
        << QStringLiteral("[Desktop Entry]\nExec=mousepad\n") << QStringLiteral("mousepad")
        << QStringList{path};
    QTest::newRow("quoted, other codes dropped")
        << QStringLiteral("[Desktop Entry]\nExec=\"/opt/my editor/ed\" --new %i %c %f\n")
        << QStringLiteral("/opt/my editor/ed") << QStringList{QStringLiteral("--new"), path};
    QTest::newRow("code inside an argument, %% kept")
        << QStringLiteral("[Desktop Entry]\nExec=ed --file=%f 100%%\n") << QStringLiteral("ed")
        << QStringList{QStringLiteral("--file=") + path, QStringLiteral("100%")};
    QTest::newRow("other groups ignored")
        << QStringLiteral("[Desktop Entry]\nExec=kate -b %U\n[Desktop Action new]\nExec=kate -n\n")
        << QStringLiteral("kate") << QStringList{QStringLiteral("-b"), path};
}

void TestEditorLauncher::editorCommand()
{
    QFETCH(QString, entry);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const auto command =
        EditorLauncher::CommandForDesktopEntry(entry, QStringLiteral("/tmp/my list.m3u"));
    QVERIFY(command);
    QCOMPARE(command->program, program);
    QCOMPARE(command->arguments, arguments);
    QVERIFY(!EditorLauncher::CommandForDesktopEntry(QStringLiteral("[Desktop Entry]\nExec=\"ed\n"),
                                                    QStringLiteral("/a")));
}

void TestEditorLauncher::startsDefaultApplicationWithOneAbsoluteArgument()
{
    const QByteArray record = m_dir->filePath(QStringLiteral("args")).toLocal8Bit();
    WriteScript(QStringLiteral("xdg-mime"), "echo myeditor.desktop");
    WriteScript(QStringLiteral("myeditor"),
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record);
    QFile entry(m_dir->filePath(QStringLiteral("share/applications/myeditor.desktop")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(
        "[Desktop Entry]\nType=Application\nName=My Editor\nExec=myeditor --new-window %U\n");
    entry.close();
    // A relative name that begins with "-": handed over absolute, never as an option.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    const bool started = EditorLauncher::Start(QStringLiteral("-my list.m3u"));
    QDir::setCurrent(saved);
    QVERIFY(started);
    QTRY_COMPARE(
        RecordedArguments(),
        (QStringList{QStringLiteral("--new-window"),
                     QDir(m_dir->path()).absoluteFilePath(QStringLiteral("-my list.m3u"))}));
}

void TestEditorLauncher::fallsBackToAKnownEditor()
{
    const QByteArray record = m_dir->filePath(QStringLiteral("args")).toLocal8Bit();
    // xdg-mime names an application that is not installed.
    WriteScript(QStringLiteral("xdg-mime"), "echo gone.desktop");
    WriteScript(QStringLiteral("mousepad"),
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record);
    QVERIFY(EditorLauncher::Start(QStringLiteral("/tmp/a b.m3u")));
    QTRY_COMPARE(RecordedArguments(), QStringList{QStringLiteral("/tmp/a b.m3u")});
}

void TestEditorLauncher::nothingToStart()
{
    QVERIFY(!EditorLauncher::Start(QStringLiteral("/tmp/a.m3u")));
}

QTEST_MAIN(TestEditorLauncher)
#include "tst_editorlauncher.moc"
