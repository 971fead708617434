#include "templateexpansion.h"

#include "playlistwriter.h"

#include <QChar>

namespace TemplateExpansion {

// A tag's text as one line of a list: a list's own tags may carry line breaks (XML's &#10;),
// which written inside a line would make the list read back as other entries, and other
// control characters, which XML may not hold. Each becomes a blank, as in the files' tags.
QString oneLine(const QString &text)
{
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString result = text;
    std::replace_if(result.begin(), result.end(), control, QLatin1Char(' '));
    return result;
}

// Whether a relative path would be taken for a URI by readers that see one in any "name:":
// its first segment holds a colon. A URI or a drive path kept from a list is written as read.
bool misreadAsUri(QStringView path)
{
    return firstSegmentHoldsColon(path) && !hasUriScheme(path) && !isDrivePath(path);
}

// The entry's path relative to the list's folder. A text that readers would take for something
// else is written from "./": one that begins with the comment prefix (a comment), with a blank
// (players trim their lines) or that would be a URI.
QString relativeEntryPath(const Entry &entry, const Context &context)
{
    const QString full = fullPath(entry);
    QString relative =
        relativePath(full, entry.bytes ? ListFolder{byteText(context.listFolder.path.toUtf8()),
                                                    byteText(context.listFolder.real.toUtf8())}
                                       : context.listFolder);
    const QString prefix =
        entry.bytes ? byteText(context.options.comments.toUtf8()) : context.options.comments;
    if ((!prefix.isEmpty() && relative.startsWith(prefix)) ||
        relative.startsWith(QLatin1Char(' ')) || misreadAsUri(relative))
        relative.prepend(QStringLiteral("./"));
    return relative;
}

const QByteArray &relativeFolderUtf8(const Entry &entry, const Context &context)
{
    const char *const key = entry.folderUtf8.data();
    if (key == context.lastRelativeFolder && key)
        return context.lastRelative;
    const auto [at, made] = context.relativeFolders.try_emplace(key);
    if (made) {
        // The root's folder is empty.
        const QByteArrayView folder =
            entry.folderUtf8.isEmpty() ? QByteArrayView("/") : entry.folderUtf8;
        std::optional<QByteArray> relative = cleanRelativePathUtf8(folder, context.listFolderUtf8);
        // From the real folder where the path leaves the list's, as RelativePath does.
        if (relative && relative->startsWith("..") &&
            (relative->size() == 2 || relative->at(2) == '/') &&
            context.realListFolderUtf8 != context.listFolderUtf8)
            relative = cleanRelativePathUtf8(folder, context.realListFolderUtf8);
        at->second = relative
                         ? *relative
                         : relativePath(QString::fromUtf8(folder), context.listFolder).toUtf8();
    }
    context.lastRelativeFolder = key;
    context.lastRelative = at->second;
    return at->second;
}

std::optional<QByteArrayView> relativeEntryPathUtf8(const Entry &entry, const Context &context)
{
    const QByteArrayView name = entry.fileNameUtf8;
    // Such a name changes the path it ends (cleaned away, or a folder up).
    if (name.isEmpty() || name == QByteArrayView(".") || name == QByteArrayView("..") ||
        !name.isValidUtf8() || !entry.folderUtf8.isValidUtf8())
        return std::nullopt;
    // A name holds no "/": the path is the folder's, then the name, as RelativePath gives it.
    const QByteArray &folder = relativeFolderUtf8(entry, context);
    QByteArray &relative = context.relativeRoom;
    relative.resize(0);
    if (folder != QByteArrayView("."))
        relative.append(folder).append('/');
    relative.append(name);
    const QByteArray &prefix = context.commentsUtf8;
    const qsizetype slash = relative.indexOf('/');
    const bool colon =
        QByteArrayView(relative).first(slash < 0 ? relative.size() : slash).contains(':');
    if ((!prefix.isEmpty() && relative.startsWith(prefix)) || relative.startsWith(' ') ||
        (colon && misreadAsUri(QString::fromUtf8(relative))))
        relative.prepend("./");
    return QByteArrayView(relative);
}

// The entry's path as a URI; a folder that is itself a URI (read from a list) is kept so. A
// relative path has no file URI ("file://sub/a" names the host "sub"): it is written as a
// reference relative to the list, which is how reading takes it.
QString entryUri(const Entry &entry)
{
    const QString full = fullPath(entry);
    // An address, or a drive path kept as a list from another system had it, to be mapped.
    if (hasUriScheme(full) || isDrivePath(full))
        return entry.bytes ? QString::fromUtf8(full.toLatin1()) : full;
    const QString encoded =
        entry.bytes ? percentEncodedBytes(full.toLatin1()) : percentEncoded(full);
    return full.startsWith(PathSeparator) ? QStringLiteral("file://") + encoded : encoded;
}

// What %t writes: the title, else the file name without its extension; either on one line,
// without control characters.
QString titleOf(const Entry &entry)
{
    if (const QString &title = metadataOf(entry).title; !title.isEmpty())
        return oneLine(title);
    if (entry.utf8)
        return oneLine(nameWithoutExtension(QString::fromUtf8(entry.fileNameUtf8)));
    if (entry.bytes) // a text: the name's bytes as valid UTF-8
        return oneLine(nameWithoutExtension(QString::fromUtf8(entry.fileName.toLatin1())));
    return oneLine(nameWithoutExtension(entry.fileName));
}

// What %A writes: the artist and " - "; without an artist nothing, unless the title holds
// " - " itself: then " - ", so that the reader, which takes the artist up to the first one,
// reads the title back whole.
QString artistAndDash(const Entry &entry)
{
    static const QString dash = QStringLiteral(" - ");
    const QString artist = oneLine(metadataOf(entry).artist);
    if (!artist.isEmpty())
        return artist + dash;
    // The title from the name's bytes when %t would write them as they stand (as it does).
    if (entry.utf8 && metadataOf(entry).title.isEmpty() &&
        !holdsControlCharacter(entry.fileNameUtf8))
        return nameWithoutExtensionUtf8(entry.fileNameUtf8).indexOf(QByteArrayView(" - ")) >= 0
                   ? dash
                   : QString();
    return titleOf(entry).contains(dash) ? dash : QString();
}

QString unrecognisedCode(const QString &letter)
{
    //: %%1 is a percent sign followed by the code's letter
    return PlayListWriter::tr("Unrecognised code (%%1)").arg(letter);
}

} // namespace TemplateExpansion
