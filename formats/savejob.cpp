/*
 * Expands a save's templates against the job's context and hands a failure to the format error
 * report. expandTrials runs them through SaveJob::expand, stores the header and footer in the job
 * and drops the body's trial text. The length check reads the stored texts, so the trials must
 * come first, and a false from them must end the save.
 */
#include "savejob.h"

#include "expansionoutput.h"
#include "formaterrorreport.h"
#include "reporter.h"
#include "systemnames.h"

namespace PlayListSave {

std::optional<QString> SaveJob::expand(const QString &templ, const Entry &entry) const
{
    QString text;
    TemplateExpansion::StringOutput out(text);
    if (const std::optional<QString> failure =
            TemplateExpansion::expandInto(out, templ, entry, context)) {
        formatErrorReport(reporter, *failure, path, ReportFile::None);
        return std::nullopt;
    }
    return text;
}

void SaveJob::refuse(const QString &reason) const
{
    reporter.failed(
        PlayListWriter::tr("The play list could not be saved as %1.\n\n%2").arg(path, reason),
        ProgramName);
}

bool expandTrials(SaveJob &job)
{
    if (!job.format.header.isEmpty()) {
        const std::optional<QString> expanded = job.expand(job.format.header, {-1, {}, {}});
        if (!expanded)
            return false;
        job.header = withCrLf(*expanded) + CrLf;
    }
    if (job.count() > 0) {
        const PlayListEntry first = job.given.first();
        if (!job.expand(job.body, {1, first.fileName, first.folder}))
            return false;
    }
    const std::optional<QString> expandedFooter = job.expand(job.format.footer, {-1, {}, {}});
    if (!expandedFooter)
        return false;
    // Unlike an empty header template, an empty footer template is not skipped: the footer still
    // gets a CR LF.
    job.footer = withCrLf(*expandedFooter) + CrLf;
    return true;
}

} // namespace PlayListSave
