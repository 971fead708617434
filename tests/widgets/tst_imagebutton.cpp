/*
 * Drives two ImageButton widgets in a shown window with simulated mouse, keyboard and
 * accessibility input, and checks their look, their Tag of "On" or "Off" and their pressed and
 * released signals. A new window is built before each test row and deleted after it, so no widget
 * state passes from one row to the next. Mouse events are sent to the window in its own
 * coordinates, and Qt works out which widget receives them, while key events go straight to a
 * widget and need the window to be active first. The _data functions supply the rows that the test
 * of the same name fetches.
 */
#include "imagebutton.h"
#include "palette.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Real pointer events through the offscreen platform: enter, leave, moves, the implicit grab of
// a held mouse button.
class TestImageButton : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup by name around each data row, not just once per test
    // function.
    void init();
    void cleanup();
    void hoverArea_data();
    void hoverArea();
    void leavingRestoresNormal();
    void pressAndRelease_data();
    void pressAndRelease();
    void disabledIgnoresPointerButKeepsPicture();
    void noGrabLeftBehind();
    void keysPressIt_data();
    void keysPressIt();
    void tabReachesItAndAClickTakesNoFocus();
    void screenReaderSeesAButton();
    void focusFrameStandsOut_data();
    void focusFrameStandsOut();
    void modalDialogFromTheCommand_data();
    void modalDialogFromTheCommand();

private:
    // Through the window, so that Qt routes the events as the platform's: enter, leave, grab.
    QWindow *win() const { return m_window->windowHandle(); }
    // Owns both buttons as their parent. The button pointers are stale between cleanup and the
    // next init.
    QWidget *m_window = nullptr;
    ImageButton *m_first = nullptr;
    ImageButton *m_second = nullptr;
};

void TestImageButton::init()
{
    m_window = new QWidget;
    m_window->resize(200, 120);
    m_first = new ImageButton(m_window);
    // The buttons stand apart in one column: with a hover area of 42 by 26, the first covers x 10
    // to 51 and y 10 to 35 of the window, and the second starts at y 60.
    m_first->move(10, 10);
    m_second = new ImageButton(m_window);
    m_second->move(10, 60);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Parks the pointer clear of both buttons, so that each row starts from the normal look
    // wherever the last one left the pointer.
    QTest::mouseMove(win(), QPoint(150, 100));
}

void TestImageButton::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestImageButton::hoverArea_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("over");
    // Points are relative to the button. The rows fix the hover area at 0 to 41 across and 0 to 25
    // down, both ends included, with x=42 and y=26 the first points outside.
    QTest::newRow("origin") << QPoint(0, 0) << true;
    QTest::newRow("extra column x=41") << QPoint(41, 10) << true;
    QTest::newRow("extra row y=25") << QPoint(10, 25) << true;
    QTest::newRow("corner 41,25") << QPoint(41, 25) << true;
    QTest::newRow("x=42") << QPoint(42, 10) << false;
    QTest::newRow("y=26") << QPoint(10, 26) << false;
    QTest::newRow("x=-1") << QPoint(-1, 10) << false;
}

void TestImageButton::hoverArea()
{
    QFETCH(QPoint, point);
    QFETCH(bool, over);
    // The button's position turns the point into window coordinates: x=42 at y=10 is sent as (52,
    // 20).
    QTest::mouseMove(win(), m_first->pos() + point);
    QCOMPARE(m_first->Tag(), over ? QStringLiteral("On") : QStringLiteral("Off"));
    QCOMPARE(m_first->currentLook(), over ? ImageButton::Look::Hover : ImageButton::Look::Normal);
}

void TestImageButton::leavingRestoresNormal()
{
    QTest::mouseMove(win(), m_first->pos() + QPoint(20, 12));
    QCOMPARE(m_first->Tag(), QStringLiteral("On"));
    // y=27 lies below the last hover row, 25, so this is a real leave to the bare window.
    QTest::mouseMove(win(), m_first->pos() + QPoint(20, 27));
    QCOMPARE(m_first->Tag(), QStringLiteral("Off"));
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Normal);
    // The owner's synthetic move off the button, as the Delete key makes it.
    QTest::mouseMove(win(), m_first->pos() + QPoint(20, 12));
    // Called directly, so the real pointer stays over the button. The button has to go by the
    // point it is given, not by where the pointer is.
    m_first->mouseMove(QPoint(-1, -1));
    QCOMPARE(m_first->Tag(), QStringLiteral("Off"));
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Normal);
}

void TestImageButton::pressAndRelease_data()
{
    QTest::addColumn<QPoint>("releaseAt"); // in the window
    QTest::addColumn<int>("firstReleases");
    QTest::addColumn<ImageButton::Look>("firstLook");
    // The press is at window point (30, 22) in each row. Only the place of the release differs,
    // and it decides whether released is sent.
    QTest::newRow("released over it") << QPoint(30, 20) << 1 << ImageButton::Look::Pressed;
    // Window point (51, 35) is (41, 25) in the button, the last corner of its hover area.
    QTest::newRow("released on its extra pixel")
        << QPoint(51, 35) << 1 << ImageButton::Look::Pressed;
    QTest::newRow("released away") << QPoint(150, 100) << 0 << ImageButton::Look::Normal;
    // This point is inside the second button, which still must not send released: the press gave
    // the mouse to the first one.
    QTest::newRow("released over the other button")
        << QPoint(30, 70) << 0 << ImageButton::Look::Normal;
}

void TestImageButton::pressAndRelease()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(int, firstReleases);
    QFETCH(ImageButton::Look, firstLook);
    QSignalSpy firstPressed(m_first, &ImageButton::pressed);
    QSignalSpy firstReleased(m_first, &ImageButton::released);
    QSignalSpy secondReleased(m_second, &ImageButton::released);

    const QPoint pressAt = m_first->pos() + QPoint(20, 12);
    QTest::mouseMove(win(), pressAt);
    QTest::mousePress(win(), Qt::LeftButton, {}, pressAt);
    QCOMPARE(firstPressed.count(), 1);
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Pressed);
    // The move comes before the release, so the held button learns that the pointer has left it
    // and drops the pressed look.
    QTest::mouseMove(win(), releaseAt);
    QTest::mouseRelease(win(), Qt::LeftButton, {}, releaseAt);

    QCOMPARE(firstReleased.count(), firstReleases);
    QCOMPARE(secondReleased.count(), 0);
    // The look after the release is the receiver's business; without one it stays pressed.
    QCOMPARE(m_first->currentLook(), firstLook);
}

void TestImageButton::disabledIgnoresPointerButKeepsPicture()
{
    // The hover has to be set up while the button is enabled, since a disabled one does not react
    // to the pointer coming in.
    QTest::mouseMove(win(), m_first->pos() + QPoint(5, 5));
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Hover);
    m_first->setEnabled(false);
    // Disabling alone must not change the picture.
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Hover);
    QSignalSpy pressed(m_first, &ImageButton::pressed);
    QTest::mouseClick(win(), Qt::LeftButton, {}, m_first->pos() + QPoint(6, 6));
    QCOMPARE(pressed.count(), 0);
    // Leaving still restores the normal look while the button is disabled; coming back, checked
    // next, does not turn the Tag on.
    QTest::mouseMove(win(), QPoint(150, 100));
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Normal);
    QTest::mouseMove(win(), m_first->pos() + QPoint(5, 5));
    QCOMPARE(m_first->Tag(), QStringLiteral("Off"));
}

void TestImageButton::noGrabLeftBehind()
{
    const QPoint at = m_first->pos() + QPoint(20, 12);
    QTest::mouseMove(win(), at);
    QTest::mouseClick(win(), Qt::LeftButton, {}, at);
    // If the click had left a grab, the button would still be the receiver of this move.
    QTest::mouseMove(win(), QPoint(150, 100));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(m_first->Tag(), QStringLiteral("Off"));
}

void TestImageButton::keysPressIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("presses");
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
}

void TestImageButton::keysPressIt()
{
    QFETCH(int, key);
    QFETCH(bool, presses);
    QSignalSpy pressed(m_first, &ImageButton::pressed);
    QSignalSpy released(m_first, &ImageButton::released);
    // A widget has keyboard focus only in the active window, so hasFocus below would fail without
    // this wait.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_first->setFocus(Qt::TabFocusReason);
    QVERIFY(m_first->hasFocus());
    QTest::keyClick(m_first, Qt::Key(key));
    // One key click, down and up, has to give exactly one pressed and one released, or none for
    // the letter.
    QCOMPARE(pressed.count(), presses ? 1 : 0);
    QCOMPARE(released.count(), presses ? 1 : 0);
    // The pointer is elsewhere: the button looks as it did.
    QCOMPARE(m_first->currentLook(), ImageButton::Look::Normal);
    QCOMPARE(m_first->Tag(), QStringLiteral("Off"));
    m_first->setEnabled(false);
    // A direct call on the disabled button sends nothing, so the count stays at 1, or at 0 in the
    // letter's row.
    m_first->press();
    QCOMPARE(pressed.count(), presses ? 1 : 0);
}

void TestImageButton::tabReachesItAndAClickTakesNoFocus()
{
    auto *edit = new QLineEdit(m_window);
    edit->move(100, 10);
    // A child added to a window that is already shown stays hidden until it is shown itself, and a
    // hidden one can't take focus.
    edit->show();
    // The two calls chain the order as edit, first button, second button; the Tab presses below
    // walk through it.
    QWidget::setTabOrder(edit, m_first);
    QWidget::setTabOrder(m_first, m_second);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(m_first->hasFocus());
    QTest::keyClick(m_first, Qt::Key_Tab);
    QVERIFY(m_second->hasFocus());
    // The second button has focus from the Tab above. It must go back to the edit first, or the
    // check after the click would say nothing about the click.
    edit->setFocus();
    QTest::mouseClick(win(), Qt::LeftButton, {}, m_second->geometry().center());
    QVERIFY(edit->hasFocus());
}

void TestImageButton::screenReaderSeesAButton()
{
    m_first->setAccessibleName(QStringLiteral("Open play list"));
    // The interface belongs to Qt's accessibility cache and is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_first);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Open play list"));
    QSignalSpy released(m_first, &ImageButton::released);
    QVERIFY(accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The action has to run the whole press, ending in released, just as a key does.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(released.count(), 1);
}

void TestImageButton::focusFrameStandsOut_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("light") << QColor(Qt::white) << QColor(0x30, 0x8c, 0xc6);
    QTest::newRow("dark") << QColor(0x2a, 0x2a, 0x2a) << QColor(0x2a, 0x82, 0xda);
    // A highlight that nearly matches the ground: the frame takes black or white.
    QTest::newRow("pale highlight") << QColor(0xf0, 0xf0, 0xf0) << QColor(0xe0, 0xe8, 0xf0);
    // The channels differ by only 16, 16 and 32 from the ground, so a frame in the highlight
    // colour would hardly show.
    QTest::newRow("dark highlight on dark") << QColor(0x20, 0x20, 0x20) << QColor(0x30, 0x30, 0x40);
}

void TestImageButton::focusFrameStandsOut()
{
    QFETCH(QColor, base);
    QFETCH(QColor, highlight);
    QPalette palette = m_first->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Highlight, highlight);
    m_first->setPalette(palette);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // One point on each outer side of the picture, in the order left, top, right, bottom, so a
    // frame missing on one side is caught.
    const QList<QPoint> edge{{0, 12},
                             {20, 0},
                             {ImageButton::PictureWidth - 1, 12},
                             {20, ImageButton::PictureHeight - 1}};
    // Moves the focus away from the first button, so that the first grab has no frame.
    m_second->setFocus(Qt::TabFocusReason);
    // The bare picture must show the plain ground at these points. Any contrast found later then
    // comes from the frame.
    const QImage unfocused = m_first->grab().toImage();
    for (const QPoint &point : edge)
        QCOMPARE(unfocused.pixelColor(point), base);
    m_first->setFocus(Qt::TabFocusReason);
    QVERIFY(m_first->hasFocus());
    const QImage focused = m_first->grab().toImage();
    for (const QPoint &point : edge) {
        const double contrast = contrastRatio(focused.pixelColor(point), base);
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
    }
}

void TestImageButton::modalDialogFromTheCommand_data()
{
    QTest::addColumn<QPoint>("closedAt"); // in the window
    QTest::addColumn<bool>("over");
    // None of the points is under the dialog, which opens 300 to the right of the window. (20,
    // 220) falls at (20, 20) in the other window, which lies 200 lower.
    QTest::newRow("elsewhere in the window") << QPoint(150, 100) << false;
    QTest::newRow("outside the window") << QPoint(-400, -400) << false;
    QTest::newRow("over another window") << QPoint(20, 220) << false;
    QTest::newRow("back over the button") << QPoint(30, 20) << true;
}

// The command opens a modal dialog; the pointer is where the dialog is closed from.
void TestImageButton::modalDialogFromTheCommand()
{
    QFETCH(QPoint, closedAt);
    QFETCH(bool, over);
    // Another window of the program below this one, such as an open format manager.
    QWidget other;
    other.setGeometry(m_window->geometry().translated(0, 200));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    connect(m_first, &ImageButton::released, this, [this, closedAt] {
        // Without a receiver the look would stay pressed. Hover is right for the moment of the
        // click, but wrong once the pointer has gone elsewhere during the dialog.
        m_first->showLook(ImageButton::Look::Hover);
        QDialog dialog(m_window);
        dialog.setGeometry(m_window->geometry().translated(300, 0));
        // Queued before exec, so it runs in the dialog's own event loop. The pointer is moved
        // before the dialog is accepted, so it is already in its new place when the dialog closes.
        QTimer::singleShot(0, &dialog, [&dialog, this, closedAt] {
            QCursor::setPos(m_window->mapToGlobal(closedAt));
            dialog.accept();
        });
        // The dialog blocks mouse input to the window while it is open, so the button gets no
        // ordinary leave event for the pointer's move.
        dialog.exec();
    });
    const QPoint at = m_first->pos() + QPoint(20, 12);
    QTest::mouseMove(win(), at);
    // The release runs the handler above, dialog included, so this returns after the dialog has
    // closed and the checks can follow at once.
    QTest::mouseClick(win(), Qt::LeftButton, {}, at);
    QCOMPARE(m_first->Tag(), over ? QStringLiteral("On") : QStringLiteral("Off"));
    QCOMPARE(m_first->currentLook(), over ? ImageButton::Look::Hover : ImageButton::Look::Normal);
}

QTEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
