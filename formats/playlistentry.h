#pragma once

#include <QString>

// One row of the play list: the file name and the folder it came from (a PlayList keeps its
// rows in a form of its own and makes these when asked).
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
