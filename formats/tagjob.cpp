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
std::optional<bool> ThereByBytes(QByteArrayView folder, QByteArrayView name, QByteArray &path)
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
bool FolderMissing(QByteArrayView folder, QByteArray &path)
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
                        const std::atomic<bool> *cancel) { return TagReader::Read(path, cancel); }),
      m_maxThreads(maxThreads)
{
    const qsizetype size = m_entries.size();
    if (rows == Rows::NotLooked) {
        m_toDo = m_entries.NotLookedCount();
    } else {
        for (qsizetype i = 0; i < size; ++i)
            m_toDo += Needed(i);
    }
    m_left = m_toDo;
    m_taken.resize((size_t(size) + 63) / 64);
}

void TagJob::SetPriority(qsizetype first, qsizetype last)
{
    std::lock_guard lock(m_mutex);
    m_first = std::max<qsizetype>(first, 0);
    m_last = std::min<qsizetype>(last, m_entries.size() - 1);
}

void TagJob::Cancel()
{
    {
        std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_changed.notify_all();
}

bool TagJob::Take(std::vector<Found> &found, size_t max)
{
    bool finished;
    bool madeRoom;
    {
        std::lock_guard lock(m_mutex);
        madeRoom = Full();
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
        madeRoom = madeRoom && !Full();
    }
    // The threads left the job while it was full: they may go on at once.
    if (madeRoom && !finished)
        TagPool::Wake();
    return finished;
}

void TagJob::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [this] {
        return Cancelled() || (m_left == 0 && m_reading == 0) || m_found.size() >= MaxWaiting / 2;
    });
}

bool TagJob::TryJoin(bool &exhausted)
{
    std::lock_guard lock(m_mutex);
    exhausted = Exhausted();
    if (exhausted || Full() || (m_maxThreads > 0 && m_threads >= m_maxThreads))
        return false;
    ++m_threads;
    return true;
}

bool TagJob::TryTake(qsizetype row)
{
    std::uint64_t &word = m_taken[size_t(row) / 64];
    const std::uint64_t bit = std::uint64_t(1) << (size_t(row) % 64);
    if ((word & bit) || !Needed(row))
        return false;
    word |= bit;
    return true;
}

void TagJob::TakeRows(std::vector<qsizetype> &rows)
{
    rows.clear();
    std::lock_guard lock(m_mutex);
    if (Exhausted() || Full())
        return;
    while (m_first <= m_last && rows.size() < PriorityBatch) {
        if (TryTake(m_first))
            rows.push_back(m_first);
        ++m_first;
    }
    if (rows.empty()) {
        const qsizetype size = m_entries.size();
        while (m_cursor < size && rows.size() < Batch) {
            if (TryTake(m_cursor))
                rows.push_back(m_cursor);
            ++m_cursor;
        }
    }
    m_left -= qsizetype(rows.size());
    m_reading += qsizetype(rows.size());
}

void TagJob::Deliver(std::vector<Found> &found, size_t asked)
{
    {
        std::lock_guard lock(m_mutex);
        m_reading -= qsizetype(asked);
        if (!Cancelled())
            m_found.insert(m_found.end(), std::make_move_iterator(found.begin()),
                           std::make_move_iterator(found.end()));
    }
    found.clear();
    m_changed.notify_all();
}

void TagJob::Work(const std::atomic<unsigned> &started)
{
    std::vector<qsizetype> rows;
    std::vector<Found> found;
    QByteArray pathBytes;
    MissingFolders missingFolders{};
    // Until a newer job comes, which may be a save the user waits for.
    for (const unsigned seen = started.load(); started.load() == seen;) {
        TakeRows(rows);
        if (rows.empty())
            break;
        for (const qsizetype row : rows) {
            if (Cancelled())
                break;
            const bool fromList = m_entries.FromList(row);
            if (m_readsFiles) {
                // Most files of a list being saved may be gone: those cost a stat and nothing
                // more, and the files of a folder that is gone not even that.
                const quint32 folderNumber = m_entries.FolderNumber(row);
                quint32 &missingFolder = missingFolders[folderNumber % missingFolders.size()];
                if (missingFolder == folderNumber) {
                    found.push_back({row, {{}, true}});
                    continue;
                }
                const QByteArrayView folder = m_entries.FolderUtf8(row);
                const std::optional<bool> there =
                    ThereByBytes(folder, m_entries.FileNameUtf8(row), pathBytes);
                if (there && !*there && FolderMissing(folder, pathBytes))
                    missingFolder = folderNumber;
                if (there && (!*there || fromList)) {
                    found.push_back({row, {{}, !*there}});
                    continue;
                }
            }
            const QString path = FullPathOf(m_entries.Folder(row), m_entries.FileName(row));
            // A list's tags win over the file's: only whether the file is there is new.
            found.push_back({row, fromList ? TagReader::Look(path) : m_reader(path, &m_cancel)});
        }
        Deliver(found, rows.size());
    }
    {
        std::lock_guard lock(m_mutex);
        --m_threads;
    }
}
