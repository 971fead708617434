/*
 * Drives the main window with simulated mouse and key input and checks the dialogs that come up
 * from it: the format manager, the folder chooser, the about box and the message boxes before
 * them. Each test gets a new temporary configuration and a new window from init(), and cleanup()
 * takes both down. The manager is modeless, so a test looks at it right after the call that opens
 * it. A modal dialog holds that call up, so its handling has to be set up beforehand, with
 * whenModal() or a BoxCloser.
 */
#include "aboutform.h"
#include "boxcloser.h"
#include "codewindow.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "folderform.h"
#include "foldertreemodel.h"
#include "formatcatalogue.h"
#include "formaterrorreport.h"
#include "imagebutton.h"
#include "playlistmodel.h"
#include "settingsform.h"
#include "tempconfig.h"
#include "testwindow.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

// The window's calls that open the dialogs, with the real window on a store in a temp folder.
class TestDialogWiring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingsButtonOpensOneManager();
    void closingTheWindowClosesTheManager_data();
    void closingTheWindowClosesTheManager();
    void promptAndErrorReportOpenTheManager_data();
    void promptAndErrorReportOpenTheManager();
    void promptForAReadyMadeExtensionFillsTheManager();
    void folderChooserSetsTheFolder_data();
    void folderChooserSetsTheFolder();
    void lowClickOnTheButtonColumnOpensTheAboutBox();

private:
    void click(QWidget *widget);
    // Runs action on the modal dialog of type T once it is up.
    template <typename T> void whenModal(std::function<void(T *)> action);

    // Declared in order of creation: members are destroyed in reverse, so even without cleanup()
    // the testers would go before the window and the window before the configuration.
    std::unique_ptr<TempConfig> m_config;
    std::unique_ptr<TestWindow> m_window;
    std::unique_ptr<QAbstractItemModelTester> m_playListTester;
    std::unique_ptr<QAbstractItemModelTester> m_fileTester;
};

// The testers are attached before start(), so model changes made while the window starts are
// checked too. A failed check in here makes Qt Test leave out the test function.
void TestDialogWiring::init()
{
    m_config = std::make_unique<TempConfig>();
    m_window = std::make_unique<TestWindow>();
    m_playListTester = std::make_unique<QAbstractItemModelTester>(
        m_window->playListEntries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_fileTester = std::make_unique<QAbstractItemModelTester>(
        m_window->fileNames(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_window->start(QString());
    m_window->show();
    // click() sends its events to the native window, which has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDialogWiring::cleanup()
{
    // The testers go before the window whose models they watch, and the window before the
    // configuration it was created under.
    m_playListTester.reset();
    m_fileTester.reset();
    m_window.reset();
    m_config.reset();
}

// Sends the events to the top-level window and lets Qt find the widget under the point, so a
// button that is covered or out of place makes the test fail.
void TestDialogWiring::click(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    // Ten pixels in from the widget's top left corner, in window coordinates, because the events
    // go to the window.
    const QPoint at = widget->mapTo(widget->window(), QPoint(10, 10));
    // Coming from 60 pixels below makes the pointer really move onto the widget, even when an
    // earlier click left it at the same point, as with the second click on the settings button.
    QTest::mouseMove(window, at + QPoint(0, 60));
    QTest::mouseMove(window, at);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

// Polls every 10 ms for an active modal widget of type T. The timer goes on firing inside the
// dialog's own event loop, which is how the action runs while the caller is still held up. If no
// such dialog appears the action is not run, so callers set a flag in it and check that
// afterwards.
template <typename T> void TestDialogWiring::whenModal(std::function<void(T *)> action)
{
    auto *timer = new QTimer(this);
    // Timer and action are captured by value, since whenModal() has returned long before the first
    // timeout.
    connect(timer, &QTimer::timeout, this, [timer, action] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the action runs: the action may process events, and another timeout
            // would then start it a second time. The deletion is put off because the timer is
            // still emitting and its connection holds the running lambda.
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

void TestDialogWiring::settingsButtonOpensOneManager()
{
    QVERIFY(!m_window->reporter.formatManager());
    click(m_window->TButton(MainWin::SettingsButton));
    const QPointer<SettingsForm> manager = m_window->reporter.formatManager();
    QVERIFY(manager);
    QVERIFY(manager->isVisible());
    QCOMPARE(manager->windowTitle(), QStringLiteral("File Format Manager"));
    QVERIFY(manager->codes()->isVisible());

    // Modeless: the window goes on working, and a second click only raises the manager.
    click(m_window->TButton(MainWin::SettingsButton));
    QCOMPARE(m_window->reporter.formatManager(), manager.data());

    QTest::keyClicks(manager->findChild<QLineEdit *>(QStringLiteral("FormatName")),
                     QStringLiteral("N"));
    manager->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    // The QPointer turns null only when the form object is deleted, not when it is merely hidden,
    // so this waits for the deletion. The reporter must then have no manager left to offer.
    QTRY_VERIFY(!manager);
    QVERIFY(!m_window->reporter.formatManager());
}

void TestDialogWiring::closingTheWindowClosesTheManager_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("with an edit") << true;
    QTest::newRow("without one") << false;
}

// Closing the main window ends the program: nothing of it stays on screen, and the manager
// stores an edit as its own close does.
void TestDialogWiring::closingTheWindowClosesTheManager()
{
    FormatCatalogue &catalogue = m_window->formatCatalogue();
    catalogue.StoreFormat(QStringLiteral("A"), QStringLiteral(".a"), QString(),
                          QStringLiteral("%f"), QString(), 0);
    click(m_window->TButton(MainWin::SettingsButton));
    const QPointer<SettingsForm> manager = m_window->reporter.formatManager();
    QVERIFY(manager);
    // The legend is a window of its own, so it is tracked apart from the manager and has to vanish
    // as well.
    const QPointer<CodeWindow> legend = manager->codes();
    QVERIFY(legend && legend->isVisible());
    QFETCH(bool, edited);
    // The keys add to the stored body: "%f" followed by " %n" gives the "%f %n" expected below.
    // Without the edit the body must come back as it was.
    if (edited)
        QTest::keyClicks(manager->findChild<QLineEdit *>(QStringLiteral("Body")),
                         QStringLiteral(" %n"));

    QVERIFY(m_window->close());
    // The manager may be deleted or only hidden by now; either will do, and the null test has to
    // come first.
    QTRY_VERIFY(!manager || !manager->isVisible());
    QVERIFY(!legend || !legend->isVisible());
    // Qt lists hidden top-level widgets too, so the check is on visibility and not on an empty
    // list. The title in the message names the window that stayed.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    // Closing only hides the main window; the object lives until cleanup(), so its catalogue can
    // still be read.
    QCOMPARE(catalogue.LoadFormat(QStringLiteral("A")).body,
             edited ? QStringLiteral("%f %n") : QStringLiteral("%f"));
}

void TestDialogWiring::promptAndErrorReportOpenTheManager_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("opened");
    QTest::newRow("prompt, OK") << QStringLiteral("prompt") << false << true;
    QTest::newRow("prompt, Cancel") << QStringLiteral("prompt") << true << false;
    QTest::newRow("format error report") << QStringLiteral("report") << false << true;
}

// Both callers put up a message box first. The lookup gives no format even when OK leads to the
// manager, as it does not wait for the user to store one.
void TestDialogWiring::promptAndErrorReportOpenTheManager()
{
    QFETCH(QString, caller);
    QFETCH(bool, cancel);
    QFETCH(bool, opened);
    // Has to exist before the calls below, because a message box holds them up until it is closed.
    BoxCloser closer(cancel);
    if (caller == QStringLiteral("prompt")) {
        QVERIFY(!m_window->formatCatalogue().FindFormatByExtension(QStringLiteral(".zzz"),
                                                                   FormatCatalogue::SavePrompt));
    } else {
        formatErrorReport(m_window->reporter, QStringLiteral("Body does not fit"),
                          m_config->home() + QStringLiteral("/missing.m3u"));
    }
    // A single title also proves that only one box came up.
    QCOMPARE(closer.titles, QStringList{QStringLiteral("Tallomir")});
    QCOMPARE(bool(m_window->reporter.formatManager()), opened);
    if (opened)
        QVERIFY(m_window->reporter.formatManager()->isVisible());
}

// The first lookup of ".xspf" finds nothing but opens the manager with the name "XSPF" filled in.
// Nothing is typed here: OK alone stores the format, and the second lookup then finds "XSPF".
void TestDialogWiring::promptForAReadyMadeExtensionFillsTheManager()
{
    BoxCloser closer(false);
    QVERIFY(!m_window->formatCatalogue().FindFormatByExtension(QStringLiteral(".xspf"),
                                                               FormatCatalogue::LoadPrompt));
    const QPointer<SettingsForm> manager = m_window->reporter.formatManager();
    QVERIFY(manager);
    QCOMPARE(manager->findChild<QLineEdit *>(QStringLiteral("FormatName"))->text(),
             QStringLiteral("XSPF"));
    manager->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    QTRY_VERIFY(!manager);
    QCOMPARE(m_window->formatCatalogue().FindFormatByExtension(QStringLiteral(".xspf"), QString()),
             QStringLiteral("XSPF"));
}

void TestDialogWiring::folderChooserSetsTheFolder_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The only .mp3 file lies in the subfolder, so the file list tells which folder the window shows:
// empty for the temp folder, "song.mp3" for "music".
void TestDialogWiring::folderChooserSetsTheFolder()
{
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("music")));
    const QString music = dir.filePath(QStringLiteral("music"));
    QFile song(music + QStringLiteral("/song.mp3"));
    QVERIFY(song.open(QIODevice::WriteOnly));
    song.close();
    m_window->FileType()->setText(QStringLiteral(".mp3"));
    m_window->setFolder(dir.path());
    QCOMPARE(m_window->fileNames()->names(), QStringList{});

    bool shown = false;
    // Capturing by reference works because the click below returns only after the chooser has
    // closed, while these locals still exist.
    whenModal<FolderForm>([&](FolderForm *chooser) {
        shown = true;
        // A failed check must not leave the chooser waiting for a key that never comes.
        const auto closeAnyway = qScopeGuard([chooser] {
            if (chooser->isVisible())
                chooser->reject();
        });
        // A failed check in here leaves only the lambda; the test function goes on after the
        // click, with the failure recorded.
        QCOMPARE(chooser->path(), dir.path());
        const QModelIndex musicRow = chooser->model()->indexOfPath(music);
        QVERIFY(musicRow.isValid());
        chooser->FolderList()->setCurrentIndex(musicRow);
        QTest::keyClick(chooser->FolderList(), ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    click(m_window->TButton(MainWin::FolderButton));
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());

    // OK moves the window to "music"; Cancel must leave folder, status text and file list as they
    // were, although the chooser's current row had already moved.
    const QString expected = ok ? music : dir.path();
    QCOMPARE(m_window->Folder(), expected);
    QCOMPARE(m_window->statusText(), expected);
    QCOMPARE(m_window->fileNames()->names(),
             ok ? QStringList{QStringLiteral("song.mp3")} : QStringList{});
}

void TestDialogWiring::lowClickOnTheButtonColumnOpensTheAboutBox()
{
    bool shown = false;
    whenModal<AboutForm>([&](AboutForm *about) {
        shown = true;
        QVERIFY(about->Email()->isHidden());
        // A click away from the hot spots closes it.
        QTest::mouseClick(about, Qt::LeftButton, {}, {130, 40});
    });
    // Calls the window's handler directly instead of sending a click. It returns once the about
    // box has closed, so the flag can be checked on the next line.
    m_window->backPicMouseUp(2500);
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included at the end.
QTEST_MAIN(TestDialogWiring)
#include "tst_dialogwiring.moc"
