/*
 * Filters a window's state-change events and, when a refused state appears, queues a call that
 * clears just those bits, keeping others such as WindowActive.
 */
#include "windowstatekeeper.h"

#include <QEvent>
#include <QWidget>

namespace {

constexpr Qt::WindowStates Refused =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowStateKeeper::WindowStateKeeper(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

void WindowStateKeeper::keep(QWidget *window)
{
    // The window becomes the keeper's parent and deletes it.
    new WindowStateKeeper(window);
}

bool WindowStateKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->windowState() & Refused) {
            // Once the change in hand is through: a state set inside its own notice is lost.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    // Tested again because the state may have changed before this queued call
                    // runs; with window as context, destroying it drops the call.
                    if (window->windowState() & Refused)
                        window->setWindowState(window->windowState() & ~Refused);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
