// The window where it touches files and processes: a damaged or unusable store at start-up,
// and the editor started on a play-list path full of shell syntax.

#include "boxcloser.h"
#include "filterbox.h"
#include "formatcatalogue.h"
#include "imagebutton.h"
#include "listpane.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testwindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sqlite3.h>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// Another program's connection to the store's database, holding what it was told to.
class ForeignConnection
{
public:
    ForeignConnection(const QString &path, const char *sql)
    {
        QVERIFY(sqlite3_open(QFile::encodeName(path).constData(), &m_db) == SQLITE_OK);
        QVERIFY2(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK,
                 sqlite3_errmsg(m_db));
    }
    ~ForeignConnection() { sqlite3_close(m_db); }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace

class Window : public QObject
{
    Q_OBJECT

private slots:
    void damagedStoreAtStartIsMovedAside_data();
    void damagedStoreAtStartIsMovedAside();
    void unusableStoreAtStartGivesDefaults_data();
    void unusableStoreAtStartGivesDefaults();
    void editorGetsThePathAsOneArgument_data();
    void editorGetsThePathAsOneArgument();
};

void Window::damagedStoreAtStartIsMovedAside_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("garbage bytes") << false;
    QTest::newRow("a folder in its place") << true;
}

// The program starts, says in a box where the damaged file went, and runs on an empty store.
void Window::damagedStoreAtStartIsMovedAside()
{
    QFETCH(bool, folder);
    TempConfig config;
    const QString storePath = config.storePath();
    const QByteArray damaged = QByteArray("SQLite format 3").append('\0').append(600, '\x5a');
    if (folder) {
        QVERIFY(QDir().mkpath(storePath));
        writeAll(storePath + QStringLiteral("/inside"), damaged);
    } else {
        writeAll(storePath, damaged);
    }

    BoxCloser closer;
    TestWindow window;
    window.start(QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(closer.texts.size(), 1);
    QCOMPARE(closer.titles.at(0), QStringLiteral("Tallomir"));
    QVERIFY2(closer.texts.at(0).contains(storePath), qPrintable(closer.texts.at(0)));

    QString backup;
    QDirIterator it(QFileInfo(storePath).path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (readAll(path) == damaged)
            backup = path;
    }
    QVERIFY2(!backup.isEmpty(), "the damaged file's bytes are gone");
    QVERIFY2(closer.texts.at(0).contains(folder ? QFileInfo(backup).path() : backup),
             qPrintable(closer.texts.at(0)));

    QCOMPARE(window.formatCatalogue().ListFormatNames(), QStringList());
    window.formatCatalogue().StoreFormat(QStringLiteral("M3U"), QStringLiteral(".m3u"), QString(),
                                         QStringLiteral("%F"), QString(), 0);
    QCOMPARE(window.formatCatalogue().ListFormatNames(), QStringList{QStringLiteral("M3U")});
    QCOMPARE(closer.texts.size(), 1);
}

void Window::unusableStoreAtStartGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("foreignSql");
    QTest::addColumn<bool>("withPlayList");
    QTest::addColumn<int>("boxes");
    // Past the store's busy timeout: one failure, after which nothing else is asked of it.
    QTest::newRow("locked by another program")
        << QByteArray("BEGIN EXCLUSIVE; SELECT count(*) FROM settings;") << false << 1;
    QTest::newRow("settings table of another shape")
        << QByteArray("DROP TABLE settings; CREATE TABLE settings (name TEXT);") << false << 1;
    QTest::newRow("another shape, a play list named")
        << QByteArray("DROP TABLE settings; CREATE TABLE settings (name TEXT);") << true << 2;
}

// A store that cannot be read at start-up is said so in a "Tallomir" box, and the window comes up
// with the first start's settings rather than letting the failure end the program.
void Window::unusableStoreAtStartGivesDefaults()
{
    QFETCH(QByteArray, foreignSql);
    QFETCH(bool, withPlayList);
    QFETCH(int, boxes);
    TempConfig config;
    QTemporaryDir lists;
    const QString list = lists.filePath(QStringLiteral("start.m3u"));
    writeAll(list, "#EXTM3U\r\n/m/a.mp3\r\n");
    {
        TestWindow first;
        first.store.WriteSetting(QStringLiteral("Initialisation"), QStringLiteral("FileTypes"),
                                 QStringLiteral(".ogg"));
        first.catalogue.StoreFormat(QStringLiteral("M3U"), QStringLiteral(".m3u"),
                                    QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString(), 0);
    }
    const ForeignConnection other(config.storePath(), foreignSql.constData());

    BoxCloser closer;
    TestWindow window;
    try {
        window.start(withPlayList ? list : QString());
    } catch (...) {
        QFAIL("a failure at start-up escaped the start");
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(closer.titles, QStringList(boxes, QStringLiteral("Tallomir")));
    QCOMPARE(window.FileType()->text(), QStringLiteral(".*"));
    QCOMPARE(window.Folder(), QDir::currentPath());
    QCOMPARE(window.statusText(), QDir::currentPath());
    QCOMPARE(window.FileView()->viewMode(), ViewMode::SmallIcons);
    QCOMPARE(window.PlayListView()->viewMode(), ViewMode::List);
    const QSize screen = window.screen()->geometry().size();
    QVERIFY(qAbs(window.width() - screen.width() * 2 / 3) <= 1);
    QVERIFY(window.TButton(MainWin::OpenButton)->isEnabled());
}

void Window::editorGetsThePathAsOneArgument_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("blanks and quotes") << QStringLiteral("it's my \"party\" list.m3u");
    QTest::newRow("semicolon") << QStringLiteral("a; touch canary; b.m3u");
    QTest::newRow("command substitution") << QStringLiteral("$(touch canary) `touch canary`.m3u");
    QTest::newRow("leading dash") << QStringLiteral("--help -rf.m3u");
}

// The desktop's text editor (here one that writes down what it was given) receives exactly the
// play list's path, and no shell ever reads it.
void Window::editorGetsThePathAsOneArgument()
{
    QFETCH(QString, fileName);
    TempConfig config;
    QTemporaryDir desktop;
    const QString bin = desktop.filePath(QStringLiteral("bin"));
    const QString record = desktop.filePath(QStringLiteral("arguments"));
    const QString editor = bin + QStringLiteral("/gnome-text-editor");
    writeAll(editor, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$TALLOMIR_TEST_RECORD.part\"\n"
                     "mv \"$TALLOMIR_TEST_RECORD.part\" \"$TALLOMIR_TEST_RECORD\"\n");
    QVERIFY(QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The same editor as the default for plain text, where the desktop is asked for it.
    writeAll(config.home() + QStringLiteral("/mimeapps.list"),
             "[Default Applications]\ntext/plain=tallomir-test-editor.desktop\n");
    writeAll(desktop.filePath(QStringLiteral("applications/tallomir-test-editor.desktop")),
             "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + QFile::encodeName(editor) +
                 " %f\n");
    const ScopedEnv path("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    const ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(desktop.path()));
    const ScopedEnv recordTo("TALLOMIR_TEST_RECORD", QFile::encodeName(record));

    QTemporaryDir lists;
    const QString list = lists.filePath(fileName);
    writeAll(list, "#EXTM3U\r\n");
    BoxCloser closer;
    TestWindow window;
    window.reporter.startEditor(list);

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
    QCOMPARE(readAll(record), QFile::encodeName(list) + '\0');
    QCOMPARE(closer.texts, QStringList());
    QCOMPARE(QDir(lists.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{fileName});
    QVERIFY(!QFileInfo::exists(QStringLiteral("canary")));
}

QTEST_MAIN(Window)
#include "tst_window.moc"
