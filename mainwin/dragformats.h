#pragma once

#include "pathhelpers.h"

#include <QDir>
#include <QString>
#include <QUrl>

// Formats of the drags the two lists make, beside the text and the file URIs that any program
// may take. Only this program reads them.

// Marks a drag out of the file view: its names are added with the displayed folder, whatever
// else the drag offers. It holds the names, each ended by a NUL, since the text's line ends
// would split a name that holds a line break; when it holds nothing, the text is taken.
inline const QString FileViewDragFormat = QStringLiteral("application/x-tallomir-file-view");

// The rows of a drag out of the play list, for a reorder when it is dropped back.
inline const QString PlayListRowsFormat = QStringLiteral("application/x-tallomir-play-list-rows");

// The file URI of an entry, or an empty URL when its full name is no absolute path (another
// program could only guess what a relative one means).
inline QUrl fileUrlOf(const QString &folder, const QString &fileName)
{
    const QString path = QDir::cleanPath(fullPathOf(folder, fileName));
    return QDir::isAbsolutePath(path) ? QUrl::fromLocalFile(path) : QUrl();
}
