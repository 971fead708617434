#pragma once

#include "playlistchannel.h"
#include "playlistreader.h"

#include <QObject>

#include <memory>
#include <optional>

class FormatCatalogue;
class Reporter;

// Runs a load on a worker thread of its own while the caller's thread goes on handling events,
// and hands the entries back there. The worker reads into a list of its own and keeps its
// reports until the load ends, so the window's list and boxes are touched on their thread only.
// A cancelled load is given up at once: a worker stuck on a read that never returns ends on its
// own, later, unseen.
class PlayListLoader : public QObject
{
    Q_OBJECT

public:
    // What a load reads: the list at path, its entries against defaultFolder; folder is the
    // displayed folder that the list may name in its place.
    struct Request
    {
        QString path;
        QString defaultFolder;
        QString folder;
        PlayListChannel channel;
    };

    PlayListLoader(FormatCatalogue &catalogue, Reporter &reporter, QObject *parent = nullptr);
    ~PlayListLoader() override;

    // Starts reading as PlayListReader::LoadPlayList does; finished tells the end, before this
    // returns when no format fits. False, and nothing started, while a load is under way.
    bool start(const Request &request);
    bool busy() const { return m_job != nullptr; }
    // Gives up the load under way, if any: finished comes at once, with nothing.
    void cancel();

    // In a slot of finished with a result: the entries read (a failure of the worker is thrown
    // here), and the folder the list names, else the request's.
    PlayList takeEntries();
    QString folder() const { return m_folder; }

    // The progress of the load under way: bytes read, of the file's size (0 when unknown).
    qint64 bytesRead() const;
    qint64 size() const;
    // Workers still reading, given up or not, in the whole program.
    static int runningWorkers();

signals:
    void busyChanged(bool busy);
    // The load of request has ended, its reports made: nothing when it was cancelled (entries
    // and folder are then untouched), else how it ended.
    void finished(const PlayListLoader::Request &request,
                  std::optional<PlayListReader::Result> result);

private:
    struct Job;

    void end(const std::shared_ptr<Job> &job);

    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;
    std::shared_ptr<Job> m_job;
    // What the last load that ended gave, until taken.
    std::shared_ptr<Job> m_ended;
    QString m_folder;
};
