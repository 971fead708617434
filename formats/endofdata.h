#pragma once

#include <QChar>
#include <QString>

// The end-of-data marker: a string of exactly one NUL character, not the empty string. The
// failure result of template expansion and of the reader's field helpers.
inline const QString EndOfData = QString(QChar(0));
