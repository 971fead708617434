#pragma once

#include <QString>

class Reporter;

// The format error report of the writer and the reader: the message (exclamation, OK,
// "Tallomir"), the text editor on the play-list path when that file exists, then the format
// manager. The caller has closed (or discarded) its file and stops.
void FormatErrorReport(Reporter &reporter, const QString &message, const QString &path);
