#pragma once

#include "playlistentry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

// The play list, in order; position 0 here is entry number 1.
//
// A million entries must cost little more than the file they came from: names and folders are
// kept as UTF-8 in large blocks, one small record per entry, and each distinct folder once,
// whatever the order of the entries. A QString is made only when one is asked for. Copies share
// the blocks until one of them grows, and the records until one of them changes.
class PlayList
{
public:
    // Iterates entries as values, made as they are reached.
    // The names of the standard library's iterators, which its algorithms look up.
    class const_iterator // NOLINT(readability-identifier-naming)
    {
    public:
        // NOLINTBEGIN(readability-identifier-naming)
        using iterator_category = std::forward_iterator_tag;
        using value_type = PlayListEntry; // NOLINT(readability-identifier-naming)
        using difference_type = qsizetype;
        using pointer = void;
        using reference = PlayListEntry;
        // NOLINTEND(readability-identifier-naming)

        const_iterator(const PlayList *list, qsizetype i) : m_list(list), m_i(i) {}
        PlayListEntry operator*() const { return m_list->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_i == other.m_i; }
        bool operator!=(const const_iterator &other) const { return m_i != other.m_i; }

    private:
        const PlayList *m_list;
        qsizetype m_i;
    };
    using value_type = PlayListEntry; // NOLINT(readability-identifier-naming)

    PlayList() = default;
    PlayList(std::initializer_list<PlayListEntry> entries);

    qsizetype size() const { return qsizetype(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    // The entries that fit before the records grow.
    qsizetype capacity() const { return qsizetype(m_records.capacity()); }

    PlayListEntry at(qsizetype i) const { return {fileName(i), Folder(i), info(i)}; }
    PlayListEntry first() const { return at(0); }
    PlayListEntry last() const { return at(size() - 1); }
    PlayListEntry constFirst() const { return first(); }
    PlayListEntry constLast() const { return last(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    QString fileName(qsizetype i) const { return textOf(fileNameUtf8(i)); }
    QString Folder(qsizetype i) const { return textOf(folderUtf8(i)); }
    QByteArrayView fileNameUtf8(qsizetype i) const { return bytes(m_records[size_t(i)].name); }
    QByteArrayView folderUtf8(qsizetype i) const
    {
        return folderBytes(m_records[size_t(i)].folder);
    }
    // Tags, and whether the file was found. Kept beside the records, and only once an entry
    // has any: a list without them costs what it did, one with only the files' states a byte
    // an entry. The metadata's texts are UTF-8 in the blocks, as the names are.
    EntryInfo info(qsizetype i) const;
    bool hasMetadata(qsizetype i) const
    {
        return i < m_metadata.size() && m_metadata.at(i).block != NoMetadata;
    }
    // Nothing when the entry has none; made from the stored texts when asked.
    std::optional<EntryMetadata> metadataIfAny(qsizetype i) const;
    // The stored bytes, for those that copy them (empty texts and seconds -1 when none).
    EntryMetadataUtf8 metadataUtf8(qsizetype i) const;
    QByteArrayView titleUtf8(qsizetype i) const { return metadataUtf8(i).title; }
    QByteArrayView artistUtf8(qsizetype i) const { return metadataUtf8(i).artist; }
    QByteArrayView albumUtf8(qsizetype i) const { return metadataUtf8(i).album; }
    QString title(qsizetype i) const { return textOf(titleUtf8(i)); }
    QString artist(qsizetype i) const { return textOf(artistUtf8(i)); }
    QString album(qsizetype i) const { return textOf(albumUtf8(i)); }
    // -1 when unknown.
    int seconds(qsizetype i) const { return hasMetadata(i) ? m_metadata.at(i).seconds : -1; }
    bool tagsKnown(qsizetype i) const { return flags(i) & TagsKnownFlag; }
    bool isMissing(qsizetype i) const { return flags(i) & MissingFlag; }
    bool looked(qsizetype i) const { return flags(i) & LookedFlag; }
    bool fromList(qsizetype i) const { return flags(i) & FromListFlag; }
    // How many entries are not looked(): at once for a list none of whose files was looked at.
    qsizetype notLookedCount() const;
    void setInfo(qsizetype i, const EntryInfo &info);
    // Tags read from the file: taken unless the entry's metadata came from a list.
    void setFileTags(qsizetype i, const EntryMetadata &tags, bool missing);
    bool hasAnyInfo() const { return !m_metadata.isEmpty() || !m_flags.empty(); }

    // Entries of one folder have one number; different folders, different numbers.
    quint32 folderNumber(qsizetype i) const { return m_records[size_t(i)].folder; }
    // Asks for the memory of the entries a little after i, for a loop over the list in order
    // that reads their folders.
    void prefetchAfter(qsizetype i) const
    {
        constexpr qsizetype Ahead = 8;
        if (i + Ahead < size())
            __builtin_prefetch(m_folderBytes.constData() + m_records[size_t(i + Ahead)].folder - 1);
    }
    // The length of the file name in UTF-16 units, as fileName(i).size(), without making it.
    qsizetype fileNameLength(qsizetype i) const;
    // The positions of the count longest file names (by FileNameLength) from first to last, in
    // no order; of names of one length, any. For the whole list the answer is kept, and kept
    // right as entries are appended (also after clear()), until another change: asked once
    // before a list is read, it is at hand when the list has been read.
    std::vector<qsizetype> longestFileNames(qsizetype first, qsizetype last, int count) const;

    void append(const PlayListEntry &entry);
    void append(const PlayList &other);
    void append(QStringView fileName, QStringView folder);
    // Both UTF-8, or a path's bytes that are not (a file system's name, kept as it is; the
    // texts made of them show U+FFFD for those bytes).
    void appendUtf8(QByteArrayView fileName, QByteArrayView folder);
    void insert(qsizetype i, const PlayListEntry &entry);
    void remove(qsizetype i, qsizetype count = 1);
    // For removing many scattered rows in one pass: entry to takes entry from's place, and
    // Truncate drops everything from count on.
    void move(qsizetype to, qsizetype from);
    void truncate(qsizetype count);
    // The entries from middle to last before those from first to middle, as std::rotate.
    void rotate(qsizetype first, qsizetype middle, qsizetype last);
    // Entry order[i] to place i, for every i; order holds each position once.
    void reorder(const std::vector<int> &order);
    // Appends count entries of other from first on, with what is known about them.
    void appendFrom(const PlayList &other, qsizetype first, qsizetype count);
    // Room for count entries in all, those to come of about bytesPerEntry bytes each.
    void reserve(qsizetype count, qsizetype bytesPerEntry = 0);
    void clear();
    void swap(PlayList &other) noexcept;

    bool operator==(const PlayList &other) const;
    bool operator!=(const PlayList &other) const { return !(*this == other); }

private:
    friend class PlayListAppender;

    // A piece of text in the blocks.
    struct Text
    {
        quint32 block = 0;
        quint32 offset = 0;
        quint32 length = 0;
    };
    struct Record
    {
        Text name;
        quint32 folder; // where its folder's text begins in m_folderBytes
    };

    // An entry's metadata: its three texts' lengths and then the texts, at offset in block.
    static constexpr quint32 NoMetadata = ~quint32(0);
    struct MetadataRecord
    {
        quint32 block = NoMetadata;
        quint32 offset = 0;
        qint32 seconds = -1;
    };
    MetadataRecord storeMetadata(const EntryMetadataUtf8 &metadata);
    MetadataRecord storeMetadata(const EntryMetadata &metadata);
    void putMetadata(qsizetype i, const MetadataRecord &record);
    // Metadata that a list gave: it wins over the file's tags.
    void putListMetadata(qsizetype i, const MetadataRecord &record);
    // Room for length bytes at the end of the last block (a new one when it has too little);
    // where tells the place, as Store's result does.
    char *storeRoom(qsizetype length, Text &where);

    QByteArrayView bytes(const Text &text) const
    {
        return QByteArrayView(m_blocks[text.block].constData() + text.offset, text.length);
    }
    QByteArrayView folderBytes(quint32 folder) const
    {
        const auto *text = reinterpret_cast<const uchar *>(m_folderBytes.constData() + folder);
        const quint32 last = text[-1];
        if (last < 0x80)
            return QByteArrayView(text, last);
        const quint32 high = quint32(text[-4]) | quint32(text[-3]) << 8 | quint32(text[-2]) << 16;
        return QByteArrayView(text, high << 7 | (last & 0x7f));
    }
    // Writes the length that FolderBytes reads before a folder's text.
    static void appendFolderLength(QByteArray &bytes, quint32 length);
    // The text of stored bytes; a leading U+FEFF is text here, not a byte-order mark.
    static QString textOf(QByteArrayView utf8);
    Text store(QByteArrayView utf8);
    quint32 internFolder(QByteArrayView utf8);
    quint32 internFolder(QByteArrayView utf8, size_t hash);
    // Room in the folder table for count more folders.
    void reserveFolders(size_t count);
    void growFolderTable();
    static size_t hashOf(QByteArrayView utf8);
    static QByteArrayView encoded(QStringView text, QByteArray &buffer);

    std::vector<QByteArray> m_blocks; // each filled up to its size, the last up to m_lastUsed
    qsizetype m_lastUsed = 0;
    // Shared by copies until one of them changes: a copy made for work on another thread costs
    // nothing however long the list.
    QList<Record> m_records;
    // LongestFileNames for the whole list: a min-heap of (length, position), and its count (0:
    // none kept).
    mutable std::vector<std::pair<qsizetype, qsizetype>> m_longest;
    mutable int m_longestCount = 0;
    void namesChanged() { m_longestCount = 0; }
    // Keeps the answer right as entry i is appended: a name no longer in bytes than the
    // shortest of those kept is no longer in UTF-16 units either.
    void noteAppended(qsizetype i)
    {
        if (m_longestCount != 0 && (qsizetype(m_longest.size()) < m_longestCount ||
                                    m_records.at(i).name.length > m_longest.front().first))
            considerLongest(m_longest, m_longestCount, fileNameLength(i), i);
    }
    static void considerLongest(std::vector<std::pair<qsizetype, qsizetype>> &longest, int count,
                                qsizetype length, qsizetype i);
    // Each distinct folder once: its length, then its text. The folders lie together, apart
    // from the names, so that a lookup touches little memory; where a text begins is the
    // folder's number (never 0). The length is read backwards from the text: one byte below
    // 128, else four whose last has its high bit set, so that a list whose entries nearly all
    // have folders of their own stays small.
    QByteArray m_folderBytes;
    quint32 m_folderCount = 0;
    // Open addressing over the folders.
    struct FolderSlot
    {
        quint32 hash = 0;   // its low bits
        quint32 folder = 0; // 0 for an empty slot
    };
    std::vector<FolderSlot> m_folderTable;
    quint32 m_lastFolder = 0;                // the folder interned last, tried first; 0: none yet
    QByteArray m_nameBuffer, m_folderBuffer; // encoding room for append and for metadata
    enum : quint8 { TagsKnownFlag = 1, FromListFlag = 2, MissingFlag = 4, LookedFlag = 8 };
    quint8 flags(qsizetype i) const { return size_t(i) < m_flags.size() ? m_flags[size_t(i)] : 0; }
    // Applies a change of the records' order to both side tables.
    template <typename Change> void changeSides(const Change &change)
    {
        change(m_metadata);
        change(m_flags);
    }

    // By entry; shorter than m_records when the last entries have none, empty when none has.
    // Shared by copies as the records are.
    QList<MetadataRecord> m_metadata;
    std::vector<quint8> m_flags;
};
