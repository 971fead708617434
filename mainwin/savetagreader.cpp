#include "savetagreader.h"

#include "backgroundtagger.h"
#include "systemnames.h"
#include "tagpool.h"
#include "tagreader.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

// How often the window takes what the pool found.
constexpr int PollMilliseconds = 50;
// How long a reading goes before its dialog shows.
constexpr int QuietMilliseconds = 500;

} // namespace

SaveTagReader::SaveTagReader(const PlayList &entries, QWidget *window)
    : QObject(window), m_window(window), m_read(entries), m_poll(new QTimer(this))
{
    m_poll->setInterval(PollMilliseconds);
    connect(m_poll, &QTimer::timeout, this, &SaveTagReader::take);
}

SaveTagReader::~SaveTagReader()
{
    if (m_job) {
        m_job->cancel();
        qApp->removeEventFilter(this);
        delete m_dialog;
    }
}

bool SaveTagReader::start()
{
    // The pool's threads read; this thread only takes what they found, so that a cancel ends
    // the reading at once, whatever file is being read.
    auto job = std::make_shared<TagJob>(m_read, TagJob::Rows::TagsUnknown);
    m_toDo = job->toDo();
    if (m_toDo == 0)
        return false;
    m_job = std::move(job);
    m_done = 0;

    m_dialog = new QProgressDialog(m_window);
    m_dialog->setWindowTitle(ProgramName);
    m_dialog->setRange(0, int(std::min<qsizetype>(m_toDo, INT_MAX)));
    // Shown by the clock below, not by the dialog's guess from the rate: the pool reads fast,
    // until it meets a file that takes its whole bound.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setLabelText(BackgroundTagger::progressText(m_done, m_toDo));
    m_dialog->setValue(0);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] { end(false); });

    // What the user does outside the dialog meanwhile is swallowed: the save goes on from the
    // list as it was when it was asked for, and a second save must not start under it.
    qApp->installEventFilter(this);
    TagPool::start(m_job);
    m_poll->start();
    QTimer::singleShot(QuietMilliseconds, m_dialog, [this] {
        m_dialog->show();
        m_dialog->raise();
    });
    return true;
}

void SaveTagReader::take()
{
    if (!m_job)
        return;
    if (m_dialog->wasCanceled()) {
        end(false);
        return;
    }
    m_found.clear();
    const bool finished = m_job->take(m_found);
    for (const TagJob::Found &f : m_found)
        m_read.setFileTags(f.row, f.tags.metadata, f.tags.missing);
    m_done += qsizetype(m_found.size());
    if (finished) {
        end(!m_dialog->wasCanceled());
        return;
    }
    m_dialog->setValue(int(std::min<qsizetype>(m_done, INT_MAX)));
    m_dialog->setLabelText(BackgroundTagger::progressText(m_done, m_toDo));
}

void SaveTagReader::end(bool read)
{
    if (!m_job)
        return;
    if (!read)
        m_job->cancel();
    m_job.reset();
    m_poll->stop();
    qApp->removeEventFilter(this);
    m_dialog->deleteLater();
    m_dialog->hide();
    m_dialog = nullptr;
    emit finished(read);
}

bool SaveTagReader::eventFilter(QObject *watched, QEvent *event)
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
        // A window hands its input on to its widgets, which are judged here.
        if (qobject_cast<QWindow *>(watched))
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool allowed = widget && (widget == m_dialog || m_dialog->isAncestorOf(widget));
        // A close left accepted would close the window, though it never saw the event.
        if (!allowed && event->type() == QEvent::Close)
            event->ignore();
        return !allowed;
    }
    default:
        return false;
    }
}
