#pragma once

#include <QString>

class Reporter;

// The format error report of the writer and the reader: message, and path as the file that
// shows the fault when it is a file and named. The caller has closed (or discarded) its file
// and stops. A failed save names no file: the one it would show is the old one, untouched.
enum class ReportFile { Named, None };
void formatErrorReport(Reporter &reporter, const QString &message, const QString &path,
                       ReportFile file = ReportFile::Named);
