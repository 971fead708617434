/*
 * File names go into the list's storage at once, while the folders of up to BatchSize entries wait
 * here. A full batch or a flush() looks the folders up together and only then adds the records.
 * What is told about the last entry goes straight to the list when nothing is pending, else it
 * waits under the index that the entry will get. Those indices hold only while nobody else changes
 * the list's size, so outside changes go through flushedList().
 */
#include "playlistappender.h"

#include <cstring>

void PlayListAppender::appendUtf8(QByteArrayView fileName, QByteArrayView folder)
{
    Pending &pending = m_pending[size_t(m_count++)];
    pending.name = m_list.store(fileName);
    // The folder of the entry before: pending in this batch, else the list's last one.
    QByteArrayView previous;
    if (m_previousAt >= 0)
        previous = QByteArrayView(m_folders.constData() + m_previousAt, m_previousLength);
    else if (m_list.m_lastFolder != 0)
        previous = m_list.folderBytes(m_list.m_lastFolder);
    // With no entry before, previous is an empty view too, so the first entry of an empty list
    // needs the extra test or an empty folder would count as repeated.
    pending.sameFolder = (m_previousAt >= 0 || m_list.m_lastFolder != 0) && folder == previous;
    if (!pending.sameFolder) {
        // An offset, not a view: a later append may move the bytes of m_folders.
        pending.folderAt = m_folders.size();
        pending.folderLength = folder.size();
        m_folders.append(folder);
        m_previousAt = pending.folderAt;
        m_previousLength = pending.folderLength;
    }
    if (m_count == BatchSize)
        flush();
}

void PlayListAppender::append(QStringView fileName, QStringView folder)
{
    appendUtf8(PlayList::encoded(fileName, m_nameBuffer),
               PlayList::encoded(folder, m_folderBuffer));
}

// Needs an entry appended before it. With 100 entries in the list and 3 pending, the last one will
// be at 100 + 3 - 1 = 102.
void PlayListAppender::setInfo(const EntryInfo &info)
{
    // The entry may have gone to the list already, with the batch that it filled.
    if (m_count == 0)
        m_list.setInfo(m_list.size() - 1, info);
    else
        m_infos.emplace_back(m_list.size() + m_count - 1, info);
}

void PlayListAppender::setListMetadata(const EntryMetadataUtf8 &metadata)
{
    if (metadata.isEmpty())
        return;
    const PlayList::MetadataRecord record = m_list.storeMetadata(metadata);
    if (m_count == 0)
        m_list.putListMetadata(m_list.size() - 1, record);
    else
        m_listMetadata.emplace_back(m_list.size() + m_count - 1, record);
}

void PlayListAppender::flush()
{
    if (m_count == 0)
        return;
    const auto folderOf = [this](const Pending &pending) {
        return QByteArrayView(m_folders.constData() + pending.folderAt, pending.folderLength);
    };
    // Comes before mask is taken, which fits only the table's size at that moment.
    m_list.reserveFolders(size_t(m_count));
    const std::vector<PlayList::FolderSlot> &table = m_list.m_folderTable;
    const size_t mask = table.size() - 1;
    // Ask for each lookup's slot, then for the text that the slot names, then look up.
    for (int i = 0; i < m_count; ++i) {
        Pending &pending = m_pending[size_t(i)];
        if (!pending.sameFolder) {
            pending.hash = PlayList::hashOf(folderOf(pending));
            __builtin_prefetch(&table[pending.hash & mask]);
        }
    }
    for (int i = 0; i < m_count; ++i) {
        const Pending &pending = m_pending[size_t(i)];
        if (pending.sameFolder)
            continue;
        const PlayList::FolderSlot &slot = table[pending.hash & mask];
        // A slot holds an offset into m_folderBytes plus one, so that 0 can mean an empty slot.
        if (slot.folder != 0)
            __builtin_prefetch(m_list.m_folderBytes.constData() + slot.folder - 1);
    }
    for (int i = 0; i < m_count; ++i) {
        const Pending &pending = m_pending[size_t(i)];
        // Records must go in order: sameFolder refers to the entry just before, whose folder
        // m_lastFolder has to name by now.
        const quint32 folder = pending.sameFolder
                                   ? m_list.m_lastFolder
                                   : m_list.internFolder(folderOf(pending), pending.hash);
        m_list.m_records.push_back({pending.name, folder});
        m_list.noteAppended(m_list.size() - 1);
    }
    m_count = 0;
    m_folders.resize(0);
    m_previousAt = -1;
    // Only after the loop above do the noted indices name records that exist.
    for (const auto &[index, record] : m_listMetadata)
        m_list.putListMetadata(index, record);
    m_listMetadata.clear();
    for (const auto &[index, info] : m_infos)
        m_list.setInfo(index, info);
    m_infos.clear();
}
