#include "playlistrows.h"

QStringList rowTexts(const PlayList &entries)
{
    QStringList rows;
    for (const PlayListEntry &entry : entries)
        rows.append(entry.folder + QLatin1Char('|') + entry.fileName);
    return rows;
}
