#pragma once

#include "playlist.h"
#include "tagreader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// One list's tag reading, done by the threads of the TagPool: they take rows from here, rows in
// view first, and leave what they find here for the owner to take, in batches, on its own
// thread. The owner may go at any time (after Cancel): the job lives on while a thread holds
// it, and nothing of the owner's is touched.
class TagJob
{
public:
    struct Found
    {
        qsizetype row;
        TagReader::FileTags tags;
    };
    // Which rows need reading: those whose files were not looked at (the window, which also
    // wants to know whether a file with a list's tags is there), or those without tags (a
    // save).
    enum class Rows { NotLooked, TagsUnknown };

    // entries: a copy to take the names from. maxThreads: at most so many threads at once
    // (0: as many as the pool has). Walks no rows for the window (the threads tell the rows to
    // read as they take them), so that a list of millions is handed over at once.
    TagJob(PlayList entries, Rows rows, TagReader::Reader reader = {}, int maxThreads = 0);

    qsizetype toDo() const { return m_toDo; }
    // The rows first to last (first > last for none) are read before the others left.
    void setPriority(qsizetype first, qsizetype last);
    void cancel();
    bool cancelled() const { return m_cancel.load(std::memory_order_relaxed); }
    // Moves up to max of what was found into found (appended); gives true once every row has
    // been read and taken.
    bool take(std::vector<Found> &found, size_t max = SIZE_MAX);
    // Waits until the job ends, much is waiting to be taken, or timeout passes.
    void waitFor(std::chrono::milliseconds timeout);

    // For the pool. Whether a thread may start on the job now: false when it is at its
    // threads, when what waits to be taken is full, or when nothing is left to take (then
    // exhausted is set: the pool drops it).
    bool tryJoin(bool &exhausted);
    // On a thread that joined: reads rows until none is left, what waits is full or started
    // (the pool's count of jobs handed to it) changes, then leaves the job.
    void work(const std::atomic<unsigned> &started);

private:
    // Rows to read next into rows; none when none is left or what waits is full.
    void takeRows(std::vector<qsizetype> &rows);
    void deliver(std::vector<Found> &found, size_t asked);
    // Whether row wants reading, taken or not.
    bool needed(qsizetype row) const
    {
        return m_rows == Rows::NotLooked ? !m_entries.looked(row) : !m_entries.tagsKnown(row);
    }
    // Marks row taken, unless it was or needs no reading; true when it is taken now.
    bool tryTake(qsizetype row);
    bool exhausted() const { return cancelled() || m_left == 0; }
    bool full() const { return m_found.size() >= MaxWaiting; }

    // Found and not yet taken, at most.
    static constexpr size_t MaxWaiting = 32768;

    const PlayList m_entries;
    const Rows m_rows;
    const bool m_readsFiles; // with TagReader::read, which a stat that finds nothing may spare
    const TagReader::Reader m_reader;
    const int m_maxThreads;
    std::atomic<bool> m_cancel{false};
    qsizetype m_toDo = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::uint64_t> m_taken; // a bit a row: taken
    qsizetype m_left = 0;               // rows still to be taken
    qsizetype m_reading = 0;            // taken, not yet delivered
    qsizetype m_cursor = 0;             // rows before it are all taken
    qsizetype m_first = 0, m_last = -1; // the rows to take first
    int m_threads = 0;
    std::vector<Found> m_found;
};
