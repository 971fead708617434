#include "recordingreporter.h"

Reporter::Button RecordingReporter::ShowMessage(const QString &text, int style,
                                                const QString &title)
{
    messages.append({text, style, title});
    return answer;
}

void RecordingReporter::ShowFormatManager()
{
    ++formatManagerShown;
}

void RecordingReporter::StartEditor(const QString &path)
{
    editorPaths.append(path);
}

void RecordingReporter::Clear()
{
    messages.clear();
    formatManagerShown = 0;
    editorPaths.clear();
}

QStringList RecordingReporter::Texts() const
{
    QStringList texts;
    for (const Message &message : messages)
        texts.append(message.text);
    return texts;
}
