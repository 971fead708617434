/*
 * Works out what to change in a play list whose files have moved, without altering the list. For
 * each entry that is not a URL the constructor tries the folder map first, and only if no file is
 * there the search by name. The outcome goes into lists of changed, missing and ambiguous entries,
 * numbered from 1. A new play list is made from the changes by repointed(), which relies on their
 * being in entry order.
 */
#include "repairplan.h"

#include "foldermap.h"
#include "nameindex.h"
#include "pathhelpers.h"

#include <QFile>

#include <optional>
#include <sys/stat.h>

bool RepairPlan::fileIsThere(const QString &path)
{
    // A relative path would otherwise be looked up from the program's current folder.
    if (!path.startsWith(PathSeparator))
        return false;
    struct stat status;
    // stat follows links, so a broken link counts as not there.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool RepairPlan::isUrl(const QString &path)
{
    // "C:" may look like a scheme, so drive letters are ruled out. Two characters are enough for
    // that, and a "\" further on in a URL does not turn it into a Windows path.
    return hasUriScheme(path) && !FolderMap::isWindowsPath(path.left(2));
}

RepairPlan::RepairPlan(const PlayList &entries, const FolderMap &map, const NameIndex *index,
                       const MissingFileMatcher::TagSource &tags, const std::atomic<bool> *cancel)
{
    // Without an index there is no search, and entries whose file is not there go straight to
    // m_missing.
    std::optional<MissingFileMatcher> matcher;
    if (index)
        matcher.emplace(*index, tags);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // What was planned up to here stays, marked as incomplete.
        if (cancel && *cancel) {
            m_complete = false;
            return;
        }
        const QString path = fullPathOf(entries.Folder(i), entries.fileName(i));
        if (isUrl(path))
            continue;
        const std::optional<QString> mapped = map.mapped(path);
        const QString now = mapped.value_or(path);
        // A map that leads back to the same path is no change.
        const bool remapped = mapped && *mapped != path;
        if (fileIsThere(now)) {
            if (remapped) {
                m_changed.push_back({i + 1, path, now});
                ++m_changedThere;
            }
            continue;
        }
        MissingFileMatcher::Match match;
        if (matcher) {
            const std::optional<EntryMetadata> metadata = entries.metadataIfAny(i);
            // Searches with the mapped path, so the new folders are the ones compared with those
            // of the candidates.
            match = matcher->find(now, metadata ? &*metadata : nullptr);
        }
        if (!match.path.isEmpty()) {
            ++m_found;
            m_changed.push_back({i + 1, path, match.path});
            continue;
        }
        // The mapped path is kept even though no file is there, so the entry is listed here and
        // again as missing or ambiguous. An entry still adds at most one change.
        if (remapped)
            m_changed.push_back({i + 1, path, now});
        if (match.candidates.isEmpty())
            m_missing.push_back({i + 1, now});
        else
            m_ambiguous.push_back({i + 1, now, match.candidates});
    }
}

PlayList RepairPlan::applied(const PlayList &entries) const
{
    return repointed(entries, m_changed);
}

PlayList RepairPlan::mapped(const PlayList &entries, const FolderMap &map)
{
    const std::vector<Change> changes = mapChanges(entries, map);
    return changes.empty() ? entries : repointed(entries, changes);
}

// Goes by the text of the paths alone and does not look at the disk.
std::vector<RepairPlan::Change> RepairPlan::mapChanges(const PlayList &entries,
                                                       const FolderMap &map)
{
    std::vector<Change> changes;
    if (map.isEmpty())
        return changes;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString path = fullPathOf(entries.Folder(i), entries.fileName(i));
        if (isUrl(path))
            continue;
        const std::optional<QString> mapped = map.mapped(path);
        if (mapped && *mapped != path)
            changes.push_back({i + 1, path, *mapped});
    }
    return changes;
}

// Changes must come in rising entry order, one per entry at most, because the unchanged stretches
// between them are copied as blocks. With 5 entries and changes to 2 and 4, it copies index 0,
// adds the new 1, copies 2, adds the new 3 and copies 4.
PlayList RepairPlan::repointed(const PlayList &entries, const std::vector<Change> &changes)
{
    PlayList result;
    result.reserve(entries.size());
    qsizetype next = 0; // the first entry not yet copied
    for (const Change &change : changes) {
        const qsizetype i = change.entry - 1;
        result.appendFrom(entries, next, i - next);
        const EntryInfo old = entries.info(i);
        EntryInfo info;
        // Only metadata that came from the list moves to the new path; otherwise the entry starts
        // with a default EntryInfo.
        if (old.fromList) {
            info.metadata = old.metadata;
            info.fromList = true;
            info.tagsKnown = true;
        }
        result.append({fileNameOfPath(change.to), FolderOfPath(change.to), info});
        next = i + 1;
    }
    // Copies what follows the last change, or the whole list when there were none.
    result.appendFrom(entries, next, entries.size() - next);
    return result;
}
