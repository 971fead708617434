/*
 * Passes a path on with a format error only if it names an existing file; otherwise an empty
 * string.
 */
#include "formaterrorreport.h"

#include "reporter.h"

#include <QFileInfo>

void formatErrorReport(Reporter &reporter, const QString &message, const QString &path,
                       ReportFile file)
{
    const bool shown = file == ReportFile::Named && QFileInfo(path).isFile();
    reporter.formatError(message, shown ? path : QString());
}
