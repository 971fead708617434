/*
 * Checks that an exception thrown inside an event handler is shown in a box titled Tallomir while
 * the program keeps running, and that captions get no display name. ThrowingWidget supplies the
 * exceptions, one kind per click, and BoxCloser gathers the texts and titles of the boxes. main
 * runs the tests under a TallomirApplication, so that the widget's events are delivered through
 * that class.
 */
#include "boxcloser.h"
#include "failure.h"
#include "tallomirapplication.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace {

// Throws from its event handlers, as a failing command would.
class ThrowingWidget : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        // Counted before the throw, so that presses ending in an exception count too.
        ++presses;
        if (presses == 1)
            throw Failure(Failure::AccessError, QStringLiteral("The disk is gone"));
        throw std::runtime_error("out of luck");
    }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void failureInEventIsShownAndProgramGoesOn();
    void captionsGetNoDisplayName();
};

void TestApplication::failureInEventIsShownAndProgramGoesOn()
{
    ThrowingWidget widget;
    widget.resize(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    BoxCloser closer;
    QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(closer.texts.size(), 1);
    QCOMPARE(closer.titles.at(0), QStringLiteral("Tallomir"));
    QVERIFY(closer.texts.at(0).contains(QStringLiteral("The disk is gone")));
    QVERIFY(closer.texts.at(0).contains(QStringLiteral("75")));

    // The widget must still receive events after the first exception; this press takes the
    // handler's other branch, the std::runtime_error.
    QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE(closer.texts.size(), 2);
    QCOMPARE(closer.titles.at(1), QStringLiteral("Tallomir"));
    QCOMPARE(closer.texts.at(1), QStringLiteral("out of luck"));
    QCOMPARE(widget.presses, 2);
    QVERIFY(widget.isVisible());
}

// The platform appends a display name set on the application to every caption ("Codes —
// Tallomir"); unset, it follows the application's name and no caption gets it.
void TestApplication::captionsGetNoDisplayName()
{
    const QString name = QCoreApplication::applicationName();
    QCOMPARE(name, QStringLiteral("Tallomir"));
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    const QString displayName = QGuiApplication::applicationDisplayName();
    // Put back before the compare: a failed QCOMPARE returns at once and would leave "Probe" as
    // the name.
    QCoreApplication::setApplicationName(name);
    QCOMPARE(displayName, QStringLiteral("Probe"));
}

int main(int argc, char *argv[])
{
    TallomirApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
