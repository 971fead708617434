/*
 * Decides whether a play list about to be saved would read back as the same entries. refusedBreaks
 * and refusedNames ask the templates what gets written and skip scans that cannot matter;
 * refusedLength measures the header and footer that expandTrials stored in the job, then the
 * entries' lines. A finding is reported through SaveJob::refuse and ends the check with a result,
 * so the first offending entry is the one named. The job and the entries are only read.
 */
#include "saverefusals.h"

#include "expansionoutput.h"
#include "playlistinput.h"
#include "savejob.h"
#include "templatecodes.h"
#include "templateexpansion.h"
#include "utf8text.h"

#include <QByteArray>
#include <QByteArrayView>

namespace PlayListSave {

namespace {

using TemplateCodes::Code;
using TemplateExpansion::BytesOutput;
using TemplateExpansion::expandInto;
using TemplateExpansion::fullPath;

bool holdsLineBreak(QStringView text)
{
    for (const QChar c : text) {
        // The first comparison alone rules out the characters above CR.
        if (c.unicode() <= u'\r' && (c == QLatin1Char('\r') || c == QLatin1Char('\n')))
            return true;
    }
    return false;
}

// The first entry (from 0) whose name (unless names is false) or folder fails test, or -1; a
// run of one folder is looked at once.
template <typename Test>
qsizetype firstEntryWhere(const PlayList &entries, const Test &test, bool names = true)
{
    // An entry is the one looked for when test gives true.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries.prefetchAfter(i);
        if (names && test(entries.fileNameUtf8(i)))
            return i;
        // Had the folder met the test, the scan would have ended at the first entry of its run, so
        // the rest of the run needs no look. Folder numbers 4, 4, 7, 4 are tested at entries 0, 2
        // and 3.
        if ((i == 0 || entries.folderNumber(i) != entries.folderNumber(i - 1)) &&
            test(entries.folderUtf8(i)))
            return i;
    }
    return -1;
}

// Looked for in the bytes, where CR, LF and NUL stand only for themselves.
bool holdsLineBreakOrNul(QByteArrayView text)
{
    const char *const end = text.data() + text.size();
    // The search may stop at other bytes, so each stop is compared exactly and ++p steps past one
    // that is none of the three. The loop ends when the search gives end.
    for (const char *p = text.data(); (p = findControlCandidate(p, end)) < end; ++p) {
        if (*p == '\r' || *p == '\n' || *p == '\0')
            return true;
    }
    return false;
}

// text with its line breaks and NUL characters as visible symbols.
QString withVisibleLineBreaks(QString text)
{
    // Each symbol lies at 0x2400 plus the control's code: CR, 0x0D, becomes 0x240D.
    return text.replace(QLatin1Char('\r'), QChar(0x240D))
        .replace(QLatin1Char('\n'), QChar(0x240A))
        .replace(QChar(0), QChar(0x2400));
}

// The longest line of text, in bytes.
qsizetype longestLine(QByteArrayView text)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    // i runs one past the last byte so that a last line without a line break counts too; the size
    // test comes first and keeps text[i] in range. "ab\r\ncdef" gives lengths 2, 0 (between CR and
    // LF) and 4, so the result is 4.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            longest = qMax(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

// The entry as the messages name it.
QString entryText(const PlayList &entries, qsizetype i)
{
    const PlayListEntry entry = entries.at(i);
    return withVisibleLineBreaks(fullPath({0, entry.fileName, entry.folder}));
}

} // namespace

std::optional<PlayListWriter::Result> refusedBreaks(const SaveJob &job)
{
    using Result = PlayListWriter::Result;
    const auto writesFolder = [](const QString &templ) {
        return TemplateCodes::holds(templ, Code::DisplayedFolder);
    };
    // The body counts only when there are entries, since without them it is never written; the
    // header and footer are written once in any case.
    if (holdsLineBreak(job.folder) &&
        (writesFolder(job.format.header) || (job.count() > 0 && writesFolder(job.body)) ||
         writesFolder(job.format.footer))) {
        job.refuse(PlayListWriter::tr("The displayed folder \"%1\" holds a line break, which a "
                                      "play list cannot hold.")
                       .arg(withVisibleLineBreaks(job.folder)));
        return Result::LineBreak;
    }
    // A break in a name or folder does no harm when the body writes neither.
    if (!TemplateCodes::writesNames(job.body))
        return std::nullopt;
    const PlayList &given = job.given;
    const qsizetype broken = firstEntryWhere(given, holdsLineBreakOrNul);
    if (broken < 0)
        return std::nullopt;
    // Hides the function of the same name above, which takes UTF-16 text; this one works on the
    // stored bytes.
    const auto holdsLineBreak = [](QByteArrayView text) {
        return text.contains('\r') || text.contains('\n');
    };
    // The scan tells only which entry it is, so both parts are looked at again to choose the
    // message. An entry with both a line break and a NUL is reported for the line break.
    const bool lineBreak =
        holdsLineBreak(given.fileNameUtf8(broken)) || holdsLineBreak(given.folderUtf8(broken));
    job.refuse((lineBreak ? PlayListWriter::tr("Entry %1, \"%2\", holds a line break, which a "
                                               "play list cannot hold.")
                          : PlayListWriter::tr("Entry %1, \"%2\", holds a NUL character, which a "
                                               "play list cannot hold."))
                   .arg(QString::number(broken + 1), entryText(given, broken)));
    // A NUL gives this result too; only the message tells the two apart.
    return Result::LineBreak;
}

std::optional<PlayListWriter::Result> refusedNames(const SaveJob &job)
{
    const PlayList &given = job.given;
    const QString &body = job.body;
    // A "\\" written where the format writes "\\" between folders reads back as one.
    if (job.format.options.separator == FormatOptions::Separator::Backslash) {
        const bool names = TemplateCodes::holds(body, Code::FullName) ||
                           TemplateCodes::holds(body, Code::RelativeName);
        // File names are tested only if a code writes them joined to a path. With the folder code
        // alone, a file "a\b" in "/music" passes, but a folder "/mu\sic" is refused; with none of
        // these codes nothing is scanned.
        const qsizetype split =
            names || TemplateCodes::holds(body, Code::Folder)
                ? firstEntryWhere(
                      given, [](QByteArrayView text) { return text.contains('\\'); }, names)
                : -1;
        if (split >= 0) {
            job.refuse(PlayListWriter::tr("Entry %1, \"%2\", holds a \\, which this format reads "
                                          "as a folder separator.")
                           .arg(QString::number(split + 1), entryText(given, split)));
            return PlayListWriter::Result::Unwritable;
        }
    }
    // A name that is not UTF-8 is written as its bytes, which an XML file may not hold.
    if (job.format.options.escaping == FormatOptions::Escaping::Xml &&
        TemplateCodes::holds(body, [](const TemplateCodes::CodeInfo &info) {
            // the path codes, which write a name's bytes as they are
            return info.code == Code::FileName || info.code == Code::Folder ||
                   info.code == Code::FullName || info.code == Code::RelativeName;
        })) {
        // A lone byte 0xE9, an "é" in Latin-1, is such a case.
        const qsizetype bytes =
            firstEntryWhere(given, [](QByteArrayView text) { return !text.isValidUtf8(); });
        if (bytes >= 0) {
            job.refuse(PlayListWriter::tr("Entry %1, \"%2\", is named by bytes that are not "
                                          "UTF-8, which an XML play list cannot hold.")
                           .arg(QString::number(bytes + 1), entryText(given, bytes)));
            return PlayListWriter::Result::Unwritable;
        }
    }
    return std::nullopt;
}

std::optional<PlayListWriter::Result> refusedLength(const SaveJob &job, const PlayList &entries)
{
    // The messages below spell this limit out as 1 MiB, so a change of the constant needs new
    // texts. A line of exactly this length still passes.
    constexpr qsizetype Limit = PlayListInput::MaxLineBytes;
    const auto tooLong = [&](const QString &lines) { return longestLine(lines.toUtf8()) > Limit; };
    if (tooLong(job.header) || tooLong(job.footer)) {
        job.refuse(tooLong(job.header)
                       ? PlayListWriter::tr("The header would be a line longer than 1 MiB, which "
                                            "the play list's reader refuses.")
                       : PlayListWriter::tr("The footer would be a line longer than 1 MiB, which "
                                            "the play list's reader refuses."));
        return PlayListWriter::Result::Unwritable;
    }
    // No code writes more than six bytes for each byte of what it writes from (XML's
    // "&quot;"), nor %r more than "../" for each folder of the list's.
    const QString &body = job.body;
    const Context &context = job.context;
    // Counts each percent sign, even one that starts no code; counting too many only raises the
    // bound, which at worst costs a needless expansion.
    const qsizetype codes = body.count(QLatin1Char('%'));
    // The part of the bound that is the same for all entries: the body's own text and, per code,
    // the list's folder and the displayed folder at their worst growth.
    const qsizetype fixed =
        body.toUtf8().size() + codes * 6 *
                                   (context.listFolder.real.toUtf8().size() * 2 +
                                    context.listFolder.path.toUtf8().size() * 2 +
                                    QString(job.folder).toUtf8().size() + 32);
    // The count comes from the job's given entries but the index goes into entries, so both must
    // hold the same entries in the same order.
    for (qsizetype i = 0; i < job.count() && codes > 0; ++i) {
        // With 2 codes, a name of 20 bytes and a folder of 50, this adds 2 * 6 * (60 + 150 + 1) =
        // 2532 bytes to fixed.
        qsizetype bound =
            fixed +
            codes * 6 * (entries.fileNameUtf8(i).size() * 3 + entries.folderUtf8(i).size() * 3 + 1);
        if (const EntryMetadataUtf8 metadata = entries.metadataUtf8(i); !metadata.isEmpty())
            bound += codes * 6 * 3 *
                     (metadata.title.size() + metadata.artist.size() + metadata.album.size());
        // The bound covers all the entry's lines together, so when it is within the limit no
        // single line can be past it.
        if (bound <= Limit)
            continue;
        QByteArray lines;
        BytesOutput out(lines);
        const PlayListEntry entry = entries.at(i);
        // The outcome is not looked at: the trial expansion has already shown that the body fits,
        // whatever the entry.
        expandInto(out, body,
                   {int(i + 1), entry.fileName, entry.folder, false, {}, {}, &entry.info.metadata},
                   context);
        // Only now are single lines measured: two lines of 700,000 bytes pass, though together
        // they exceed the limit.
        if (longestLine(lines) > Limit) {
            job.refuse(PlayListWriter::tr("Entry %1, \"%2\", would be a line longer than 1 MiB, "
                                          "which the play list's reader refuses.")
                           .arg(QString::number(i + 1), entryText(entries, i)));
            return PlayListWriter::Result::Unwritable;
        }
    }
    return std::nullopt;
}

} // namespace PlayListSave
