#include "aboutform.h"
#include "codewindow.h"
#include "folderform.h"
#include "recordingreporter.h"
#include "settingsform.h"
#include "tempconfig.h"
#include "testwindow.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAccessible>
#include <QDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What a screen reader finds wrong with a window: each control that takes the focus and has no
// role of its own or no name, by its class and object name.
QStringList unnamedControls(QWidget *window, int &focusable)
{
    QStringList faults;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible() || widget->focusProxy())
            continue;
        ++focusable;
        const QString what = QString::fromLatin1(widget->metaObject()->className()) +
                             QLatin1Char(' ') + widget->objectName();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible) {
            faults.append(what + QStringLiteral(": no interface"));
            continue;
        }
        const QAccessible::Role role = accessible->role();
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            faults.append(what + QStringLiteral(": no role"));
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            faults.append(what + QStringLiteral(": no name"));
    }
    return faults;
}

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

// A screen reader's walk through each window: every control that takes the focus has a role
// and a name.
class TestAccessibleWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyFocusableControlHasARoleAndAName_data();
    void everyFocusableControlHasARoleAndAName();

private:
    std::unique_ptr<TempConfig> m_config;
    std::unique_ptr<TestWindow> m_window;
    RecordingReporter m_reporter;
};

void TestAccessibleWindows::init()
{
    m_config = std::make_unique<TempConfig>();
    m_window = std::make_unique<TestWindow>();
    m_window->show();
}

void TestAccessibleWindows::cleanup()
{
    m_window.reset();
    m_config.reset();
}

void TestAccessibleWindows::everyFocusableControlHasARoleAndAName_data()
{
    QTest::addColumn<WindowMaker>("make");
    // The folder tree's model is tested on a small tree of its own: here it lists the whole disk,
    // which a tester would walk.
    QTest::addColumn<bool>("testModels");
    QTest::newRow("main window") << WindowMaker([] { return std::unique_ptr<QWidget>(); }) << true;
    QTest::newRow("format manager") << WindowMaker([this] {
        auto form = std::make_unique<SettingsForm>(m_window->catalogue, m_reporter);
        form->load();
        return std::unique_ptr<QWidget>(std::move(form));
    }) << true;
    QTest::newRow("folder chooser") << WindowMaker([] {
        auto form = std::make_unique<FolderForm>(QDir::homePath());
        form->show();
        return std::unique_ptr<QWidget>(std::move(form));
    }) << false;
    QTest::newRow("About box") << WindowMaker([this] {
        auto form = std::make_unique<AboutForm>(m_reporter);
        form->show();
        return std::unique_ptr<QWidget>(std::move(form));
    }) << true;
}

void TestAccessibleWindows::everyFocusableControlHasARoleAndAName()
{
    QFETCH(WindowMaker, make);
    QFETCH(bool, testModels);
    std::unique_ptr<QWidget> made = make();
    QWidget *window = made ? made.get() : m_window.get();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        if (testModels && view->model())
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));

    int focusable = 0;
    const QStringList faults = unnamedControls(window, focusable);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(focusable > 0);

    // The legend beside the manager lists codes; it has no control that takes the keyboard.
    if (auto *form = qobject_cast<SettingsForm *>(window)) {
        QVERIFY(QTest::qWaitForWindowExposed(form->codes()));
        int legendFocusable = 0;
        QCOMPARE(unnamedControls(form->codes(), legendFocusable), QStringList());
        QCOMPARE(legendFocusable, 0);
        testers.clear();
        form->closeWithProgram();
        made.release(); // deleted on close
        QTest::qWait(0);
    }
}

QTEST_MAIN(TestAccessibleWindows)
#include "tst_accessiblewindows.moc"
