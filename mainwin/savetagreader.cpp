/*
 * Fills in an entry list's missing tags on a worker thread while the calling thread runs a local
 * event loop, so the window goes on painting during the wait. The worker writes only to its own
 * copy of the list and meets the calling thread through three atomics: cancel goes in, done and
 * finished come out. A timer carries the count to the dialog, and a queued quit ends the loop. The
 * copy may be read again only after the join.
 */
#include "savetagreader.h"

#include "backgroundtagger.h"
#include "systemnames.h"
#include "tagreader.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// Swallows what the user does outside the dialog while the tags are read: the save goes on
// from the list as it was when it was asked for, and a second save must not start inside it.
class InputBlocker : public QObject
{
public:
    // Installed on the application object, the filter sees events before their receivers do, and
    // it works for exactly as long as this object lives.
    explicit InputBlocker(QWidget *allowed) : m_allowed(allowed) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::Close:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: {
            auto *widget = qobject_cast<QWidget *>(watched);
            return !(widget && m_allowed->isAncestorOf(widget)) && widget != m_allowed;
        }
        // Paint, timer and queued-call events fall here and must pass: the repainting, the poll
        // and the quit that ends the wait depend on them.
        default:
            return false;
        }
    }

private:
    QWidget *m_allowed;
};

} // namespace

std::optional<PlayList> SaveTagReader::Read(const PlayList &entries, QWidget *window)
{
    PlayList read = entries;
    const qsizetype toDo = TagReader::CountMissing(read);
    std::atomic<bool> cancel{false};
    std::atomic<qsizetype> done{0};
    std::atomic<bool> finished{false};

    QProgressDialog dialog(window);
    dialog.setWindowTitle(ProgramName);
    dialog.setRange(0, int(std::min<qsizetype>(toDo, INT_MAX)));
    dialog.setMinimumDuration(500);
    dialog.setWindowModality(Qt::WindowModal);
    // Reaching the maximum would otherwise reset and hide the dialog while the worker may still be
    // finishing.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    const auto label = [&] { return BackgroundTagger::progressText(done, toDo); };
    dialog.setLabelText(label());
    dialog.setValue(0); // starts the clock of the minimum duration
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] { cancel = true; });

    InputBlocker blocker(&dialog);
    QEventLoop loop;
    // The thread borrows read, the atomics and loop by reference, so they are declared before it
    // and must outlive it.
    std::thread thread([&] {
        TagReader::ReadMissing(
            read, [&](qsizetype count, qsizetype) { done = count; }, &cancel);
        finished = true;
        // Queued, because quit has to run on the loop's own thread, and because a quit called
        // directly before exec starts would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dialog.wasCanceled())
            cancel = true;
        dialog.setValue(int(std::min<qsizetype>(done, INT_MAX)));
        dialog.setLabelText(label());
    });
    poll.start(50);
    // If the worker ends before this test, the loop is skipped; if it ends after it, the queued
    // quit is delivered once exec runs.
    if (!finished)
        loop.exec();
    // Needed on both outcomes: destroying a thread that is still joinable terminates the program.
    thread.join();
    // A cancel that comes after the last file was read counts too, and the tags read so far are
    // dropped with the copy.
    if (cancel)
        return std::nullopt;
    return read;
}
