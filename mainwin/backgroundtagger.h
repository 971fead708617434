#pragma once

#include "playlist.h"
#include "tagreader.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class PlayListModel;

// Reads the tags of the play list's files on a thread of its own, rows that are in view first,
// and hands what it finds to the model. Whenever the rows change it starts over from a copy of
// the list (what was read travels with the entries, so only the rest is read again); it stops
// when it goes.
class BackgroundTagger : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<TagReader::FileTags(const QString &path)>;
    // visibleRows gives the first and last row in view (first > last for none). The reader runs
    // on the thread.
    BackgroundTagger(PlayListModel *model, std::function<std::pair<int, int>()> visibleRows,
                     QObject *parent = nullptr, Reader reader = TagReader::Read);
    ~BackgroundTagger() override;

    // The rows in view changed: they go next.
    void visibleRowsChanged();
    // Waits for the thread to end; nothing is read after it.
    void stop();
    bool isRunning() const { return m_job != nullptr; }
    // "" when idle.
    QString progressText() const;
    // "Reading tags: 3,120 of 100,000".
    static QString progressText(qsizetype done, qsizetype toDo);

signals:
    // progressText changed.
    void progressChanged();

private:
    struct Found
    {
        qsizetype row;
        TagReader::FileTags tags;
    };
    // What the thread and the window share.
    struct Job
    {
        PlayList entries; // a copy: the model's may change meanwhile
        std::atomic<bool> cancel{false};
        std::atomic<bool> posted{false}; // a hand-over is on its way to the window
        std::atomic<bool> finished{false};
        std::mutex mutex;
        std::vector<Found> found;
        std::pair<qsizetype, qsizetype> priority{0, -1};
        std::atomic<unsigned> priorityChanges{0};
    };

    void restart();
    void run(Job &job);
    void takeFound();

    PlayListModel *m_model;
    std::function<std::pair<int, int>()> m_visibleRows;
    Reader m_reader;
    std::shared_ptr<Job> m_job;
    std::thread m_thread;
    bool m_restartPending = false;
    qsizetype m_done = 0;
    qsizetype m_toDo = 0;
};
