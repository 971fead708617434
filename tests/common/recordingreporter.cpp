#include "recordingreporter.h"

#include <algorithm>

void RecordingReporter::formatError(const QString &message, const QString &file)
{
    messages.append({message, Kind::FormatError, {}});
    if (!file.isEmpty())
        formatErrorFiles.append(file);
}

void RecordingReporter::unknownExtension(const QString &prompt,
                                         const std::optional<ReadyMadeFormat> &ready)
{
    messages.append({prompt, Kind::UnknownExtension, {}});
    if (ready)
        readyMadeOffers.append(ready->name + QLatin1Char('|') + ready->format.extension);
}

void RecordingReporter::failed(const QString &text, const QString &title)
{
    messages.append({text, Kind::Failed, title});
}

void RecordingReporter::notice(const QString &text, const QString &title)
{
    messages.append({text, Kind::Notice, title});
}

void RecordingReporter::clear()
{
    messages.clear();
    formatErrorFiles.clear();
    readyMadeOffers.clear();
}

QStringList RecordingReporter::texts() const
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    return texts;
}

int RecordingReporter::count(Kind kind) const
{
    return int(std::count_if(messages.cbegin(), messages.cend(),
                             [kind](const Message &message) { return message.kind == kind; }));
}
