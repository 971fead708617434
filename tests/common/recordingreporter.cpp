/*
 * Notes each call in public members and returns at once without opening a window, so that a test
 * can read afterwards what was asked.
 */
#include "recordingreporter.h"

#include "playlistformat.h"

Reporter::Button RecordingReporter::ShowMessage(const QString &text, Style style,
                                                const QString &title)
{
    messages.append({text, style, title});
    // Read at the time of the call, so a test sets it beforehand.
    return answer;
}

void RecordingReporter::ShowFormatManager()
{
    ++formatManagerShown;
}

void RecordingReporter::ShowFormatManagerWith(const QString &name, const PlayListFormat &format)
{
    ++formatManagerShown;
    formatManagerStarts.append(name + QLatin1Char('|') + format.extension);
}

void RecordingReporter::StartEditor(const QString &path)
{
    editorPaths.append(path);
}

// Empties the records only: answer keeps its value.
void RecordingReporter::Clear()
{
    messages.clear();
    formatManagerShown = 0;
    formatManagerStarts.clear();
    editorPaths.clear();
}

QStringList RecordingReporter::Texts() const
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    return texts;
}
