#include "playlist.h"

#include "utf8text.h"

#include <QHashFunctions>
#include <QtAlgorithms>
#include <QStringDecoder>
#include <QStringEncoder>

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
}

void PlayList::append(const PlayListEntry &entry)
{
    Append(entry.fileName, entry.folder);
    if (!entry.info.IsEmpty())
        SetInfo(size() - 1, entry.info);
}

void PlayList::SetInfo(qsizetype i, const EntryInfo &info)
{
    if (info.IsEmpty()) {
        if (size_t(i) < m_info.size())
            m_info[size_t(i)].reset();
        return;
    }
    if (size_t(i) >= m_info.size())
        m_info.resize(size_t(i) + 1);
    // A new one each time: copies of the list share the old.
    m_info[size_t(i)] = std::make_shared<const EntryInfo>(info);
}

void PlayList::SetFileTags(qsizetype i, const EntryMetadata &tags, bool missing)
{
    EntryInfo info = Info(i);
    if (!info.fromList)
        info.metadata = tags;
    info.tagsKnown = true;
    info.missing = missing;
    SetInfo(i, info);
}

void PlayList::Move(qsizetype to, qsizetype from)
{
    m_records[size_t(to)] = m_records[size_t(from)];
    if (size_t(from) < m_info.size())
        m_info[size_t(to)] = std::move(m_info[size_t(from)]);
    else if (size_t(to) < m_info.size())
        m_info[size_t(to)].reset();
}

void PlayList::Truncate(qsizetype count)
{
    m_records.resize(size_t(count));
    if (m_info.size() > size_t(count))
        m_info.resize(size_t(count));
}

void PlayList::Rotate(qsizetype first, qsizetype middle, qsizetype last)
{
    std::rotate(m_records.begin() + first, m_records.begin() + middle, m_records.begin() + last);
    if (size_t(first) < m_info.size()) {
        m_info.resize(m_records.size());
        std::rotate(m_info.begin() + first, m_info.begin() + middle, m_info.begin() + last);
    }
}

void PlayList::Reorder(const std::vector<int> &order)
{
    std::vector<Record> records;
    records.reserve(order.size());
    for (const int i : order)
        records.push_back(m_records[size_t(i)]);
    m_records.swap(records);
    if (m_info.empty())
        return;
    std::vector<std::shared_ptr<const EntryInfo>> info(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        if (size_t(order[i]) < m_info.size())
            info[i] = m_info[size_t(order[i])];
    m_info.swap(info);
}

void PlayList::AppendFrom(const PlayList &other, qsizetype first, qsizetype count)
{
    for (qsizetype i = first; i < first + count; ++i) {
        AppendUtf8(other.FileNameUtf8(i), other.FolderUtf8(i));
        if (const auto &info =
                size_t(i) < other.m_info.size() ? other.m_info[size_t(i)] : nullptr) {
            m_info.resize(m_records.size());
            m_info.back() = info;
        }
    }
}

void PlayList::append(const PlayList &other)
{
    if (&other == this) {
        const PlayList copy = other;
        append(copy);
        return;
    }
    const qsizetype first = size();
    m_records.reserve(m_records.size() + other.m_records.size());
    for (qsizetype i = 0; i < other.size(); ++i)
        AppendUtf8(other.FileNameUtf8(i), other.FolderUtf8(i));
    if (!other.m_info.empty()) {
        m_info.resize(size_t(first) + other.m_info.size());
        std::copy(other.m_info.begin(), other.m_info.end(), m_info.begin() + first);
    }
}

void PlayList::insert(qsizetype i, const PlayListEntry &entry)
{
    append(entry);
    std::rotate(m_records.begin() + i, m_records.end() - 1, m_records.end());
    if (size_t(i) < m_info.size()) {
        m_info.resize(m_records.size());
        std::rotate(m_info.begin() + i, m_info.end() - 1, m_info.end());
    }
}

void PlayList::remove(qsizetype i, qsizetype count)
{
    m_records.erase(m_records.begin() + i, m_records.begin() + i + count);
    if (size_t(i) < m_info.size())
        m_info.erase(m_info.begin() + i, m_info.begin() + qMin(size_t(i + count), m_info.size()));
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
    m_folderBytes.swap(other.m_folderBytes);
    std::swap(m_folderCount, other.m_folderCount);
    m_folderTable.swap(other.m_folderTable);
    std::swap(m_lastFolder, other.m_lastFolder);
    m_nameBuffer.swap(other.m_nameBuffer);
    m_folderBuffer.swap(other.m_folderBuffer);
    m_info.swap(other.m_info);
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
    while ((m_folderCount + count) * 2 > m_folderTable.size())
        GrowFolderTable();
}

quint32 PlayList::InternFolder(QByteArrayView utf8, size_t hash)
{
    const size_t mask = m_folderTable.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        FolderSlot &entry = m_folderTable[slot];
        if (entry.folder == 0) {
            const quint32 length = quint32(utf8.size());
            m_folderBytes.append(reinterpret_cast<const char *>(&length), 4);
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
