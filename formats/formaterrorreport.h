#pragma once

#include <QString>

class Reporter;

// The format error report of the writer and the reader: the message (exclamation, OK,
// "Tallomir"), the text editor on the play-list path when that file exists and the editor is
// asked for, then the format manager. The caller has closed (or discarded) its file and stops.
// A failed save asks for no editor: the file it would show is the old one, untouched.
enum class ReportEditor { Start, None };
void FormatErrorReport(Reporter &reporter, const QString &message, const QString &path,
                       ReportEditor editor = ReportEditor::Start);
