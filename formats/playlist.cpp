#include "playlist.h"

#include "utf8text.h"

#include <QHashFunctions>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

namespace {

// Blocks start small, so that a short list costs little, and double up to this size.
constexpr qsizetype FirstBlockSize = 4096;
constexpr qsizetype LargestBlockSize = 1 << 20;

} // namespace

PlayList::PlayList(std::initializer_list<PlayListEntry> entries)
{
    m_records.reserve(entries.size());
    for (const PlayListEntry &entry : entries)
        append(entry);
}

qsizetype PlayList::FileNameLength(qsizetype i) const
{
    // One unit for every character, two for those past U+FFFF: the bytes less the continuation
    // bytes (10xxxxxx), plus the leads of four-byte sequences (11110xxx). Eight bytes a step.
    constexpr quint64 Highs = 0x8080808080808080ULL;
    const QByteArrayView bytes = FileNameUtf8(i);
    const char *p = bytes.data();
    qsizetype length = bytes.size();
    qsizetype i8 = 0;
    for (; i8 + 8 <= bytes.size(); i8 += 8) {
        quint64 w;
        std::memcpy(&w, p + i8, sizeof w);
        if ((w & Highs) == 0)
            continue;
        const quint64 continuation = w & ~(w << 1) & Highs;
        const quint64 fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & ~(w << 4) & Highs;
        length += int(qPopulationCount(fourByteLead)) - int(qPopulationCount(continuation));
    }
    for (; i8 < bytes.size(); ++i8) {
        const uchar b = uchar(p[i8]);
        length += ((b & 0xF8) == 0xF0) - ((b & 0xC0) == 0x80);
    }
    return length;
}

std::vector<qsizetype> PlayList::LongestFileNames(qsizetype first, qsizetype last, int count) const
{
    const bool whole = first == 0 && last == size() - 1;
    std::vector<std::pair<qsizetype, qsizetype>> found;
    if (whole && m_longestCount == count) {
        found = m_longest;
    } else {
        found.reserve(size_t(std::max(count, 0)));
        for (qsizetype i = first; i <= last && count > 0; ++i) {
            // Most names need no counting: their bytes are fewer than the units of the shortest
            // name kept.
            if (qsizetype(found.size()) == count && m_records[i].name.length <= found.front().first)
                continue;
            ConsiderLongest(found, count, FileNameLength(i), i);
        }
        if (whole && count > 0) {
            m_longest = found;
            m_longestCount = count;
        }
    }
    std::vector<qsizetype> positions;
    positions.reserve(found.size());
    for (const auto &entry : found)
        positions.push_back(entry.second);
    return positions;
}

void PlayList::ConsiderLongest(std::vector<std::pair<qsizetype, qsizetype>> &longest, int count,
                               qsizetype length, qsizetype i)
{
    if (qsizetype(longest.size()) < count) {
        longest.emplace_back(length, i);
        std::push_heap(longest.begin(), longest.end(), std::greater<>());
    } else if (length > longest.front().first) {
        std::pop_heap(longest.begin(), longest.end(), std::greater<>());
        longest.back() = {length, i};
        std::push_heap(longest.begin(), longest.end(), std::greater<>());
    }
}

void PlayList::clear()
{
    // An answer kept for the empty list stays right as entries come.
    const int longestCount = m_longestCount;
    *this = PlayList();
    m_longestCount = longestCount;
}

QString PlayList::TextOf(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

size_t PlayList::HashOf(QByteArrayView utf8)
{
    return qHash(utf8, 0);
}

QByteArrayView PlayList::Encoded(QStringView text, QByteArray &buffer)
{
    if (buffer.size() < text.size() * 3)
        buffer.resize(text.size() * 3);
    return QByteArrayView(buffer.constData(), WriteUtf8(buffer.data(), text));
}

void PlayList::Append(QStringView fileName, QStringView folder)
{
    AppendUtf8(Encoded(fileName, m_nameBuffer), Encoded(folder, m_folderBuffer));
}

void PlayList::AppendUtf8(QByteArrayView fileName, QByteArrayView folder)
{
    const quint32 folderNumber = InternFolder(folder);
    m_records.push_back({Store(fileName), folderNumber});
    NoteAppended(size() - 1);
}

void PlayList::append(const PlayListEntry &entry)
{
    Append(entry.fileName, entry.folder);
    if (!entry.info.IsEmpty())
        SetInfo(size() - 1, entry.info);
}

EntryInfo PlayList::Info(qsizetype i) const
{
    EntryInfo info;
    if (const EntryMetadata *metadata = MetadataIfAny(i))
        info.metadata = *metadata;
    const quint8 flags = Flags(i);
    info.tagsKnown = flags & TagsKnownFlag;
    info.fromList = flags & FromListFlag;
    info.missing = flags & MissingFlag;
    info.looked = flags & LookedFlag;
    return info;
}

qsizetype PlayList::NotLookedCount() const
{
    const auto looked = std::count_if(m_flags.begin(), m_flags.end(),
                                      [](quint8 flags) { return flags & LookedFlag; });
    return size() - qsizetype(looked);
}

void PlayList::SetInfo(qsizetype i, const EntryInfo &info)
{
    const size_t at = size_t(i);
    if (!info.metadata.IsEmpty()) {
        if (at >= m_metadata.size())
            m_metadata.resize(at + 1);
        // A new one each time: copies of the list share the old.
        m_metadata[at] = std::make_shared<const EntryMetadata>(info.metadata);
    } else if (at < m_metadata.size()) {
        m_metadata[at].reset();
    }
    const quint8 flags =
        quint8((info.tagsKnown ? TagsKnownFlag : 0) | (info.fromList ? FromListFlag : 0) |
               (info.missing ? MissingFlag : 0) | (info.looked ? LookedFlag : 0));
    if (flags != 0 && at >= m_flags.size())
        m_flags.resize(at + 1);
    if (at < m_flags.size())
        m_flags[at] = flags;
}

void PlayList::SetFileTags(qsizetype i, const EntryMetadata &tags, bool missing)
{
    const quint8 flags = Flags(i);
    if (tags.IsEmpty() && ((flags & FromListFlag) || !MetadataIfAny(i))) {
        // No tags to keep or to drop (a file that is gone): only the flags change.
        const size_t at = size_t(i);
        if (at >= m_flags.size())
            m_flags.resize(at + 1);
        m_flags[at] = quint8((flags & FromListFlag) | TagsKnownFlag | LookedFlag |
                             (missing ? MissingFlag : 0));
        return;
    }
    EntryInfo info = Info(i);
    if (!info.fromList)
        info.metadata = tags;
    info.tagsKnown = true;
    info.missing = missing;
    info.looked = true;
    SetInfo(i, info);
}

void PlayList::Move(qsizetype to, qsizetype from)
{
    NamesChanged();
    m_records[size_t(to)] = m_records[size_t(from)];
    ChangeSides([to = size_t(to), from = size_t(from)](auto &side) {
        if (from < side.size())
            side[to] = side[from];
        else if (to < side.size())
            side[to] = {};
    });
}

void PlayList::Truncate(qsizetype count)
{
    NamesChanged();
    m_records.resize(size_t(count));
    ChangeSides([count = size_t(count)](auto &side) {
        if (side.size() > count)
            side.resize(count);
    });
}

void PlayList::Rotate(qsizetype first, qsizetype middle, qsizetype last)
{
    NamesChanged();
    std::rotate(m_records.begin() + first, m_records.begin() + middle, m_records.begin() + last);
    ChangeSides([&](auto &side) {
        if (size_t(first) >= side.size())
            return;
        side.resize(m_records.size());
        std::rotate(side.begin() + first, side.begin() + middle, side.begin() + last);
    });
}

void PlayList::Reorder(const std::vector<int> &order)
{
    NamesChanged();
    QList<Record> records;
    records.reserve(order.size());
    for (const int i : order)
        records.push_back(m_records.at(i));
    m_records.swap(records);
    ChangeSides([&](auto &side) {
        if (side.empty())
            return;
        std::remove_reference_t<decltype(side)> reordered(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            if (size_t(order[i]) < side.size())
                reordered[i] = side[size_t(order[i])];
        side.swap(reordered);
    });
}

void PlayList::AppendFrom(const PlayList &other, qsizetype first, qsizetype count)
{
    const size_t at = m_records.size();
    for (qsizetype i = first; i < first + count; ++i)
        AppendUtf8(other.FileNameUtf8(i), other.FolderUtf8(i));
    const auto copy = [&](auto &side, const auto &from) {
        const size_t end = std::min(from.size(), size_t(first + count));
        if (size_t(first) >= end)
            return;
        side.resize(at + (end - size_t(first)));
        std::copy(from.begin() + first, from.begin() + end, side.begin() + at);
    };
    copy(m_metadata, other.m_metadata);
    copy(m_flags, other.m_flags);
}

void PlayList::append(const PlayList &other)
{
    if (&other == this) {
        const PlayList copy = other;
        append(copy);
        return;
    }
    m_records.reserve(m_records.size() + other.m_records.size());
    AppendFrom(other, 0, other.size());
}

void PlayList::insert(qsizetype i, const PlayListEntry &entry)
{
    append(entry);
    NamesChanged();
    std::rotate(m_records.begin() + i, m_records.end() - 1, m_records.end());
    ChangeSides([&](auto &side) {
        if (size_t(i) >= side.size())
            return;
        side.resize(m_records.size());
        std::rotate(side.begin() + i, side.end() - 1, side.end());
    });
}

void PlayList::remove(qsizetype i, qsizetype count)
{
    NamesChanged();
    m_records.erase(m_records.begin() + i, m_records.begin() + i + count);
    ChangeSides([&](auto &side) {
        if (size_t(i) < side.size())
            side.erase(side.begin() + i, side.begin() + qMin(size_t(i + count), side.size()));
    });
}

void PlayList::reserve(qsizetype count, qsizetype bytesPerEntry)
{
    m_records.reserve(size_t(count));
    // One block for the names to come, up to the largest size.
    const qsizetype bytes = qMin((count - size()) * bytesPerEntry, LargestBlockSize);
    if (bytes > (m_blocks.empty() ? 0 : m_blocks.back().size() - m_lastUsed)) {
        m_blocks.emplace_back(bytes, Qt::Uninitialized);
        m_lastUsed = 0;
    }
}

void PlayList::swap(PlayList &other) noexcept
{
    m_blocks.swap(other.m_blocks);
    std::swap(m_lastUsed, other.m_lastUsed);
    m_records.swap(other.m_records);
    m_longest.swap(other.m_longest);
    std::swap(m_longestCount, other.m_longestCount);
    m_folderBytes.swap(other.m_folderBytes);
    std::swap(m_folderCount, other.m_folderCount);
    m_folderTable.swap(other.m_folderTable);
    std::swap(m_lastFolder, other.m_lastFolder);
    m_nameBuffer.swap(other.m_nameBuffer);
    m_folderBuffer.swap(other.m_folderBuffer);
    m_metadata.swap(other.m_metadata);
    m_flags.swap(other.m_flags);
}

bool PlayList::operator==(const PlayList &other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (FileNameUtf8(i) != other.FileNameUtf8(i) || FolderUtf8(i) != other.FolderUtf8(i))
            return false;
    }
    return true;
}

PlayList::Text PlayList::Store(QByteArrayView utf8)
{
    const qsizetype length = utf8.size();
    if (m_blocks.empty() || m_blocks.back().size() - m_lastUsed < length) {
        const qsizetype next =
            m_blocks.empty() ? FirstBlockSize : qMin(m_blocks.back().size() * 2, LargestBlockSize);
        m_blocks.emplace_back(qMax(next, length), Qt::Uninitialized);
        m_lastUsed = 0;
    }
    // A block shared with a copy of the list is copied here, before it is written to.
    QByteArray &block = m_blocks.back();
    if (length > 0)
        std::memcpy(block.data() + m_lastUsed, utf8.data(), size_t(length));
    const Text text{quint32(m_blocks.size() - 1), quint32(m_lastUsed), quint32(length)};
    m_lastUsed += length;
    return text;
}

quint32 PlayList::InternFolder(QByteArrayView utf8)
{
    // Entries mostly come in runs of one folder: the last one first.
    if (m_lastFolder != 0 && FolderBytes(m_lastFolder) == utf8)
        return m_lastFolder;
    ReserveFolders(1);
    return InternFolder(utf8, HashOf(utf8));
}

void PlayList::ReserveFolders(size_t count)
{
    // Filled up to three quarters: the slots are small and probed in a row, so a fuller table
    // costs few probes, and a list of mostly distinct folders half the table's memory.
    while ((m_folderCount + count) * 4 > m_folderTable.size() * 3)
        GrowFolderTable();
}

void PlayList::AppendFolderLength(QByteArray &bytes, quint32 length)
{
    if (length < 0x80) {
        bytes.append(char(length));
        return;
    }
    const quint32 high = length >> 7;
    const char four[4] = {char(high & 0xff), char(high >> 8 & 0xff), char(high >> 16 & 0xff),
                          char(0x80 | (length & 0x7f))};
    bytes.append(four, 4);
}

quint32 PlayList::InternFolder(QByteArrayView utf8, size_t hash)
{
    const size_t mask = m_folderTable.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        FolderSlot &entry = m_folderTable[slot];
        if (entry.folder == 0) {
            AppendFolderLength(m_folderBytes, quint32(utf8.size()));
            m_lastFolder = quint32(m_folderBytes.size());
            m_folderBytes.append(utf8);
            ++m_folderCount;
            entry = {quint32(hash), m_lastFolder};
            return m_lastFolder;
        }
        if (entry.hash == quint32(hash) && FolderBytes(entry.folder) == utf8) {
            m_lastFolder = entry.folder;
            return m_lastFolder;
        }
    }
}

void PlayList::GrowFolderTable()
{
    std::vector<FolderSlot> table(qMax<size_t>(64, m_folderTable.size() * 2));
    const size_t mask = table.size() - 1;
    for (const FolderSlot &entry : m_folderTable) {
        if (entry.folder == 0)
            continue;
        size_t slot = entry.hash & mask;
        while (table[slot].folder != 0)
            slot = (slot + 1) & mask;
        table[slot] = entry;
    }
    m_folderTable.swap(table);
}
