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

using PlayListSave::ExpandTrials;
using PlayListSave::RefusedBreaks;
using PlayListSave::RefusedLength;
using PlayListSave::RefusedNames;
using PlayListSave::SaveJob;
using TemplateExpansion::ByteText;
using TemplateExpansion::CompiledTemplate;
using TemplateExpansion::Context;
using TemplateExpansion::ExpandInto;
using TemplateExpansion::FileOutput;

// Writes the list to file: header, an expanded body for every entry, footer. Gives the
// error, or nothing.
std::optional<QString> WriteList(QIODevice &file, const SaveJob &job, const PlayList &entries)
{
    const Context &context = job.context;
    const CompiledTemplate body(job.body, false);
    FileOutput out(file);
    out.Append(job.header);
    for (qsizetype i = 0; i < job.Count(); ++i) {
        entries.PrefetchAfter(i);
        const QByteArrayView name = entries.FileNameUtf8(i), entryFolder = entries.FolderUtf8(i);
        if (name.isValidUtf8() && entryFolder.isValidUtf8()) {
            const EntryMetadataUtf8 tags = entries.MetadataUtf8(i);
            body.Expand(out, {int(i + 1), {}, {}, true, name, entryFolder, nullptr, false, &tags},
                        context);
        } else {
            // A name or folder that is not UTF-8 is written by the path codes as its bytes.
            const PlayListEntry entry = entries.at(i);
            const QString nameBytes = ByteText(name), folderBytes = ByteText(entryFolder);
            body.Expand(
                out,
                {int(i + 1), nameBytes, folderBytes, false, {}, {}, &entry.info.metadata, true},
                context);
        }
        out.AppendUtf8("\r\n");
    }
    out.Append(job.footer);
    return out.Flush() ? std::optional<QString>() : out.Error();
}

// Writes the list to the channel's descriptor, or in place of the file at the job's path.
PlayListWriter::Result WriteListFile(const SaveJob &job, const PlayList &entries,
                                     const PlayListChannel &channel)
{
    using Result = PlayListWriter::Result;
    const auto fileError = [&](const QString &reason) {
        job.Refuse(reason);
        return Result::FileError;
    };
    if (channel.descriptor >= 0) {
        QFile file;
        if (!file.open(channel.descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle))
            return fileError(file.errorString());
        if (const std::optional<QString> error = WriteList(file, job, entries))
            return fileError(*error);
        return Result::Saved;
    }

    // Saving onto a pipe or a device would replace it with a file.
    if (const QString reason = NonRegularFileReason(job.path); !reason.isEmpty())
        return fileError(reason);
    // Replacing a file that its owner made read-only would bypass that protection.
    const QFileInfo target(job.path);
    if (target.exists() && target.isFile() && !target.isWritable())
        return fileError(PlayListWriter::tr("The file is read-only."));

    QSaveFile file(job.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileError(file.errorString());
    if (const std::optional<QString> error = WriteList(file, job, entries))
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
    const Context context{displayedFolder, entryCount, options, ListFolderOf(path)};
    const std::optional<QString> failure = ExpandInto(
        out, templ, {entryNumber, fileName, entryFolder, false, {}, {}, &info.metadata}, context);
    if (failure) {
        FormatErrorReport(m_reporter, *failure, path, ReportFile::None);
        return EndOfData;
    }
    return text;
}

bool PlayListWriter::WritesTags(QStringView templ)
{
    return TemplateCodes::WritesTags(templ);
}

PlayListWriter::Result PlayListWriter::SavePlayList(const QString &path, const PlayList &given,
                                                    const QString &folder,
                                                    const PlayListChannel &channel,
                                                    const TagCompleter &completeTags)
{
    const std::optional<QString> name =
        m_catalogue.FindFormatForPath(path, channel.formatName, FormatCatalogue::SavePrompt);
    if (!name)
        return Result::NoFormat;
    SaveJob job(m_reporter, path, given, folder, m_catalogue.LoadFormat(*name));
    if (!ExpandTrials(job))
        return Result::FormatError;
    if (const std::optional<Result> refused = RefusedBreaks(job))
        return *refused;
    if (const std::optional<Result> refused = RefusedNames(job))
        return *refused;
    // Only once the save can go ahead: reading the tags may take long.
    std::optional<PlayList> completed;
    if (completeTags && WritesTags(job.body) && TagReader::CountMissing(given) > 0) {
        completed = completeTags(given);
        if (!completed)
            return Result::Cancelled;
    }
    const PlayList &entries = completed ? *completed : given;
    if (const std::optional<Result> refused = RefusedLength(job, entries))
        return *refused;
    return WriteListFile(job, entries, channel);
}
