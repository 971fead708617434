#pragma once

#include "tagjob.h"
#include "tagreader.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

class PlayListModel;

// Reads the tags of the play list's files on the tag pool, rows that are in view first, and
// hands what it finds to the model in batches. Whenever the rows change it starts over from a
// copy of the list (what was read travels with the entries, so only the rest is read again);
// it never waits for a reading: a job it leaves ends on the pool's threads by itself.
class BackgroundTagger : public QObject
{
    Q_OBJECT

public:
    // visibleRows gives the first and last row in view (first > last for none). The reader
    // runs on the pool's threads, on at most maxThreads of them at once (0: all).
    BackgroundTagger(PlayListModel *model, std::function<std::pair<int, int>()> visibleRows,
                     QObject *parent = nullptr, TagReader::Reader reader = {}, int maxThreads = 0);
    ~BackgroundTagger() override;

    // The rows in view changed: they go next.
    void visibleRowsChanged();
    // Nothing is read for the window after it; returns at once.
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
    void restart();
    void takeFound();

    PlayListModel *m_model;
    std::function<std::pair<int, int>()> m_visibleRows;
    TagReader::Reader m_reader;
    int m_maxThreads;
    std::shared_ptr<TagJob> m_job;
    QTimer m_handOver;
    QTimer m_restart;
    qsizetype m_done = 0;
    qsizetype m_toDo = 0;
};
