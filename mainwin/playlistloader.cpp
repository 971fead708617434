#include "playlistloader.h"

#include "formatcatalogue.h"
#include "listpane.h"
#include "pathhelpers.h"
#include "reporterproxy.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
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
    Job(Reporter &target, FormatCatalogue &catalogue)
        : relay(new QObject), proxy(relay.get(), target, control.stop), reader(catalogue, proxy)
    {
        reader.SetControl(&control);
    }

    LoadControl control; // its stop flag also tells that the window gave the job up
    std::unique_ptr<QObject, DeleteLater> relay;
    ReporterProxy proxy;
    PlayListReader reader;

    QString path;
    QString defaultFolder;
    PlayListFormat format;
    PlayListChannel channel;
    // What the load gives.
    PlayList entries;
    QString folder;
    PlayListReader::Result result = PlayListReader::Result::Stopped;
    std::exception_ptr failure;
    bool done = false;
    QEventLoop *waiting = nullptr; // while the window waits; only touched on its thread
};

PlayListLoader::PlayListLoader(QObject *parent) : QObject(parent) {}

PlayListLoader::~PlayListLoader()
{
    cancel();
}

std::optional<PlayListReader::Result>
PlayListLoader::load(PlayListReader &reader, const QString &path, const QString &defaultFolder,
                     PlayList &entries, QString &folder, const PlayListChannel &channel)
{
    if (m_job)
        return std::nullopt;
    // The format is read here: the store belongs to this thread, and the prompt for a missing
    // format to this thread and before the load.
    const std::optional<QString> name =
        reader.Catalogue().FindFormatForPath(path, channel.formatName, FormatCatalogue::LoadPrompt);
    if (!name)
        return PlayListReader::Result::NoFormat;

    auto job = std::make_shared<Job>(reader.UsedReporter(), reader.Catalogue());
    job->path = path;
    job->defaultFolder = defaultFolder;
    job->format = reader.Catalogue().LoadFormat(*name);
    job->channel = channel;
    job->folder = folder;
    m_job = job;
    QEventLoop loop;
    m_loop = &loop;
    emit busyChanged(true);

    ++workersRunning;
    std::thread([job] {
        try {
            // The view measures the longest names when it takes the list: found while reading,
            // off the window's thread, and kept with the list.
            job->entries.LongestFileNames(0, -1, ListPane::MeasuredTexts);
            job->result = job->reader.LoadPlayList(job->path, job->format, job->defaultFolder,
                                                   job->entries, job->folder, job->channel);
            job->entries.LongestFileNames(0, job->entries.size() - 1, ListPane::MeasuredTexts);
        } catch (...) {
            job->failure = std::current_exception();
        }
        QObject *relay = job->relay.get();
        QMetaObject::invokeMethod(
            relay,
            [job] {
                job->done = true;
                if (job->waiting)
                    job->waiting->quit();
            },
            Qt::QueuedConnection);
        --workersRunning;
    }).detach();

    job->waiting = &loop;
    loop.exec();
    job->waiting = nullptr;
    m_loop = nullptr;
    const bool finished = job->done && !job->control.stop;
    if (m_job == job)
        m_job.reset();
    emit busyChanged(false);
    if (!finished)
        return std::nullopt;
    if (job->failure)
        std::rethrow_exception(job->failure);
    entries = std::move(job->entries);
    folder = job->folder;
    return job->result;
}

void PlayListLoader::cancel()
{
    if (!m_job)
        return;
    m_job->control.stop = true;
    m_job.reset();
    if (m_loop)
        m_loop->quit();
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
