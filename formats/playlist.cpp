/*
 * Packs the texts of a list as UTF-8 and refers to them by number, not by pointer: a record holds
 * block, offset and length for its name and an offset for its folder. Appending interns the
 * folder, copies the name into the last block and pushes a record. Tags and flags lie in two side
 * tables indexed like the records, which may end earlier; code that moves or drops records must do
 * the same to both through changeSides. It must also call namesChanged, because the kept answer of
 * longestFileNames holds positions. Removed or replaced texts leave their bytes in the blocks.
 */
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
// Bounds the doubling only: storeRoom still makes a larger block for a single text that needs one.
constexpr qsizetype LargestBlockSize = 1 << 20;

} // namespace

PlayList::PlayList(std::initializer_list<PlayListEntry> entries)
{
    m_records.reserve(entries.size());
    for (const PlayListEntry &entry : entries)
        append(entry);
}

// For example "a€😀" is 1 + 3 + 4 = 8 bytes, of which 0 + 2 + 3 = 5 are continuation bytes and one
// is a four-byte lead: 8 - 5 + 1 = 4 units.
qsizetype PlayList::fileNameLength(qsizetype i) const
{
    // One unit for every character, two for those past U+FFFF: the bytes less the continuation
    // bytes (10xxxxxx), plus the leads of four-byte sequences (11110xxx). Eight bytes a step.
    constexpr quint64 Highs = 0x8080808080808080ULL;
    const QByteArrayView bytes = fileNameUtf8(i);
    const char *p = bytes.data();
    qsizetype length = bytes.size();
    qsizetype i8 = 0;
    for (; i8 + 8 <= bytes.size(); i8 += 8) {
        quint64 w;
        std::memcpy(&w, p + i8, sizeof w);
        if ((w & Highs) == 0)
            continue;
        // Each shift brings a lower bit of a byte up to that byte's top bit, and Highs drops the
        // rest, so neighbouring bytes do not disturb each other and the machine's byte order does
        // not matter. Here: bit 7 set and bit 6 clear.
        const quint64 continuation = w & ~(w << 1) & Highs;
        const quint64 fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & ~(w << 4) & Highs;
        // The counts are unsigned; without the casts a negative difference, such as 1 - 5, would
        // wrap to a huge number.
        length += int(qPopulationCount(fourByteLead)) - int(qPopulationCount(continuation));
    }
    for (; i8 < bytes.size(); ++i8) {
        const uchar b = uchar(p[i8]);
        length += ((b & 0xF8) == 0xF0) - ((b & 0xC0) == 0x80);
    }
    return length;
}

std::vector<qsizetype> PlayList::longestFileNames(qsizetype first, qsizetype last, int count) const
{
    // For an empty list the whole range is 0 to -1, so a question asked before anything is
    // appended counts as whole and keeps an empty heap, which noteAppended then fills.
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
            considerLongest(found, count, fileNameLength(i), i);
        }
        // Only a positive count is kept, as 0 in m_longestCount stands for no answer. These
        // members are mutable and written from a const method, so threads sharing one list object
        // must not call this at the same time.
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

// Keeps the count largest lengths seen, with the smallest at the front, where one comparison
// decides whether a name gets in. With count 2 and lengths 5, 9, 7 the heap holds 5 and 9, then 7
// beats 5 and replaces it. A length equal to the front is not taken. The count must be above 0, or
// front() would be read from an empty vector.
void PlayList::considerLongest(std::vector<std::pair<qsizetype, qsizetype>> &longest, int count,
                               qsizetype length, qsizetype i)
{
    if (qsizetype(longest.size()) < count) {
        longest.emplace_back(length, i);
        std::push_heap(longest.begin(), longest.end(), std::greater<>());
    } else if (length > longest.front().first) {
        // pop_heap moves the smallest pair to the back, where it is overwritten before push_heap
        // restores the order.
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
    // The assignment has emptied m_longest, so the count put back belongs to a heap with nothing
    // in it yet.
    m_longestCount = longestCount;
}

QString PlayList::textOf(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    // fromUtf8 drops a leading byte-order mark, so a text that begins with one goes through a
    // decoder told to keep it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

// The seed is fixed because the table keeps hashes from earlier calls: equal folders must hash
// alike for as long as it lives.
size_t PlayList::hashOf(QByteArrayView utf8)
{
    return qHash(utf8, 0);
}

// Three bytes a unit is the most UTF-8 needs: a character up to U+FFFF is one unit and at most
// three bytes, a surrogate pair two units and four bytes. The view points into buffer and lasts
// only until the buffer is used again.
QByteArrayView PlayList::encoded(QStringView text, QByteArray &buffer)
{
    if (buffer.size() < text.size() * 3)
        buffer.resize(text.size() * 3);
    return QByteArrayView(buffer.constData(), writeUtf8(buffer.data(), text));
}

void PlayList::append(QStringView fileName, QStringView folder)
{
    // Both views are in use at once, hence a buffer for each.
    appendUtf8(encoded(fileName, m_nameBuffer), encoded(folder, m_folderBuffer));
}

// The side tables are left alone: a new entry past their end reads as having no metadata and no
// flags.
void PlayList::appendUtf8(QByteArrayView fileName, QByteArrayView folder)
{
    const quint32 folderNumber = internFolder(folder);
    m_records.push_back({store(fileName), folderNumber});
    // Comes after the push, since it reads the new record.
    noteAppended(size() - 1);
}

void PlayList::append(const PlayListEntry &entry)
{
    append(entry.fileName, entry.folder);
    if (!entry.info.isEmpty())
        setInfo(size() - 1, entry.info);
}

namespace {

// The metadata's text lengths: seven bits a byte, low bits first, the high bit on all but the
// last byte.
char *writeLength(char *to, quint32 length)
{
    // 300 is written as 0xAC 0x02: its low seven bits, 0x2C, with the high bit set, then 300 >> 7
    // = 2.
    while (length >= 0x80) {
        *to++ = char(0x80 | (length & 0x7f));
        length >>= 7;
    }
    *to++ = char(length);
    return to;
}

// Leaves from just past the length. Only a byte below 0x80 ends the loop, so from must stand at a
// length that writeLength wrote.
quint32 readLength(const char *&from)
{
    quint32 length = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = uchar(*from++);
        length |= quint32(b & 0x7f) << shift;
        if (b < 0x80)
            return length;
    }
}

// Must agree with writeLength, as storeMetadata sizes its room by it: 127 takes one byte, 128 two,
// 16384 three.
constexpr qsizetype lengthBytes(qsizetype length)
{
    qsizetype bytes = 1;
    for (; length >= 0x80; length >>= 7)
        ++bytes;
    return bytes;
}

} // namespace

EntryMetadataUtf8 PlayList::metadataUtf8(qsizetype i) const
{
    EntryMetadataUtf8 metadata;
    if (!hasMetadata(i))
        return metadata;
    const MetadataRecord &record = m_metadata.at(i);
    const char *at = m_blocks[record.block].constData() + record.offset;
    // Read in the order storeMetadata writes them; after the third, at stands at the title's first
    // byte.
    const quint32 title = readLength(at);
    const quint32 artist = readLength(at);
    const quint32 album = readLength(at);
    metadata.title = QByteArrayView(at, title);
    metadata.artist = QByteArrayView(at + title, artist);
    metadata.album = QByteArrayView(at + title + artist, album);
    metadata.seconds = record.seconds;
    return metadata;
}

std::optional<EntryMetadata> PlayList::metadataIfAny(qsizetype i) const
{
    if (!hasMetadata(i))
        return std::nullopt;
    const EntryMetadataUtf8 bytes = metadataUtf8(i);
    return EntryMetadata{textOf(bytes.title), textOf(bytes.artist), textOf(bytes.album),
                         bytes.seconds};
}

// The size is added up first because the lengths and texts must lie in one run of one block. Texts
// of 5, 0 and 200 bytes take (1 + 5) + (1 + 0) + (2 + 200) = 209. Three empty texts still take
// three bytes, so storeRoom does not return null here.
PlayList::MetadataRecord PlayList::storeMetadata(const EntryMetadataUtf8 &metadata)
{
    const QByteArrayView texts[3] = {metadata.title, metadata.artist, metadata.album};
    qsizetype length = 0;
    for (const QByteArrayView text : texts)
        length += lengthBytes(text.size()) + text.size();
    Text where;
    char *to = storeRoom(length, where);
    for (const QByteArrayView text : texts)
        to = writeLength(to, quint32(text.size()));
    for (const QByteArrayView text : texts) {
        // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
        if (!text.isEmpty())
            std::memcpy(to, text.data(), size_t(text.size()));
        to += text.size();
    }
    return {where.block, where.offset, qint32(metadata.seconds)};
}

PlayList::MetadataRecord PlayList::storeMetadata(const EntryMetadata &metadata)
{
    // The three views must all last until the call below has copied them, so the album needs a
    // third buffer beside the two members.
    QByteArray album;
    const QByteArrayView titleUtf8 = encoded(metadata.title, m_nameBuffer);
    const QByteArrayView artistUtf8 = encoded(metadata.artist, m_folderBuffer);
    const QByteArrayView albumUtf8 = encoded(metadata.album, album);
    return storeMetadata({titleUtf8, artistUtf8, albumUtf8, metadata.seconds});
}

void PlayList::putMetadata(qsizetype i, const MetadataRecord &record)
{
    if (i < m_metadata.size()) {
        m_metadata[i] = record;
        return;
    }
    // Entries between the old end and i get default records, which hasMetadata takes as none.
    m_metadata.resize(i);
    m_metadata.push_back(record);
}

void PlayList::putListMetadata(qsizetype i, const MetadataRecord &record)
{
    putMetadata(i, record);
    const size_t at = size_t(i);
    if (at >= m_flags.size())
        m_flags.resize(at + 1);
    // Assigned, not added: a missing or looked state noted earlier for this entry is dropped.
    m_flags[at] = TagsKnownFlag | FromListFlag;
}

EntryInfo PlayList::info(qsizetype i) const
{
    EntryInfo info;
    if (std::optional<EntryMetadata> metadata = metadataIfAny(i))
        info.metadata = std::move(*metadata);
    const quint8 flags = this->flags(i);
    info.tagsKnown = flags & TagsKnownFlag;
    info.fromList = flags & FromListFlag;
    info.missing = flags & MissingFlag;
    info.looked = flags & LookedFlag;
    return info;
}

// Subtracts from size(), not from the length of m_flags, because entries past the end of that
// table have not been looked at either: with 10 entries, 4 flags and 3 of them looked, the answer
// is 7.
qsizetype PlayList::notLookedCount() const
{
    const auto looked = std::count_if(m_flags.begin(), m_flags.end(),
                                      [](quint8 flags) { return flags & LookedFlag; });
    return size() - qsizetype(looked);
}

void PlayList::setInfo(qsizetype i, const EntryInfo &info)
{
    const size_t at = size_t(i);
    // New texts each time: copies of the list keep the old ones in the blocks they share.
    if (!info.metadata.isEmpty())
        putMetadata(i, storeMetadata(info.metadata));
    else if (i < m_metadata.size())
        m_metadata[i] = MetadataRecord();
    const quint8 flags =
        quint8((info.tagsKnown ? TagsKnownFlag : 0) | (info.fromList ? FromListFlag : 0) |
               (info.missing ? MissingFlag : 0) | (info.looked ? LookedFlag : 0));
    // Flags of 0 past the end need no room, as they read as 0 already; within the table they must
    // still be written, to clear old ones.
    if (flags != 0 && at >= m_flags.size())
        m_flags.resize(at + 1);
    if (at < m_flags.size())
        m_flags[at] = flags;
}

void PlayList::setFileTags(qsizetype i, const EntryMetadata &tags, bool missing)
{
    const quint8 flags = this->flags(i);
    if ((tags.isEmpty() && ((flags & FromListFlag) || !hasMetadata(i))) || (flags & FromListFlag)) {
        // Only the flags change: no tags to keep or to drop (a file that is gone), or the
        // list's own metadata, which wins.
        const size_t at = size_t(i);
        if (at >= m_flags.size())
            m_flags.resize(at + 1);
        m_flags[at] = quint8((flags & FromListFlag) | TagsKnownFlag | LookedFlag |
                             (missing ? MissingFlag : 0));
        return;
    }
    // Reached only for an entry whose metadata is not from a list, with new tags to store or old
    // ones to drop. In the second case hasMetadata(i) was true, so i lies inside m_metadata.
    if (!tags.isEmpty())
        putMetadata(i, storeMetadata(tags));
    else
        m_metadata[i] = MetadataRecord();
    const size_t at = size_t(i);
    if (at >= m_flags.size())
        m_flags.resize(at + 1);
    m_flags[at] = quint8(TagsKnownFlag | LookedFlag | (missing ? MissingFlag : 0));
}

void PlayList::move(qsizetype to, qsizetype from)
{
    namesChanged();
    m_records[size_t(to)] = m_records[size_t(from)];
    // When from lies past a side table's end it has nothing there, so to is reset; otherwise it
    // would keep what belonged to the entry it replaces.
    changeSides([to = size_t(to), from = size_t(from)](auto &side) {
        const size_t size = size_t(side.size());
        if (from < size)
            side[to] = side[from];
        else if (to < size)
            side[to] = {};
    });
}

void PlayList::truncate(qsizetype count)
{
    namesChanged();
    m_records.resize(size_t(count));
    changeSides([count = size_t(count)](auto &side) {
        // A table that already ends earlier is not lengthened.
        if (size_t(side.size()) > count)
            side.resize(count);
    });
}

void PlayList::rotate(qsizetype first, qsizetype middle, qsizetype last)
{
    namesChanged();
    std::rotate(m_records.begin() + first, m_records.begin() + middle, m_records.begin() + last);
    // A table ending at or before first has nothing in the range. Otherwise it is filled up to
    // full length, since a value may move past its old end: rotating 2, 4, 6 takes entry 2 to
    // place 4, even if the table had only 3 values.
    changeSides([&](auto &side) {
        if (size_t(first) >= size_t(side.size()))
            return;
        side.resize(m_records.size());
        std::rotate(side.begin() + first, side.begin() + middle, side.begin() + last);
    });
}

void PlayList::reorder(const std::vector<int> &order)
{
    namesChanged();
    QList<Record> records;
    records.reserve(order.size());
    for (const int i : order)
        records.push_back(m_records.at(i));
    m_records.swap(records);
    changeSides([&](auto &side) {
        if (side.empty())
            return;
        // Starts with default values, which stay for entries that the old table did not reach.
        std::remove_reference_t<decltype(side)> reordered(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            if (size_t(order[i]) < size_t(side.size()))
                reordered[i] = side[order[i]];
        side.swap(reordered);
    });
}

void PlayList::appendFrom(const PlayList &other, qsizetype first, qsizetype count)
{
    const qsizetype at = size();
    for (qsizetype i = first; i < first + count; ++i)
        appendUtf8(other.fileNameUtf8(i), other.folderUtf8(i));
    // The metadata's texts are in the other list's blocks: stored again here.
    for (qsizetype i = first; i < qMin(first + count, other.m_metadata.size()); ++i) {
        if (other.hasMetadata(i))
            putMetadata(at + (i - first), storeMetadata(other.metadataUtf8(i)));
    }
    const size_t end = std::min(other.m_flags.size(), size_t(first + count));
    if (size_t(first) < end) {
        // Fills the gap for this list's own entries without flags and stops where the other's
        // flags stop. With 5 entries here, first 1 and 4 flags in the other list, the size becomes
        // 5 + (4 - 1) = 8 and three flags go to places 5 to 7.
        m_flags.resize(size_t(at) + (end - size_t(first)));
        std::copy(other.m_flags.begin() + first, other.m_flags.begin() + qsizetype(end),
                  m_flags.begin() + at);
    }
}

void PlayList::append(const PlayList &other)
{
    if (&other == this) {
        // The copy stays as it is while this list grows, and costs little because it shares the
        // blocks.
        const PlayList copy = other;
        append(copy);
        return;
    }
    m_records.reserve(m_records.size() + other.m_records.size());
    appendFrom(other, 0, other.size());
}

// The entry is stored at the end like any other and then rotated into place, the later ones each
// moving up by one. The kept longest names are dropped after the append, since that shift makes
// their positions wrong.
void PlayList::insert(qsizetype i, const PlayListEntry &entry)
{
    append(entry);
    namesChanged();
    std::rotate(m_records.begin() + i, m_records.end() - 1, m_records.end());
    changeSides([&](auto &side) {
        if (size_t(i) >= size_t(side.size()))
            return;
        // Makes the table's last value the new entry's, a default one if it brought none, so that
        // the rotation moves the right value to i.
        side.resize(m_records.size());
        std::rotate(side.begin() + i, side.end() - 1, side.end());
    });
}

void PlayList::remove(qsizetype i, qsizetype count)
{
    namesChanged();
    m_records.erase(m_records.begin() + i, m_records.begin() + i + count);
    changeSides([&](auto &side) {
        const qsizetype size = qsizetype(side.size());
        // The table may end inside the removed range: with i 2, count 5 and 4 values, only values
        // 2 and 3 are erased.
        if (i < size)
            side.erase(side.begin() + i, side.begin() + qMin(i + count, size));
    });
}

void PlayList::reserve(qsizetype count, qsizetype bytesPerEntry)
{
    m_records.reserve(size_t(count));
    // One block for the names to come, up to the largest size.
    const qsizetype bytes = qMin((count - size()) * bytesPerEntry, LargestBlockSize);
    // Without a bytesPerEntry, or with count no more than size(), bytes is not above 0 and no
    // block is made. A new block leaves the rest of the former last one unused.
    if (bytes > (m_blocks.empty() ? 0 : m_blocks.back().size() - m_lastUsed)) {
        m_blocks.emplace_back(bytes, Qt::Uninitialized);
        m_lastUsed = 0;
    }
}

// Every data member has to be exchanged here, as records and slots mean something only with their
// own blocks and folder bytes.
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
        // Folders are compared by bytes because a folder's number depends on the order in which
        // its own list met them. Metadata and flags do not count.
        if (fileNameUtf8(i) != other.fileNameUtf8(i) || folderUtf8(i) != other.folderUtf8(i))
            return false;
    }
    return true;
}

char *PlayList::storeRoom(qsizetype length, Text &where)
{
    // Even an empty text needs a block to exist, because bytes() looks up the block of whatever it
    // is given. With 4000 of 4096 bytes used, a text of 200 opens a block of 8192 and starts at
    // offset 0.
    if (m_blocks.empty() || m_blocks.back().size() - m_lastUsed < length) {
        const qsizetype next =
            m_blocks.empty() ? FirstBlockSize : qMin(m_blocks.back().size() * 2, LargestBlockSize);
        m_blocks.emplace_back(qMax(next, length), Qt::Uninitialized);
        m_lastUsed = 0;
    }
    // A block shared with a copy of the list is copied here, before it is written to.
    QByteArray &block = m_blocks.back();
    where = {quint32(m_blocks.size() - 1), quint32(m_lastUsed), quint32(length)};
    // Null for an empty text, which store checks; data() is then not called, so a shared block is
    // not copied for nothing.
    char *room = length > 0 ? block.data() + m_lastUsed : nullptr;
    m_lastUsed += length;
    return room;
}

PlayList::Text PlayList::store(QByteArrayView utf8)
{
    Text text;
    char *room = storeRoom(utf8.size(), text);
    if (room)
        std::memcpy(room, utf8.data(), size_t(utf8.size()));
    return text;
}

quint32 PlayList::internFolder(QByteArrayView utf8)
{
    // Entries mostly come in runs of one folder: the last one first.
    if (m_lastFolder != 0 && folderBytes(m_lastFolder) == utf8)
        return m_lastFolder;
    // Must come before the lookup, which neither grows the table nor copes with one that has no
    // slots.
    reserveFolders(1);
    return internFolder(utf8, hashOf(utf8));
}

// From no slots the first folder brings 64, which hold 48 folders; the 49th gives 49 * 4 = 196 >
// 192 and doubles them. The lookup relies on the free slots to end its probing.
void PlayList::reserveFolders(size_t count)
{
    // Filled up to three quarters: the slots are small and probed in a row, so a fuller table
    // costs few probes, and a list of mostly distinct folders half the table's memory.
    while ((m_folderCount + count) * 4 > m_folderTable.size() * 3)
        growFolderTable();
}

void PlayList::appendFolderLength(QByteArray &bytes, quint32 length)
{
    if (length < 0x80) {
        bytes.append(char(length));
        return;
    }
    // A length of 300 becomes 2, 0, 0, 0xAC: the upper bits low byte first, then the low seven
    // bits with the mark, next to the text where folderBytes looks first.
    const quint32 high = length >> 7;
    const char four[4] = {char(high & 0xff), char(high >> 8 & 0xff), char(high >> 16 & 0xff),
                          char(0x80 | (length & 0x7f))};
    bytes.append(four, 4);
}

quint32 PlayList::internFolder(QByteArrayView utf8, size_t hash)
{
    // The mask works because growFolderTable keeps the slot count a power of two.
    const size_t mask = m_folderTable.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        FolderSlot &entry = m_folderTable[slot];
        if (entry.folder == 0) {
            appendFolderLength(m_folderBytes, quint32(utf8.size()));
            // Taken after the length is written, so it is where the text begins and at least 1,
            // leaving 0 free to mark an empty slot.
            m_lastFolder = quint32(m_folderBytes.size());
            m_folderBytes.append(utf8);
            ++m_folderCount;
            entry = {quint32(hash), m_lastFolder};
            return m_lastFolder;
        }
        // The hash spares most comparisons of bytes, but different folders can share one, so the
        // bytes decide.
        if (entry.hash == quint32(hash) && folderBytes(entry.folder) == utf8) {
            m_lastFolder = entry.folder;
            return m_lastFolder;
        }
    }
}

void PlayList::growFolderTable()
{
    std::vector<FolderSlot> table(qMax<size_t>(64, m_folderTable.size() * 2));
    const size_t mask = table.size() - 1;
    for (const FolderSlot &entry : m_folderTable) {
        if (entry.folder == 0)
            continue;
        // The kept low bits of the hash are enough to place a folder again without reading its
        // text, and as the folders are all distinct, the first free slot will do.
        size_t slot = entry.hash & mask;
        while (table[slot].folder != 0)
            slot = (slot + 1) & mask;
        table[slot] = entry;
    }
    m_folderTable.swap(table);
}
