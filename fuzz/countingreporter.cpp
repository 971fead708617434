#include "countingreporter.h"

void CountingReporter::FormatError(const QString &message, const QString &file)
{
    ++messages;
    ++formatErrors;
    filesNamed += file.isEmpty() ? 0 : 1;
    lastText = message;
}

void CountingReporter::UnknownExtension(const QString &prompt,
                                        const std::optional<ReadyMadeFormat> &)
{
    ++messages;
    lastText = prompt;
}

void CountingReporter::Failed(const QString &text, const QString &)
{
    ++messages;
    lastText = text;
}

void CountingReporter::Notice(const QString &text, const QString &)
{
    ++messages;
    lastText = text;
}

void CountingReporter::clear()
{
    *this = CountingReporter();
}
