#include "savetagreader.h"

#include "backgroundtagger.h"
#include "systemnames.h"
#include "tagjob.h"
#include "tagpool.h"
#include "tagreader.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Swallows what the user does outside the dialog while the tags are read: the save goes on
// from the list as it was when it was asked for, and a second save must not start inside it.
class InputBlocker : public QObject
{
public:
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
    // The pool's threads read; this thread only takes what they found, so that a cancel
    // returns at once, whatever file is being read.
    const auto job = std::make_shared<TagJob>(read, TagJob::Rows::TagsUnknown);
    const qsizetype toDo = job->ToDo();
    if (toDo == 0)
        return read;
    qsizetype done = 0;
    bool cancelled = false;

    QProgressDialog dialog(window);
    dialog.setWindowTitle(ProgramName);
    dialog.setRange(0, int(std::min<qsizetype>(toDo, INT_MAX)));
    // Shown by the clock below, not by the dialog's guess from the rate: the pool reads fast,
    // until it meets a file that takes its whole bound.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    const auto label = [&] { return BackgroundTagger::progressText(done, toDo); };
    dialog.setLabelText(label());
    dialog.setValue(0);

    InputBlocker blocker(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    QTimer poll;
    std::vector<TagJob::Found> found;
    const auto take = [&] {
        found.clear();
        const bool finished = job->Take(found);
        for (const TagJob::Found &f : found)
            read.SetFileTags(f.row, f.tags.metadata, f.tags.missing);
        done += qsizetype(found.size());
        if (finished) {
            loop.quit();
            return;
        }
        dialog.setValue(int(std::min<qsizetype>(done, INT_MAX)));
        dialog.setLabelText(label());
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, take);
    TagPool::Start(job);
    poll.start(50);
    QTimer::singleShot(500, &dialog, [&] {
        dialog.show();
        dialog.raise();
    });
    loop.exec();
    if (cancelled || dialog.wasCanceled()) {
        job->Cancel();
        return std::nullopt;
    }
    return read;
}
