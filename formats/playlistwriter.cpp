/*
 * Saves a play list through a format's templates, and expands single templates on their own. A
 * save picks and loads the format, then runs its checks in order, and a check that refuses ends it
 * before any output is opened. Missing tags are read between the checks, so that the last check
 * sees the entries that will be written. The entries then go one by one to the channel's
 * descriptor or into a replacement for the file at the path.
 */
#include "playlistwriter.h"

#include "compiledtemplate.h"
#include "endofdata.h"
#include "expansionoutput.h"
#include "filekind.h"
#include "formatcatalogue.h"
#include "formaterrorreport.h"
#include "lineends.h"
#include "pathhelpers.h"
#include "playlistformat.h"
#include "reporter.h"
#include "savejob.h"
#include "saverefusals.h"
#include "tagreader.h"
#include "templatecodes.h"
#include "templateexpansion.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

using PlayListSave::expandTrials;
using PlayListSave::refusedBreaks;
using PlayListSave::refusedLength;
using PlayListSave::refusedNames;
using PlayListSave::SaveJob;
using TemplateExpansion::byteText;
using TemplateExpansion::CompiledTemplate;
using TemplateExpansion::Context;
using TemplateExpansion::expandInto;
using TemplateExpansion::FileOutput;

// Writes the list to file: header, an expanded body for every entry, footer. Gives the
// error, or nothing.
std::optional<QString> writeList(QIODevice &file, const SaveJob &job, const PlayList &entries)
{
    const Context &context = job.context;
    // Built once before the loop and used for every entry, so that the template is not compiled
    // again for each.
    const CompiledTemplate body(job.body, false);
    FileOutput out(file);
    // The header and the footer go out as the job holds them; only the body is expanded here.
    out.append(job.header);
    for (qsizetype i = 0; i < job.count(); ++i) {
        entries.prefetchAfter(i);
        const QByteArrayView name = entries.fileNameUtf8(i), entryFolder = entries.folderUtf8(i);
        if (name.isValidUtf8() && entryFolder.isValidUtf8()) {
            const EntryMetadataUtf8 tags = entries.metadataUtf8(i);
            // Entry numbers start at 1: index 0 is written as entry 1. The expansion gets only a
            // pointer to tags, so tags has to live until expand returns.
            body.expand(out, {int(i + 1), {}, {}, true, name, entryFolder, nullptr, false, &tags},
                        context);
        } else {
            // A name or folder that is not UTF-8 is written by the path codes as its bytes.
            const PlayListEntry entry = entries.at(i);
            const QString nameBytes = byteText(name), folderBytes = byteText(entryFolder);
            body.expand(
                out,
                {int(i + 1), nameBytes, folderBytes, false, {}, {}, &entry.info.metadata, true},
                context);
        }
        out.appendUtf8("\r\n");
    }
    out.append(job.footer);
    return out.flush() ? std::optional<QString>() : out.error();
}

// Writes the list to the channel's descriptor, or in place of the file at the job's path.
PlayListWriter::Result writeListFile(const SaveJob &job, const PlayList &entries,
                                     const PlayListChannel &channel)
{
    using Result = PlayListWriter::Result;
    const auto fileError = [&](const QString &reason) {
        job.refuse(reason);
        return Result::FileError;
    };
    if (channel.descriptor >= 0) {
        QFile file;
        // DontCloseHandle leaves the descriptor open when file goes out of scope, since it belongs
        // to whoever gave it. Unbuffered keeps QFile from holding back bytes whose write could
        // fail after the result is given.
        if (!file.open(channel.descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle))
            return fileError(file.errorString());
        if (const std::optional<QString> error = writeList(file, job, entries))
            return fileError(*error);
        return Result::Saved;
    }

    // Saving onto a pipe or a device would replace it with a file.
    if (const QString reason = nonRegularFileReason(job.path); !reason.isEmpty())
        return fileError(reason);
    // Replacing a file that its owner made read-only would bypass that protection.
    const QFileInfo target(job.path);
    if (target.exists() && target.isFile() && !target.isWritable())
        return fileError(PlayListWriter::tr("The file is read-only."));

    // QSaveFile writes to a temporary file first. A return before commit() destroys it
    // uncommitted, which discards that file and leaves the target as it was.
    QSaveFile file(job.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileError(file.errorString());
    if (const std::optional<QString> error = writeList(file, job, entries))
        return fileError(*error);
    if (!file.commit())
        return fileError(file.errorString());
    return Result::Saved;
}

} // namespace

PlayListWriter::PlayListWriter(FormatCatalogue &catalogue, Reporter &reporter)
    : m_catalogue(catalogue), m_reporter(reporter)
{}

QString PlayListWriter::ExpandTemplate(const QString &templ, int entryNumber,
                                       const QString &fileName, const QString &entryFolder,
                                       const QString &path, const QString &displayedFolder,
                                       qsizetype entryCount, const FormatOptions &options,
                                       const EntryInfo &info)
{
    QString text;
    text.reserve(templ.size() + 64);
    TemplateExpansion::StringOutput out(text);
    const Context context{displayedFolder, entryCount, options, listFolderOf(path)};
    // The output may hold part of the expansion when this fails, so a failure gives EndOfData and
    // not text.
    const std::optional<QString> failure = expandInto(
        out, templ, {entryNumber, fileName, entryFolder, false, {}, {}, &info.metadata}, context);
    if (failure) {
        formatErrorReport(m_reporter, *failure, path, ReportFile::None);
        return EndOfData;
    }
    return text;
}

bool PlayListWriter::writesTags(QStringView templ)
{
    return TemplateCodes::writesTags(templ);
}

PlayListWriter::Result PlayListWriter::SavePlayList(const QString &path, const PlayList &given,
                                                    const QString &folder,
                                                    const PlayListChannel &channel,
                                                    const TagCompleter &completeTags)
{
    const std::optional<QString> name =
        m_catalogue.findFormatForPath(path, channel.formatName, FormatCatalogue::SavePrompt);
    if (!name)
        return Result::NoFormat;
    SaveJob job(m_reporter, path, given, folder, m_catalogue.LoadFormat(*name));
    if (!expandTrials(job))
        return Result::FormatError;
    if (const std::optional<Result> refused = refusedBreaks(job))
        return *refused;
    if (const std::optional<Result> refused = refusedNames(job))
        return *refused;
    // Only once the save can go ahead: reading the tags may take long.
    std::optional<PlayList> completed;
    // The count comes last, so it is made only when a completer is given and the body writes tags.
    // With one entry of three lacking tags the count is 1, and the completer gets the whole list,
    // not just that entry.
    if (completeTags && writesTags(job.body) && TagReader::countMissing(given) > 0) {
        completed = completeTags(given);
        if (!completed)
            return Result::Cancelled;
    }
    // Refers to one of the two lists without a copy; completed is declared outside the block above
    // so that it lives until the list is written.
    const PlayList &entries = completed ? *completed : given;
    // Tags can make a line longer, so this check waits for the completed entries.
    if (const std::optional<Result> refused = refusedLength(job, entries))
        return *refused;
    return writeListFile(job, entries, channel);
}
