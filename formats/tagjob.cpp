#include "tagjob.h"

#include "pathhelpers.h"
#include "tagpool.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <sys/stat.h>

namespace {

// Rows a thread takes at once: few of those in view, so that they spread over the threads and
// show soon; many of the rest, so that the threads seldom meet at the lock (a save's million
// missing files are a stat each, about a microsecond).
constexpr size_t PriorityBatch = 2;
constexpr size_t Batch = 512;

// Whether there is a file at the entry's path, looked at through the stored bytes without
// making a QString; nothing when the bytes are not UTF-8 (the name made of them differs).
std::optional<bool> thereByBytes(QByteArrayView folder, QByteArrayView name, QByteArray &path)
{
    if (!folder.isValidUtf8() || !name.isValidUtf8())
        return std::nullopt;
    path.resize(0);
    path.append(folder).append('/').append(name);
    // A name holding NUL names no file (the system would stop at the NUL).
    struct stat status;
    return !path.contains('\0') && ::stat(path.constData(), &status) == 0;
}

// Whether the folder of a file found missing is missing too, so that its other files are
// known missing without a stat each. The root, whose folder is empty, is always there.
bool folderMissing(QByteArrayView folder, QByteArray &path)
{
    if (folder.isEmpty())
        return false;
    path.resize(0);
    path.append(folder);
    struct stat status;
    return ::stat(path.constData(), &status) != 0;
}

// Folders found missing lately, by folder number (0: none), on one thread.
using MissingFolders = std::array<quint32, 1024>;

} // namespace

TagJob::TagJob(PlayList entries, Rows rows, TagReader::Reader reader, int maxThreads)
    : m_entries(std::move(entries)), m_rows(rows), m_readsFiles(!reader),
      m_reader(reader
                   ? std::move(reader)
                   : [](const QString &path,
                        const std::atomic<bool> *cancel) { return TagReader::read(path, cancel); }),
      m_maxThreads(maxThreads)
{
    const qsizetype size = m_entries.size();
    if (rows == Rows::NotLooked) {
        m_toDo = m_entries.notLookedCount();
    } else {
        for (qsizetype i = 0; i < size; ++i)
            m_toDo += needed(i);
    }
    m_left = m_toDo;
    m_taken.resize((size_t(size) + 63) / 64);
}

void TagJob::setPriority(qsizetype first, qsizetype last)
{
    std::lock_guard lock(m_mutex);
    m_first = std::max<qsizetype>(first, 0);
    m_last = std::min<qsizetype>(last, m_entries.size() - 1);
}

void TagJob::cancel()
{
    {
        std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_changed.notify_all();
}

bool TagJob::take(std::vector<Found> &found, size_t max)
{
    bool finished;
    bool madeRoom;
    {
        std::lock_guard lock(m_mutex);
        madeRoom = full();
        const size_t count = std::min(m_found.size(), max);
        if (found.empty() && count == m_found.size()) {
            // All of it: the buffers change hands, nothing is moved.
            found.swap(m_found);
            finished = m_left == 0 && m_reading == 0;
        } else {
            found.insert(found.end(), std::make_move_iterator(m_found.begin()),
                         std::make_move_iterator(m_found.begin() + ptrdiff_t(count)));
            m_found.erase(m_found.begin(), m_found.begin() + ptrdiff_t(count));
            finished = m_left == 0 && m_reading == 0 && m_found.empty();
        }
        madeRoom = madeRoom && !full();
    }
    // The threads left the job while it was full: they may go on at once.
    if (madeRoom && !finished)
        TagPool::wake();
    return finished;
}

void TagJob::waitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [this] {
        return cancelled() || (m_left == 0 && m_reading == 0) || m_found.size() >= MaxWaiting / 2;
    });
}

bool TagJob::tryJoin(bool &exhausted)
{
    std::lock_guard lock(m_mutex);
    exhausted = this->exhausted();
    if (exhausted || full() || (m_maxThreads > 0 && m_threads >= m_maxThreads))
        return false;
    ++m_threads;
    return true;
}

bool TagJob::tryTake(qsizetype row)
{
    std::uint64_t &word = m_taken[size_t(row) / 64];
    const std::uint64_t bit = std::uint64_t(1) << (size_t(row) % 64);
    if ((word & bit) || !needed(row))
        return false;
    word |= bit;
    return true;
}

void TagJob::takeRows(std::vector<qsizetype> &rows)
{
    rows.clear();
    std::lock_guard lock(m_mutex);
    if (exhausted() || full())
        return;
    while (m_first <= m_last && rows.size() < PriorityBatch) {
        if (tryTake(m_first))
            rows.push_back(m_first);
        ++m_first;
    }
    if (rows.empty()) {
        const qsizetype size = m_entries.size();
        while (m_cursor < size && rows.size() < Batch) {
            if (tryTake(m_cursor))
                rows.push_back(m_cursor);
            ++m_cursor;
        }
    }
    m_left -= qsizetype(rows.size());
    m_reading += qsizetype(rows.size());
}

void TagJob::deliver(std::vector<Found> &found, size_t asked)
{
    {
        std::lock_guard lock(m_mutex);
        m_reading -= qsizetype(asked);
        if (!cancelled())
            m_found.insert(m_found.end(), std::make_move_iterator(found.begin()),
                           std::make_move_iterator(found.end()));
    }
    found.clear();
    m_changed.notify_all();
}

void TagJob::work(const std::atomic<unsigned> &started)
{
    std::vector<qsizetype> rows;
    std::vector<Found> found;
    QByteArray pathBytes;
    MissingFolders missingFolders{};
    // Until a newer job comes, which may be a save the user waits for.
    for (const unsigned seen = started.load(); started.load() == seen;) {
        takeRows(rows);
        if (rows.empty())
            break;
        for (const qsizetype row : rows) {
            if (cancelled())
                break;
            const bool fromList = m_entries.fromList(row);
            if (m_readsFiles) {
                // Most files of a list being saved may be gone: those cost a stat and nothing
                // more, and the files of a folder that is gone not even that.
                const quint32 folderNumber = m_entries.folderNumber(row);
                quint32 &missingFolder = missingFolders[folderNumber % missingFolders.size()];
                if (missingFolder == folderNumber) {
                    found.push_back({row, {{}, true}});
                    continue;
                }
                const QByteArrayView folder = m_entries.folderUtf8(row);
                const std::optional<bool> there =
                    thereByBytes(folder, m_entries.fileNameUtf8(row), pathBytes);
                if (there && !*there && folderMissing(folder, pathBytes))
                    missingFolder = folderNumber;
                if (there && (!*there || fromList)) {
                    found.push_back({row, {{}, !*there}});
                    continue;
                }
            }
            const QString path = fullPathOf(m_entries.Folder(row), m_entries.fileName(row));
            // A list's tags win over the file's: only whether the file is there is new.
            found.push_back({row, fromList ? TagReader::look(path) : m_reader(path, &m_cancel)});
        }
        deliver(found, rows.size());
    }
    {
        std::lock_guard lock(m_mutex);
        --m_threads;
    }
}
