#include "backgroundtagger.h"

#include "pathhelpers.h"
#include "playlistmodel.h"

#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// The window takes what was found at most this often: each hand-over repaints.
constexpr std::chrono::milliseconds HandOverInterval(40);
// Found and not yet taken, at most; and taken in one event, at most.
constexpr size_t MaxWaiting = 8192;
constexpr size_t MaxPerHandOver = 4096;

} // namespace

BackgroundTagger::BackgroundTagger(PlayListModel *model,
                                   std::function<std::pair<int, int>()> visibleRows,
                                   QObject *parent, Reader reader)
    : QObject(parent), m_model(model), m_visibleRows(std::move(visibleRows)),
      m_reader(std::move(reader))
{
    // The rows a running job works on are gone once the rows change: it stops at once, and
    // one new job starts after a burst of changes.
    const auto changed = [this] {
        if (m_job)
            m_job->cancel = true;
        if (m_restartPending)
            return;
        m_restartPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_restartPending = false;
                restart();
            },
            Qt::QueuedConnection);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

BackgroundTagger::~BackgroundTagger()
{
    stop();
}

void BackgroundTagger::stop()
{
    if (m_job)
        m_job->cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    const bool wasRunning = m_job != nullptr;
    m_job.reset();
    m_done = m_toDo = 0;
    if (wasRunning)
        emit progressChanged();
}

QString BackgroundTagger::progressText() const
{
    return m_job ? progressText(m_done, m_toDo) : QString();
}

QString BackgroundTagger::progressText(qsizetype done, qsizetype toDo)
{
    QLocale locale;
    // The C locale writes no thousands separators.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    return tr("Reading tags: %1 of %2")
        .arg(locale.toString(qlonglong(done)), locale.toString(qlonglong(toDo)));
}

void BackgroundTagger::visibleRowsChanged()
{
    if (!m_job)
        return;
    const std::pair<int, int> visible = m_visibleRows();
    std::lock_guard lock(m_job->mutex);
    m_job->priority = visible;
    ++m_job->priorityChanges;
}

void BackgroundTagger::restart()
{
    stop();
    auto job = std::make_shared<Job>();
    job->entries = m_model->entries();
    const qsizetype toDo = job->entries.NotLookedCount();
    if (toDo == 0)
        return;
    job->priority = m_visibleRows();
    m_job = job;
    m_toDo = toDo;
    emit progressChanged();
    m_thread = std::thread([this, job] { run(*job); });
}

void BackgroundTagger::run(Job &job)
{
    const PlayList &entries = job.entries;
    const qsizetype size = entries.size();
    // Rows whose files were looked at, before or here: a bit each.
    std::vector<bool> done(static_cast<size_t>(size));
    for (qsizetype i = 0; i < size; ++i)
        done[size_t(i)] = entries.Looked(i);
    qsizetype cursor = 0;
    qsizetype first = 0, last = -1; // the rows in view
    unsigned seen = ~0u;
    auto lastHandOver = std::chrono::steady_clock::now() - HandOverInterval;
    const auto handOver = [&](bool always) {
        const auto now = std::chrono::steady_clock::now();
        if (!always && now - lastHandOver < HandOverInterval)
            return;
        if (job.posted.exchange(true))
            return;
        lastHandOver = now;
        QMetaObject::invokeMethod(
            this, [this] { takeFound(); }, Qt::QueuedConnection);
    };
    while (!job.cancel) {
        if (job.priorityChanges != seen) {
            std::lock_guard lock(job.mutex);
            seen = job.priorityChanges;
            first = std::max<qsizetype>(job.priority.first, 0);
            last = std::min<qsizetype>(job.priority.second, size - 1);
        }
        while (first <= last && done[size_t(first)])
            ++first;
        qsizetype row = first;
        if (first > last) {
            while (cursor < size && done[size_t(cursor)])
                ++cursor;
            if (cursor == size)
                break;
            row = cursor;
        }
        done[size_t(row)] = true;
        Found found{row, m_reader(FullPathOf(entries.Folder(row), entries.FileName(row)))};
        bool full;
        {
            std::lock_guard lock(job.mutex);
            job.found.push_back(std::move(found));
            full = job.found.size() >= MaxWaiting;
        }
        handOver(full);
        // What waits for the window stays small, however fast the files are read.
        while (full && !job.cancel) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::lock_guard lock(job.mutex);
            full = job.found.size() >= MaxWaiting;
        }
    }
    job.finished = true;
    handOver(true);
}

void BackgroundTagger::takeFound()
{
    if (!m_job)
        return;
    Job &job = *m_job;
    job.posted = false;
    std::vector<Found> found;
    bool more;
    {
        // A hand-over's share, so that the window's event stays short.
        std::lock_guard lock(job.mutex);
        const size_t count = std::min(job.found.size(), MaxPerHandOver);
        found.assign(std::make_move_iterator(job.found.begin()),
                     std::make_move_iterator(job.found.begin() + count));
        job.found.erase(job.found.begin(), job.found.begin() + count);
        more = !job.found.empty();
    }
    if (job.cancel)
        return; // the rows changed: a new job comes
    std::vector<std::pair<qsizetype, TagReader::FileTags>> tags;
    tags.reserve(found.size());
    for (Found &f : found)
        tags.emplace_back(f.row, std::move(f.tags));
    m_model->setFileTags(tags);
    m_done += qsizetype(found.size());
    // The rest comes with the thread's next hand-over, or, once it has ended, after a pause in
    // which the window does its own work.
    if (more && job.finished && !job.posted.exchange(true))
        QTimer::singleShot(HandOverInterval, this, [this] { takeFound(); });
    if (job.finished && m_done >= m_toDo) {
        stop();
        return;
    }
    emit progressChanged();
}
