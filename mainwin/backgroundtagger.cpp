#include "backgroundtagger.h"

#include "pathhelpers.h"
#include "playlistmodel.h"

#include <QLocale>

#include <algorithm>
#include <chrono>

namespace {

// The window takes what was found at most this often: each hand-over repaints.
constexpr std::chrono::milliseconds HandOverInterval(40);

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
                Restart();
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
    Stop();
}

void BackgroundTagger::Stop()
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

QString BackgroundTagger::ProgressText() const
{
    return m_job ? ProgressText(m_done, m_toDo) : QString();
}

QString BackgroundTagger::ProgressText(qsizetype done, qsizetype toDo)
{
    QLocale locale;
    // The C locale writes no thousands separators.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    return tr("Reading tags: %1 of %2")
        .arg(locale.toString(qlonglong(done)), locale.toString(qlonglong(toDo)));
}

void BackgroundTagger::VisibleRowsChanged()
{
    if (!m_job)
        return;
    const std::pair<int, int> visible = m_visibleRows();
    std::lock_guard lock(m_job->mutex);
    m_job->priority = visible;
    ++m_job->priorityChanges;
}

void BackgroundTagger::Restart()
{
    Stop();
    auto job = std::make_shared<Job>();
    job->entries = m_model->Entries();
    for (qsizetype i = 0; i < job->entries.size(); ++i) {
        if (!job->entries.Looked(i))
            job->rows.push_back(i);
    }
    if (job->rows.empty())
        return;
    job->priority = m_visibleRows();
    m_job = job;
    m_toDo = qsizetype(job->rows.size());
    emit progressChanged();
    m_thread = std::thread([this, job] { Run(*job); });
}

void BackgroundTagger::Run(Job &job)
{
    const std::vector<qsizetype> &rows = job.rows;
    std::vector<char> done(rows.size(), 0);
    size_t cursor = 0;
    size_t first = 0, end = 0; // the rows in view still to look at, as places in rows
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
            this, [this] { TakeFound(); }, Qt::QueuedConnection);
    };
    while (!job.cancel) {
        if (job.priorityChanges != seen) {
            std::lock_guard lock(job.mutex);
            seen = job.priorityChanges;
            first = size_t(std::lower_bound(rows.begin(), rows.end(), job.priority.first) -
                           rows.begin());
            end = size_t(std::upper_bound(rows.begin(), rows.end(), job.priority.second) -
                         rows.begin());
        }
        while (first < end && done[first])
            ++first;
        size_t next = first;
        if (first >= end) {
            while (cursor < rows.size() && done[cursor])
                ++cursor;
            if (cursor == rows.size())
                break;
            next = cursor;
        }
        done[next] = 1;
        const qsizetype row = rows[next];
        Found found{row,
                    m_reader(job.entries.Folder(row) + PathSeparator + job.entries.FileName(row))};
        {
            std::lock_guard lock(job.mutex);
            job.found.push_back(std::move(found));
        }
        handOver(false);
    }
    job.finished = true;
    handOver(true);
}

void BackgroundTagger::TakeFound()
{
    if (!m_job)
        return;
    Job &job = *m_job;
    job.posted = false;
    std::vector<Found> found;
    {
        std::lock_guard lock(job.mutex);
        found.swap(job.found);
    }
    if (job.cancel)
        return; // the rows changed: a new job comes
    std::vector<std::pair<qsizetype, TagReader::FileTags>> tags;
    tags.reserve(found.size());
    for (Found &f : found)
        tags.emplace_back(f.row, std::move(f.tags));
    m_model->SetFileTags(tags);
    m_done += qsizetype(found.size());
    if (job.finished && m_done >= m_toDo) {
        Stop();
        return;
    }
    emit progressChanged();
}
