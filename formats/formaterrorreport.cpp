/*
 * Hands one failure to the Reporter in a fixed order; the isFile test keeps the editor closed for
 * a folder or an empty path.
 */
#include "formaterrorreport.h"

#include "reporter.h"
#include "systemnames.h"

#include <QFileInfo>

void FormatErrorReport(Reporter &reporter, const QString &message, const QString &path,
                       ReportEditor editor)
{
    reporter.ShowMessage(message, Reporter::Exclamation, ProgramName);
    if (editor == ReportEditor::Start && QFileInfo(path).isFile())
        reporter.StartEditor(path);
    reporter.ShowFormatManager();
}
