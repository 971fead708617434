/*
 * Joins each entry's two fields into one comparable string, in order.
 */
#include "playlistrows.h"

QStringList Rows(const PlayList &entries)
{
    QStringList rows;
    for (const PlayListEntry &entry : entries)
        rows.append(entry.folder + QLatin1Char('|') + entry.fileName);
    return rows;
}
