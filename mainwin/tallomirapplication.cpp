/*
 * Catches what event handling throws at the point where events are delivered, turns it into a
 * message and lets the event loop carry on.
 */
#include "tallomirapplication.h"

#include "failure.h"
#include "systemnames.h"

#include <QMessageBox>

TallomirApplication::TallomirApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(ProgramName);
    // No display name: the platform would append it to every caption.
    setDesktopFileName(QStringLiteral("tallomir"));
}

bool TallomirApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure &failure) {
        showFailure(
            tr("Error %1: %2").arg(QString::number(failure.number()), failure.description()));
    } catch (const std::exception &exception) {
        showFailure(QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        showFailure(tr("An unexpected error occurred."));
    }
    // Reached only after a failure: the event counts as not handled.
    return false;
}

void TallomirApplication::showFailure(const QString &text)
{
    // exec() runs its own event loop, so events still pass through notify() while the box waits.
    QMessageBox box(QMessageBox::Critical, ProgramName, text, QMessageBox::Ok, activeWindow());
    box.exec();
}
