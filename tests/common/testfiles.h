#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file, or "<missing>" when it cannot be opened, so that a file gone
// never compares equal to an empty one.
QByteArray readAll(const QString &path);
// Writes bytes (none: an empty file) as the whole file, creating the folders on the way; a
// failure fails the test.
void writeAll(const QString &path, const QByteArray &bytes = QByteArray());
