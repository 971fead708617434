#pragma once

#include "playlistchannel.h"
#include "playlistreader.h"

#include <QObject>

#include <memory>
#include <optional>

class QEventLoop;

// Runs a reader's load on a worker thread of its own while the caller's thread goes on
// handling events, and hands the entries back there. The worker reads into a list of its own
// and reports through a proxy, so the window's list and boxes are touched on their thread only.
// A cancelled load is given up at once: a worker stuck on a read that never returns ends on its
// own, later, unseen.
class PlayListLoader : public QObject
{
    Q_OBJECT

public:
    explicit PlayListLoader(QObject *parent = nullptr);
    ~PlayListLoader() override;

    // Reads as reader.LoadPlayList does, with reader's catalogue and reporter; returns once the
    // load ends. Nothing when it was cancelled (or one is under way already): entries and
    // folder are then untouched.
    std::optional<PlayListReader::Result> load(PlayListReader &reader, const QString &path,
                                               const QString &defaultFolder, PlayList &entries,
                                               QString &folder, const PlayListChannel &channel);
    bool busy() const { return m_job != nullptr; }
    // Gives up the load under way, if any.
    void cancel();

    // The progress of the load under way: bytes read, of the file's size (0 when unknown).
    qint64 bytesRead() const;
    qint64 size() const;
    // Workers still reading, given up or not, in the whole program.
    static int runningWorkers();

signals:
    void busyChanged(bool busy);

private:
    struct Job;

    std::shared_ptr<Job> m_job;
    QEventLoop *m_loop = nullptr;
};
