#include "countingreporter.h"

Reporter::Button CountingReporter::ShowMessage(const QString &text, Style, const QString &)
{
    ++messages;
    lastText = text;
    return Button::Ok;
}

void CountingReporter::ShowFormatManager()
{
    ++formatManagerShown;
}

void CountingReporter::StartEditor(const QString &)
{
    ++editorStarts;
}

void CountingReporter::clear()
{
    *this = CountingReporter();
}
