#pragma once

#include "missingfilematcher.h"
#include "playlist.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

class FolderMap;
class NameIndex;

// What a repair of a play list changes and what it leaves missing: first the folder map
// re-points every entry whose path it matches, then each entry whose file is still not there
// is looked for in the name index. An entry whose file is there is never looked for; one that
// is no file (a URL) is left alone. Entries are numbered from 1.
class RepairPlan
{
public:
    struct Change
    {
        qsizetype entry;
        QString from;
        QString to;
    };
    struct Missing
    {
        qsizetype entry;
        QString path; // as the entry stands after the changes
    };
    struct Ambiguous
    {
        qsizetype entry;
        QString path;
        QStringList candidates;
    };

    // index may be null: then nothing is looked for, and the plan says what is missing.
    // A set cancel stops the work; the plan then holds what was done.
    RepairPlan(const PlayList &entries, const FolderMap &map, const NameIndex *index,
               const MissingFileMatcher::TagSource &tags = {},
               const std::atomic<bool> *cancel = nullptr);

    const std::vector<Change> &changed() const { return m_changed; }
    const std::vector<Missing> &missing() const { return m_missing; }
    const std::vector<Ambiguous> &ambiguous() const { return m_ambiguous; }
    // Entries looked for in the index and found there.
    qsizetype found() const { return m_found; }
    // Entries whose file was not there after the map: those found, missing and ambiguous.
    qsizetype lookedFor() const
    {
        return m_found + qsizetype(m_missing.size() + m_ambiguous.size());
    }
    // Entries the map re-pointed to a file that is there.
    qsizetype changedThere() const { return m_changedThere; }
    bool isComplete() const { return m_complete; }

    // The entries with the changes made. A changed entry keeps what a list gave about it; what
    // its old file told is forgotten, so that the new file is looked at.
    PlayList applied(const PlayList &entries) const;
    // The entries with the map's changes alone, without looking at any file.
    static PlayList mapped(const PlayList &entries, const FolderMap &map);
    // The map's changes of entries, in order.
    static std::vector<Change> mapChanges(const PlayList &entries, const FolderMap &map);
    // entries with the changes' new paths (changes in ascending order of entries).
    static PlayList repointed(const PlayList &entries, const std::vector<Change> &changes);

    // Whether path names a file that is there; a path that is not absolute (a drive path from
    // Windows) names none.
    static bool fileIsThere(const QString &path);
    // Whether the text is no file but a URL ("http://…"); a drive letter is no scheme.
    static bool isUrl(const QString &path);

private:
    std::vector<Change> m_changed;
    std::vector<Missing> m_missing;
    std::vector<Ambiguous> m_ambiguous;
    qsizetype m_found = 0;
    qsizetype m_changedThere = 0;
    bool m_complete = true;
};
