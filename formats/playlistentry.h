#pragma once

#include <QList>
#include <QString>

// One row of the play list: the file name and the folder it came from.
struct PlayListEntry
{
    QString fileName;
    QString folder;

    bool operator==(const PlayListEntry &other) const
    {
        return fileName == other.fileName && folder == other.folder;
    }
    bool operator!=(const PlayListEntry &other) const { return !(*this == other); }
};

// The play list, in order; position 0 here is entry number 1.
using PlayList = QList<PlayListEntry>;
