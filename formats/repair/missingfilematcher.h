#pragma once

#include "playlistentry.h"

#include <QString>
#include <QStringList>

#include <functional>

class NameIndex;

// Chooses the file that a missing entry's path stands for among the files of a name index:
// those of the same name, else of the same name in any letter case; of several, the ones whose
// folders end in the most of the entry's folders (".../Artist/Album/01 Song.mp3" before
// ".../Other/01 Song.mp3"); of those still tied, the one file whose tags give the title and
// artist the entry has. Otherwise the entry stays missing, with its candidates.
class MissingFileMatcher
{
public:
    // The tags of a candidate file.
    using TagSource = std::function<EntryMetadata(const QString &path)>;

    struct Match
    {
        QString path;           // empty when none was chosen
        QStringList candidates; // when several were left and none chosen
    };

    explicit MissingFileMatcher(const NameIndex &index, TagSource tags = {});

    // metadata: what the entry knows of its title and artist (may be null).
    Match find(const QString &path, const EntryMetadata *metadata) const;

    // How many folders, from the last, the two folders have alike.
    static int sharedTail(const QString &folder, const QString &otherFolder);

private:
    static bool tagsFit(const EntryMetadata &wanted, const EntryMetadata &file);

    const NameIndex &m_index;
    TagSource m_tags;
};
