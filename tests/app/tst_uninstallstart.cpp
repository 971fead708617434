// The uninstall start, answered before any window exists: the store removed with the box that
// says so, and every other start text left to the window with the store as it was.

#include "boxcloser.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "uninstallstart.h"
#include "windowreporter.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Init = u"Initialisation"_s;

// Whether a window other than a message box is on screen.
bool anyWindowShown()
{
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            return true;
    return false;
}

} // namespace

class UninstallStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startText_data();
    void startText();
    void uninstallOfNoStore();

private:
    std::unique_ptr<TempConfig> m_config;
};

void UninstallStartTest::init()
{
    m_config = std::make_unique<TempConfig>();
}

void UninstallStartTest::cleanup()
{
    m_config.reset();
}

void UninstallStartTest::startText_data()
{
    QTest::addColumn<QString>("startText");
    QTest::addColumn<bool>("uninstalls");

    QTest::newRow("Uninstall") << u"Uninstall"_s << true;
    QTest::newRow("other letter case") << u"uninstall"_s << false;
    QTest::newRow("with more after it") << u"Uninstall now"_s << false;
    QTest::newRow("a file named Uninstall, after --") << u"./Uninstall"_s << false;
    QTest::newRow("none") << QString() << false;
}

void UninstallStartTest::startText()
{
    QFETCH(QString, startText);
    QFETCH(bool, uninstalls);
    {
        WindowReporter reporter;
        SettingsStore store(reporter);
        store.WriteSetting(Init, u"Width"_s, u"9000"_s);
    }
    QVERIFY(QFile::exists(m_config->storePath()));

    // As the program starts: the store built, the window not yet.
    BoxCloser closer;
    bool ends = false;
    {
        WindowReporter reporter;
        SettingsStore store(reporter);
        ends = UninstallStart::run(startText, store);
        QVERIFY(!anyWindowShown());
    }
    QCOMPARE(ends, uninstalls);
    QCOMPARE(UninstallStart::Uninstalling(startText), uninstalls);
    if (uninstalls) {
        QCOMPARE(closer.titles, QStringList{u"Uninstall"_s});
        QCOMPARE(closer.texts, QStringList{u"Registry entries sucessfully removed"_s});
    } else {
        QCOMPARE(closer.titles, QStringList());
    }

    QCOMPARE(QFile::exists(m_config->storePath()), !uninstalls);
    WindowReporter reporter;
    SettingsStore store(reporter);
    QCOMPARE(store.ReadSetting(Init, u"Width"_s, u"none"_s), uninstalls ? u"none"_s : u"9000"_s);
}

void UninstallStartTest::uninstallOfNoStore()
{
    // Nothing to remove: the failure's box, and the program ends all the same.
    QVERIFY(!QFile::exists(m_config->storePath()));
    BoxCloser closer;
    WindowReporter reporter;
    SettingsStore store(reporter);
    QVERIFY(UninstallStart::run(u"Uninstall"_s, store));
    QCOMPARE(closer.titles, QStringList{u"Uninstall"_s});
    // The box breaks the line where the text has its carriage return and line feed.
    QCOMPARE(closer.texts, QStringList{u"Could not remove Initialisation settings from registry.\n"
                                       "This could be because they have already been removed."_s});
    QVERIFY(!anyWindowShown());
}

QTEST_MAIN(UninstallStartTest)
#include "tst_uninstallstart.moc"
