#include "formaterrorreport.h"

#include "reporter.h"

#include <QFileInfo>

void FormatErrorReport(Reporter &reporter, const QString &message, const QString &path,
                       ReportEditor editor)
{
    reporter.ShowMessage(message, Reporter::Exclamation, QStringLiteral("Tallomir"));
    if (editor == ReportEditor::Start && QFileInfo(path).isFile())
        reporter.StartEditor(path);
    reporter.ShowFormatManager();
}
