#include "backgroundtagger.h"

#include "playlistmodel.h"
#include "tagpool.h"

#include <QElapsedTimer>
#include <QLocale>

#include <chrono>
#include <vector>

namespace {

// The window takes what was found this often: each hand-over repaints.
constexpr std::chrono::milliseconds HandOverInterval(25);
// A hand-over takes found tags in steps of this many, until its time is up, so that the
// window's event stays short however fast the pool reads.
constexpr size_t HandOverStep = 1024;
constexpr qint64 HandOverMs = 8;

} // namespace

BackgroundTagger::BackgroundTagger(PlayListModel *model,
                                   std::function<std::pair<int, int>()> visibleRows,
                                   QObject *parent, TagReader::Reader reader, int maxThreads)
    : QObject(parent), m_model(model), m_visibleRows(std::move(visibleRows)),
      m_reader(std::move(reader)), m_maxThreads(maxThreads)
{
    m_handOver.setInterval(HandOverInterval);
    connect(&m_handOver, &QTimer::timeout, this, &BackgroundTagger::takeFound);
    // The rows a running job works on are gone once the rows change: it stops at once, and
    // one new job starts after a burst of changes. It starts on a timer, after the events
    // posted meanwhile, so that the view paints the new rows before the pool's threads wake.
    m_restart.setSingleShot(true);
    m_restart.setInterval(0);
    connect(&m_restart, &QTimer::timeout, this, &BackgroundTagger::restart);
    const auto changed = [this] {
        if (m_job)
            m_job->cancel();
        if (!m_restart.isActive())
            m_restart.start();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

BackgroundTagger::~BackgroundTagger()
{
    if (m_job)
        m_job->cancel();
}

void BackgroundTagger::stop()
{
    m_handOver.stop();
    const bool wasRunning = m_job != nullptr;
    if (m_job)
        m_job->cancel();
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
    m_job->setPriority(visible.first, visible.second);
}

void BackgroundTagger::restart()
{
    stop();
    auto job = std::make_shared<TagJob>(m_model->entries(), TagJob::Rows::NotLooked, m_reader,
                                        m_maxThreads);
    if (job->toDo() == 0)
        return;
    const std::pair<int, int> visible = m_visibleRows();
    job->setPriority(visible.first, visible.second);
    m_job = job;
    m_toDo = job->toDo();
    emit progressChanged();
    TagPool::start(job);
    m_handOver.start();
}

void BackgroundTagger::takeFound()
{
    if (!m_job)
        return;
    const std::shared_ptr<TagJob> job = m_job;
    QElapsedTimer clock;
    clock.start();
    std::vector<TagJob::Found> found;
    std::vector<std::pair<qsizetype, TagReader::FileTags>> tags;
    bool finished = false;
    const qsizetype before = m_done;
    do {
        found.clear();
        finished = job->take(found, HandOverStep);
        if (found.empty())
            break;
        tags.clear();
        tags.reserve(found.size());
        for (TagJob::Found &f : found)
            tags.emplace_back(f.row, std::move(f.tags));
        m_model->setFileTags(tags);
        m_done += qsizetype(found.size());
    } while (!finished && clock.elapsed() < HandOverMs);
    if (finished) {
        stop();
        return;
    }
    if (m_done != before)
        emit progressChanged();
}
