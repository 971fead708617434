#pragma once

#include "expansionoutput.h"
#include "pathhelpers.h"
#include "playlistentry.h"
#include "playlistformat.h"
#include "templatecodes.h"
#include "templateescaping.h"
#include "tracklength.h"
#include "utf8text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

// The expansion of a template into an output (expansionoutput.h): the entry and the save's
// shared inputs, each code's writer and the loop over the template; the escaping and the byte
// writers are in templateescaping.h. What runs for every entry is inline here; the rest is in
// templateexpansion.cpp.
namespace TemplateExpansion {

using TemplateCodes::Code;
using TemplateCodes::codeOf;

// A path's bytes as a text of one character per byte, on which the path rules (separators,
// "..") work as on the bytes themselves.
inline QString byteText(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

// One expansion's inputs besides the template.
struct Entry
{
    int number; // -1 for the header and the footer
    QStringView fileName;
    QStringView folder;
    // With utf8, the two texts are given as valid UTF-8 instead (the fields above are empty).
    bool utf8 = false;
    QByteArrayView fileNameUtf8 = {};
    QByteArrayView folderUtf8 = {};
    const EntryMetadata *metadata = nullptr; // none: nothing known
    // fileName and folder are ByteTexts: the entry's name or folder is not UTF-8.
    bool bytes = false;
    // The same tags as metadata, as UTF-8: the tag codes copy them from here when given.
    const EntryMetadataUtf8 *tags = nullptr;
};

inline const EntryMetadata &metadataOf(const Entry &entry)
{
    static const EntryMetadata none;
    return entry.metadata ? *entry.metadata : none;
}

// What every expansion of one save shares.
struct Context
{
    QStringView displayedFolder;
    qsizetype entryCount;
    const FormatOptions &options;
    ListFolder listFolder; // for %r
    bool plainPaths = options.escaping == FormatOptions::Escaping::None &&
                      options.separator == FormatOptions::Separator::Slash;
    QByteArray commentsUtf8 = options.comments.toUtf8();
    // %r of UTF-8 entries: the list's folder as UTF-8; each folder's path relative to it,
    // worked out once, by where the folder's text lies (a list keeps each folder's text once),
    // the last one asked for at hand; and the room an entry's path is put together in.
    QByteArray listFolderUtf8 = listFolder.path.toUtf8();
    QByteArray realListFolderUtf8 = listFolder.real.toUtf8();
    mutable std::unordered_map<const char *, QByteArray> relativeFolders = {};
    mutable const char *lastRelativeFolder = nullptr;
    mutable QByteArray lastRelative = {};
    mutable QByteArray relativeRoom = {};
};

// A path of the entry with the format's separator: as bytes when the entry's texts are.
template <typename Output>
void putEntryPath(Output &out, QStringView path, const Entry &entry, const FormatOptions &options)
{
    if (entry.bytes) {
        ByteOutput<Output> bytes(out);
        putPath(bytes, path, options);
    } else {
        putPath(out, path, options);
    }
}

inline QString fullPath(const Entry &entry)
{
    QString full;
    full.reserve(entry.folder.size() + 1 + entry.fileName.size());
    return full.append(entry.folder).append(PathSeparator).append(entry.fileName);
}

// Whether a relative path would be taken for a URI by readers that see one in any "name:":
// its first segment holds a colon. A URI or a drive path kept from a list is written as read.
bool misreadAsUri(QStringView path);

// Whether a text that begins a line begins with the comment prefix, and would be read as a
// comment.
inline bool misreadAsComment(QStringView text, const Context &context)
{
    const QString &prefix = context.options.comments;
    return !prefix.isEmpty() && text.startsWith(prefix);
}

// The entry's path relative to the list's folder. A text that readers would take for something
// else is written from "./": one that begins with the comment prefix (a comment), with a blank
// (players trim their lines) or that would be a URI.
QString relativeEntryPath(const Entry &entry, const Context &context);

// Whether the entry's folder is relative (the root's, empty, is not).
inline bool isRelativeFolder(const Entry &entry)
{
    if (entry.utf8)
        return !entry.folderUtf8.isEmpty() &&
               entry.folderUtf8.front() != char(PathSeparator.unicode());
    return !entry.folder.isEmpty() && entry.folder.front() != PathSeparator;
}

// Whether a relative path (%d's folder, %F's path) needs "./" in front: where it begins a line
// with the comment prefix, or would be a URI.
inline bool folderNeedsDotSlash(QStringView path, bool lineStart, const Context &context)
{
    return (lineStart && misreadAsComment(path, context)) || misreadAsUri(path);
}

// The same for a file name that begins a line (where a name with a colon would be a URI), as
// characters or as UTF-8.
inline bool nameNeedsDotSlash(QStringView name, const Context &context)
{
    return name.contains(QLatin1Char(':')) || misreadAsComment(name, context);
}
inline bool nameNeedsDotSlash(QByteArrayView name, const Context &context)
{
    return name.contains(':') ||
           (!context.commentsUtf8.isEmpty() && name.startsWith(context.commentsUtf8));
}

// The entry's path as a URI; a folder that is itself a URI (read from a list) is kept so. A
// relative path has no file URI ("file://sub/a" names the host "sub"): it is written as a
// reference relative to the list, which is how reading takes it.
QString entryUri(const Entry &entry);

// What %t writes: the title, else the file name without its extension; either on one line,
// without control characters.
QString titleOf(const Entry &entry);

// What %A writes: the artist and " - "; without an artist nothing, unless the title holds
// " - " itself: then " - ", so that the reader, which takes the artist up to the first one,
// reads the title back whole.
QString artistAndDash(const Entry &entry);

// The writers of the codes that take more than a line, one per code, each inlined into the
// switch that runs for every code of every entry. lineStart: the code begins a line.

// The file name. Beginning a line, a name that would be read as a comment or a URI is written from
// "./", which the reader takes off again.
template <typename Output>
Q_ALWAYS_INLINE void putFileName(Output &out, bool lineStart, const Entry &entry,
                                 const Context &context)
{
    if (lineStart && (entry.utf8 ? nameNeedsDotSlash(entry.fileNameUtf8, context)
                                 : nameNeedsDotSlash(entry.fileName, context)))
        out.appendUtf8("./");
    if (entry.utf8) {
        putUtf8(out, entry.fileNameUtf8, context.options);
    } else if (entry.bytes) {
        ByteOutput<Output> bytes(out);
        put(bytes, entry.fileName, context.options);
    } else {
        put(out, entry.fileName, context.options);
    }
}

// The entry's folder.
template <typename Output>
Q_ALWAYS_INLINE void putFolder(Output &out, bool lineStart, const Entry &entry,
                               const Context &context)
{
    const FormatOptions &options = context.options;
    // The root, whose folder is empty, as "/": an empty field reads as no folder.
    if (entry.utf8 ? entry.folderUtf8.isEmpty() : entry.folder.isEmpty()) {
        putPath(out, QStringView(&PathSeparator, 1), options);
        return;
    }
    if (isRelativeFolder(entry)) {
        const QString folder =
            entry.utf8 ? QString::fromUtf8(entry.folderUtf8) : entry.folder.toString();
        if (folderNeedsDotSlash(folder, lineStart, context)) {
            putEntryPath(out, QStringLiteral("./") + folder, entry, options);
            return;
        }
    }
    if (entry.utf8) {
        putPathUtf8(out, entry.folderUtf8, options);
    } else if (entry.bytes) {
        ByteOutput<Output> bytes(out);
        putPath(bytes, entry.folder, options);
    } else {
        putPath(out, entry.folder, options);
    }
}

// The file's full path.
template <typename Output>
Q_ALWAYS_INLINE void putFullName(Output &out, bool lineStart, const Entry &entry,
                                 const Context &context)
{
    const FormatOptions &options = context.options;
    if (isRelativeFolder(entry)) {
        const QString full = entry.utf8 ? QString::fromUtf8(entry.folderUtf8) + PathSeparator +
                                              QString::fromUtf8(entry.fileNameUtf8)
                                        : fullPath(entry);
        if (folderNeedsDotSlash(full, lineStart, context)) {
            putEntryPath(out, QStringLiteral("./") + full, entry, options);
            return;
        }
    }
    if (entry.utf8) {
        putPathUtf8(out, entry.folderUtf8, options);
        out.appendUtf8(options.separator == FormatOptions::Separator::Backslash ? "\\" : "/");
        putUtf8(out, entry.fileNameUtf8, options);
    } else if (entry.bytes) {
        ByteOutput<Output> bytes(out);
        putPath(bytes, fullPath(entry), options);
    } else if (context.plainPaths) {
        out.append(entry.folder);
        out.append(QStringView(&PathSeparator, 1));
        out.append(entry.fileName);
    } else {
        putPath(out, fullPath(entry), options);
    }
}

// The entry's folder relative to the list's folder, as RelativePath gives it ("." for the list's
// own), for a UTF-8 entry; kept in the context.
const QByteArray &relativeFolderUtf8(const Entry &entry, const Context &context);

// RelativeEntryPath of a UTF-8 entry, from its folder's relative path and its name, in the
// context's room; nothing for a name that is not one (empty, "." or "..") or bytes that are not
// UTF-8, whose path is worked out whole.
std::optional<QByteArrayView> relativeEntryPathUtf8(const Entry &entry, const Context &context);

// The file's path relative to the list's folder.
template <typename Output>
Q_ALWAYS_INLINE void putRelativeName(Output &out, const Entry &entry, const Context &context)
{
    if (entry.utf8) {
        const QByteArrayView name = entry.fileNameUtf8;
        const QByteArray &prefix = context.commentsUtf8;
        if (!name.isEmpty() && name != QByteArrayView(".") && name != QByteArrayView("..")) {
            // Written in its two parts where what readers would misread, at the path's start,
            // shows in the first part alone: it holds no colon (a URI) and is no shorter than
            // the comment prefix.
            const QByteArray &folder = relativeFolderUtf8(entry, context);
            const bool here = folder == QByteArrayView(".");
            const QByteArrayView first = here ? name : QByteArrayView(folder);
            if (!first.contains(':') && first.size() >= prefix.size()) {
                if ((!prefix.isEmpty() && first.startsWith(prefix)) || first.startsWith(' '))
                    putPathUtf8(out, "./", context.options);
                if (!here) {
                    putPathUtf8(out, folder, context.options);
                    putPathUtf8(out, "/", context.options);
                }
                putUtf8(out, name, context.options);
                return;
            }
        }
        if (const std::optional<QByteArrayView> relative = relativeEntryPathUtf8(entry, context)) {
            putPathUtf8(out, *relative, context.options);
            return;
        }
        const bool bytes = !entry.fileNameUtf8.isValidUtf8() || !entry.folderUtf8.isValidUtf8();
        const auto text = [bytes](QByteArrayView utf8) {
            return bytes ? byteText(utf8) : QString::fromUtf8(utf8);
        };
        const QString nameText = text(entry.fileNameUtf8), folderText = text(entry.folderUtf8);
        Entry whole{entry.number, nameText, folderText};
        whole.bytes = bytes;
        putRelativeName(out, whole, context);
        return;
    }
    if (entry.bytes) {
        ByteOutput<Output> bytes(out);
        putPath(bytes, relativeEntryPath(entry, context), context.options);
    } else {
        putPath(out, relativeEntryPath(entry, context), context.options);
    }
}

// The file's URI.
template <typename Output>
Q_ALWAYS_INLINE void putUri(Output &out, const Entry &entry, const Context &context)
{
    if (entry.utf8)
        putUriUtf8(out, entry.folderUtf8, entry.fileNameUtf8, context.options);
    else
        put(out, entryUri(entry), context.options);
}

// The title: without one, a name that is UTF-8 on one line is copied as it is.
template <typename Output>
Q_ALWAYS_INLINE void putTitle(Output &out, const Entry &entry, const Context &context)
{
    if (entry.tags && !entry.tags->title.isEmpty()) {
        QByteArray scratch;
        putUtf8(out, oneLineUtf8(entry.tags->title, scratch), context.options);
    } else if (entry.utf8 && (entry.tags || metadataOf(entry).title.isEmpty()) &&
               !holdsControlCharacter(entry.fileNameUtf8)) {
        putUtf8(out, nameWithoutExtensionUtf8(entry.fileNameUtf8), context.options);
    } else {
        put(out, titleOf(entry), context.options);
    }
}

// A tag of one line: from the entry's UTF-8 when given.
template <typename Output>
Q_ALWAYS_INLINE void putTag(Output &out, QByteArrayView utf8, const QString &text,
                            const Entry &entry, const Context &context)
{
    if (entry.tags) {
        QByteArray scratch;
        putUtf8(out, oneLineUtf8(utf8, scratch), context.options);
    } else {
        put(out, oneLine(text), context.options);
    }
}

// The artist and " - ", as ArtistAndDash.
template <typename Output>
Q_ALWAYS_INLINE void putArtistAndDash(Output &out, const Entry &entry, const Context &context)
{
    if (entry.tags) {
        QByteArray scratch;
        if (const QByteArrayView artist = oneLineUtf8(entry.tags->artist, scratch);
            !artist.isEmpty()) {
            putUtf8(out, artist, context.options);
            out.appendUtf8(" - ");
            return;
        }
        if (!entry.tags->title.isEmpty()) {
            if (oneLineUtf8(entry.tags->title, scratch).contains(QByteArrayView(" - ")))
                out.appendUtf8(" - ");
            return;
        }
        // The title that %t writes from the name's bytes.
        if (entry.utf8 && !holdsControlCharacter(entry.fileNameUtf8)) {
            if (nameWithoutExtensionUtf8(entry.fileNameUtf8).contains(QByteArrayView(" - ")))
                out.appendUtf8(" - ");
            return;
        }
    }
    put(out, artistAndDash(entry), context.options);
}

// The length in seconds, or -1 when not known.
template <typename Output> Q_ALWAYS_INLINE void putSeconds(Output &out, const Entry &entry)
{
    if (const int seconds = entry.tags ? entry.tags->seconds : metadataOf(entry).seconds;
        seconds >= 0)
        out.appendUtf8(Digits(seconds).bytes());
    else
        out.appendUtf8("-1");
}

// The length as "m:ss" or "h:mm:ss", or nothing when not known.
template <typename Output> Q_ALWAYS_INLINE void putLength(Output &out, const Entry &entry)
{
    const int seconds = entry.tags ? entry.tags->seconds : metadataOf(entry).seconds;
    if (seconds >= 0)
        out.appendWritten(LengthTextRoom,
                          [seconds](char *to) { return writeLengthText(seconds, to); });
}

// Writes one code's replacement.
template <typename Output>
Q_ALWAYS_INLINE void putCode(Output &out, Code code, bool lineStart, const Entry &entry,
                             const Context &context)
{
    const FormatOptions &options = context.options;
    switch (code) {
    case Code::DisplayedFolder:
        put(out, context.displayedFolder, options);
        break;
    case Code::EntryCount:
        out.appendUtf8(Digits(context.entryCount).bytes());
        break;
    case Code::Number:
        out.appendUtf8(Digits(entry.number).bytes());
        break;
    case Code::FileName:
        putFileName(out, lineStart, entry, context);
        break;
    case Code::Folder:
        putFolder(out, lineStart, entry, context);
        break;
    case Code::FullName:
        putFullName(out, lineStart, entry, context);
        break;
    case Code::RelativeName:
        putRelativeName(out, entry, context);
        break;
    case Code::Uri:
        putUri(out, entry, context);
        break;
    case Code::Title:
        putTitle(out, entry, context);
        break;
    case Code::Artist:
        putTag(out, entry.tags ? entry.tags->artist : QByteArrayView(), metadataOf(entry).artist,
               entry, context);
        break;
    case Code::ArtistAndDash:
        putArtistAndDash(out, entry, context);
        break;
    case Code::Album:
        putTag(out, entry.tags ? entry.tags->album : QByteArrayView(), metadataOf(entry).album,
               entry, context);
        break;
    case Code::Seconds:
        putSeconds(out, entry);
        break;
    case Code::Length:
        putLength(out, entry);
        break;
    case Code::Percent:
        out.appendUtf8("%");
        break;
    case Code::None:
        break;
    }
}

// The failure text of a code that is not one: letter is the character after the "%", or empty.
QString unrecognisedCode(const QString &letter);

// Expands templ into out. Text that came from a replacement is never read as a code: the search
// goes on after it. Gives the failure message, or nothing on success; on a failure out holds
// the text before the failing code.
template <typename Output>
std::optional<QString> expandInto(Output &out, QStringView templ, const Entry &entry,
                                  const Context &context)
{
    const bool headerOrFooter = entry.number < 0;
    qsizetype searchFrom = 0;
    for (;;) {
        qsizetype p = searchFrom;
        while (p < templ.size() && templ[p] != QLatin1Char('%'))
            ++p;
        if (p == templ.size()) {
            out.append(templ.sliced(searchFrom));
            return std::nullopt;
        }
        if (p > searchFrom)
            out.append(templ.sliced(searchFrom, p - searchFrom));
        const bool lineStart = p == 0 || templ[p - 1] == QLatin1Char('\n');
        const QChar c = p + 1 < templ.size() ? templ.at(p + 1) : QChar();
        const Code code = p + 1 < templ.size() ? codeOf(c) : Code::None;
        if (code == Code::None) {
            // A "%" at the very end has no code character: the code shows as empty.
            return unrecognisedCode(p + 1 < templ.size() ? QString(c) : QString());
        }
        if (headerOrFooter && !TemplateCodes::allowedIn(code, TemplateCodes::Header))
            return TemplateCodes::writerRefusal(code);
        putCode(out, code, lineStart, entry, context);
        searchFrom = p + 2;
    }
}

} // namespace TemplateExpansion
