/*
 * Each report raises the total and replaces the last text, and a format error also adds to figures
 * of its own, so a caller that clears first can check a single run.
 */
#include "countingreporter.h"

void CountingReporter::formatError(const QString &message, const QString &file)
{
    ++messages;
    ++formatErrors;
    filesNamed += file.isEmpty() ? 0 : 1;
    lastText = message;
}

void CountingReporter::unknownExtension(const QString &prompt,
                                        const std::optional<ReadyMadeFormat> &)
{
    ++messages;
    lastText = prompt;
}

void CountingReporter::failed(const QString &text, const QString &)
{
    ++messages;
    lastText = text;
}

void CountingReporter::notice(const QString &text, const QString &)
{
    ++messages;
    lastText = text;
}

void CountingReporter::clear()
{
    *this = CountingReporter();
}
