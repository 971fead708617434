#pragma once

#include "readymadeformat.h"

#include <QString>

#include <optional>

// The one way in which the formats core reaches the user: it says what happened, and each
// program (the window, the command-line tool, the tests) decides how to tell it and what the
// user may do next. Nothing here waits for an answer: the command that reports ends, or goes
// on, by itself.
class Reporter
{
public:
    virtual ~Reporter() = default;

    // A format's templates do not fit a play list: message says where. file is the list's
    // file that shows it, empty when there is none to show (a failed save leaves the old file
    // untouched; a source that is no regular file). The command has stopped.
    virtual void formatError(const QString &message, const QString &file) = 0;
    // No stored format has the extension of a list to read or write, and the command ends:
    // prompt asks for one to be defined. ready is the ready-made format that fits the file, if
    // any, its extension the file's own.
    virtual void unknownExtension(const QString &prompt,
                                  const std::optional<ReadyMadeFormat> &ready) = 0;
    // Something could not be done: text says what and why; title names what was asked for.
    virtual void failed(const QString &text, const QString &title) = 0;
    // Something was done that the user should know of.
    virtual void notice(const QString &text, const QString &title) = 0;
};
