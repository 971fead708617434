#include "playlistloader.h"

#include "formatcatalogue.h"
#include "listpane.h"
#include "reportqueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

namespace {

std::atomic<int> workersRunning{0};

// The relay lives on the window's thread; the last owner of a job may be the worker.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        // The job's last owner may be a worker's event that the program drops as it ends, under
        // the lock that posting takes: the relay then goes at once, as nothing can post to it.
        if (QCoreApplication::closingDown() && object->thread() == QThread::currentThread())
            delete object;
        else
            object->deleteLater();
    }
};

} // namespace

struct PlayListLoader::Job
{
    explicit Job(FormatCatalogue &catalogue) : relay(new QObject), reader(catalogue, reports)
    {
        reader.setControl(&control);
    }

    LoadControl control; // its stop flag also tells that the window gave the job up
    std::unique_ptr<QObject, DeleteLater> relay;
    ReportQueue reports;
    PlayListReader reader;
    QPointer<PlayListLoader> owner; // only touched on the owner's thread

    Request request;
    PlayListFormat format;
    // What the load gives.
    PlayList entries;
    QString folder;
    PlayListReader::Result result = PlayListReader::Result::Stopped;
    std::exception_ptr failure;
};

PlayListLoader::PlayListLoader(FormatCatalogue &catalogue, Reporter &reporter, QObject *parent)
    : QObject(parent), m_catalogue(catalogue), m_reporter(reporter)
{}

PlayListLoader::~PlayListLoader()
{
    // No signal: whoever listens may be half gone.
    if (m_job)
        m_job->control.stop = true;
}

bool PlayListLoader::start(const Request &request)
{
    if (m_job)
        return false;
    m_ended.reset();
    // The format is read here: the store belongs to this thread, and the prompt for a missing
    // format to this thread and before the load.
    const std::optional<QString> name = m_catalogue.findFormatForPath(
        request.path, request.channel.formatName, FormatCatalogue::LoadPrompt);
    if (!name) {
        m_folder = request.folder;
        emit finished(request, PlayListReader::Result::NoFormat);
        return true;
    }

    auto job = std::make_shared<Job>(m_catalogue);
    job->request = request;
    job->format = m_catalogue.LoadFormat(*name);
    job->folder = request.folder;
    job->owner = this;
    m_job = job;
    emit busyChanged(true);

    ++workersRunning;
    std::thread([job] {
        try {
            // The view measures the longest names when it takes the list: found while reading,
            // off the window's thread, and kept with the list.
            job->entries.longestFileNames(0, -1, ListPane::MeasuredTexts);
            job->result =
                job->reader.LoadPlayList(job->request.path, job->format, job->request.defaultFolder,
                                         job->entries, job->folder, job->request.channel);
            job->entries.longestFileNames(0, job->entries.size() - 1, ListPane::MeasuredTexts);
        } catch (...) {
            job->failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            job->relay.get(),
            [job] {
                if (job->owner && job->owner->m_job == job)
                    job->owner->end(job);
            },
            Qt::QueuedConnection);
        --workersRunning;
    }).detach();
    return true;
}

void PlayListLoader::end(const std::shared_ptr<Job> &job)
{
    // The reports come while the load still counts as under way, as they would have during it;
    // a cancel from one of them drops the rest.
    while (m_job == job && job->reports.handOnNext(m_reporter)) {
    }
    if (m_job != job)
        return;
    m_job.reset();
    m_ended = job;
    m_folder = job->folder;
    emit busyChanged(false);
    emit finished(job->request, job->result);
    // Entries not taken are not kept.
    if (m_ended == job)
        m_ended.reset();
}

void PlayListLoader::cancel()
{
    if (!m_job)
        return;
    const std::shared_ptr<Job> job = std::move(m_job);
    m_job.reset();
    job->control.stop = true;
    emit busyChanged(false);
    emit finished(job->request, std::nullopt);
}

PlayList PlayListLoader::takeEntries()
{
    const std::shared_ptr<Job> job = std::move(m_ended);
    m_ended.reset();
    if (!job)
        return {};
    if (job->failure)
        std::rethrow_exception(job->failure);
    return std::move(job->entries);
}

qint64 PlayListLoader::bytesRead() const
{
    return m_job ? m_job->control.bytesRead.load() : 0;
}

qint64 PlayListLoader::size() const
{
    return m_job ? m_job->control.size.load() : 0;
}

int PlayListLoader::runningWorkers()
{
    return workersRunning;
}
