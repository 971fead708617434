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
