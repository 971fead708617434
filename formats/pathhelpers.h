#pragma once

#include <QChar>
#include <QString>

// The separator between a folder and a file name: the one place that names it.
inline constexpr QChar PathSeparator = QLatin1Char('/');

// "." followed by everything after the last "." of the whole path (folder part included),
// or by the whole path when it has none. Letter case is kept.
QString ExtensionOfPath(const QString &path);

// Everything before the last separator of the path, or "" when it has none.
QString FolderOfPath(const QString &path);

// Everything after the last separator of the path, or the whole path when it has none.
QString FileNameOfPath(const QString &path);

// An entry's full file name: folder, separator, file name (as %F writes it).
QString FullPathOf(const QString &folder, const QString &fileName);

// Name order: letter case ignored, then the names as they are, so that the order is total.
int CompareNames(const QString &a, const QString &b);
