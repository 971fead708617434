#pragma once

#include <QString>

// The line break of play-list files and of the store's templates.
inline const QString CrLf = QStringLiteral("\r\n");

// The text with each of its line breaks (CR LF, a lone CR or a lone LF) made CR LF, as the
// writer writes a header or footer and as the reader matches one.
QString withCrLf(const QString &text);
