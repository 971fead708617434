#pragma once

#include "playlist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <array>
#include <utility>
#include <vector>

// Appends many entries to a play list fast: the folders of a few entries at a time are looked
// up together, each lookup's memory asked for ahead of it, since in a list whose neighbours
// have different folders every lookup would otherwise wait for memory on its own. The list
// holds the entries once flush() has run, at the latest when the appender goes.
class PlayListAppender
{
public:
    explicit PlayListAppender(PlayList &list) : m_list(list) {}
    ~PlayListAppender() { flush(); }
    PlayListAppender(const PlayListAppender &) = delete;
    PlayListAppender &operator=(const PlayListAppender &) = delete;

    // As PlayList::appendUtf8.
    void appendUtf8(QByteArrayView fileName, QByteArrayView folder);
    void append(QStringView fileName, QStringView folder);
    // For the entry appended last.
    void setInfo(const EntryInfo &info);
    // Metadata that the list gave for the entry appended last (kept, winning over the file's
    // tags), when it has any: its bytes are copied into the list at once.
    void setListMetadata(const EntryMetadataUtf8 &metadata);
    void flush();
    // The list with every entry appended so far, for changes that a reader makes once it has
    // read its whole list (entries that came out of order).
    PlayList &flushedList()
    {
        flush();
        return m_list;
    }

private:
    static constexpr int BatchSize = 32;

    struct Pending
    {
        PlayList::Text name;
        qsizetype folderAt = 0; // in m_folders
        qsizetype folderLength = 0;
        bool sameFolder = false; // the folder of the entry before
        size_t hash = 0;
    };

    PlayList &m_list;
    std::array<Pending, BatchSize> m_pending;
    int m_count = 0;
    QByteArray m_folders; // the folders of the pending entries
    // Where the folder of the last pending entry that had a folder of its own is in
    // m_folders; -1 when none has in this batch.
    qsizetype m_previousAt = -1;
    qsizetype m_previousLength = 0;
    QByteArray m_nameBuffer, m_folderBuffer;              // encoding room for append
    std::vector<std::pair<qsizetype, EntryInfo>> m_infos; // of the pending entries, by index
    std::vector<std::pair<qsizetype, PlayList::MetadataRecord>> m_listMetadata; // likewise
};
