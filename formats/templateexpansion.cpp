#include "templateexpansion.h"

#include "playlistwriter.h"

#include <QChar>

namespace TemplateExpansion {

// A tag's text as one line of a list: a list's own tags may carry line breaks (XML's &#10;),
// which written inside a line would make the list read back as other entries, and other
// control characters, which XML may not hold. Each becomes a blank, as in the files' tags.
QString OneLine(const QString &text)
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
bool MisreadAsUri(QStringView path)
{
    return FirstSegmentHoldsColon(path) && !HasUriScheme(path) && !IsDrivePath(path);
}

// The entry's path relative to the list's folder. A text that readers would take for something
// else is written from "./": one that begins with the comment prefix (a comment), with a blank
// (players trim their lines) or that would be a URI.
QString RelativeEntryPath(const Entry &entry, const Context &context)
{
    const QString full = FullPath(entry);
    QString relative =
        RelativePath(full, entry.bytes ? ListFolder{ByteText(context.listFolder.path.toUtf8()),
                                                    ByteText(context.listFolder.real.toUtf8())}
                                       : context.listFolder);
    const QString prefix =
        entry.bytes ? ByteText(context.options.comments.toUtf8()) : context.options.comments;
    if ((!prefix.isEmpty() && relative.startsWith(prefix)) ||
        relative.startsWith(QLatin1Char(' ')) || MisreadAsUri(relative))
        relative.prepend(QStringLiteral("./"));
    return relative;
}

const QByteArray &RelativeFolderUtf8(const Entry &entry, const Context &context)
{
    const char *const key = entry.folderUtf8.data();
    if (key == context.lastRelativeFolder && key)
        return context.lastRelative;
    const auto [at, made] = context.relativeFolders.try_emplace(key);
    if (made) {
        // The root's folder is empty.
        const QByteArrayView folder =
            entry.folderUtf8.isEmpty() ? QByteArrayView("/") : entry.folderUtf8;
        std::optional<QByteArray> relative = CleanRelativePathUtf8(folder, context.listFolderUtf8);
        // From the real folder where the path leaves the list's, as RelativePath does.
        if (relative && relative->startsWith("..") &&
            (relative->size() == 2 || relative->at(2) == '/') &&
            context.realListFolderUtf8 != context.listFolderUtf8)
            relative = CleanRelativePathUtf8(folder, context.realListFolderUtf8);
        at->second = relative
                         ? *relative
                         : RelativePath(QString::fromUtf8(folder), context.listFolder).toUtf8();
    }
    context.lastRelativeFolder = key;
    context.lastRelative = at->second;
    return at->second;
}

std::optional<QByteArrayView> RelativeEntryPathUtf8(const Entry &entry, const Context &context)
{
    const QByteArrayView name = entry.fileNameUtf8;
    // Such a name changes the path it ends (cleaned away, or a folder up).
    if (name.isEmpty() || name == QByteArrayView(".") || name == QByteArrayView("..") ||
        !name.isValidUtf8() || !entry.folderUtf8.isValidUtf8())
        return std::nullopt;
    // A name holds no "/": the path is the folder's, then the name, as RelativePath gives it.
    const QByteArray &folder = RelativeFolderUtf8(entry, context);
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
        (colon && MisreadAsUri(QString::fromUtf8(relative))))
        relative.prepend("./");
    return QByteArrayView(relative);
}

// The entry's path as a URI; a folder that is itself a URI (read from a list) is kept so. A
// relative path has no file URI ("file://sub/a" names the host "sub"): it is written as a
// reference relative to the list, which is how reading takes it.
QString EntryUri(const Entry &entry)
{
    const QString full = FullPath(entry);
    // An address, or a drive path kept as a list from another system had it, to be mapped.
    if (HasUriScheme(full) || IsDrivePath(full))
        return entry.bytes ? QString::fromUtf8(full.toLatin1()) : full;
    const QString encoded =
        entry.bytes ? PercentEncodedBytes(full.toLatin1()) : PercentEncoded(full);
    return full.startsWith(PathSeparator) ? QStringLiteral("file://") + encoded : encoded;
}

// What %t writes: the title, else the file name without its extension; either on one line,
// without control characters.
QString TitleOf(const Entry &entry)
{
    if (const QString &title = MetadataOf(entry).title; !title.isEmpty())
        return OneLine(title);
    if (entry.utf8)
        return OneLine(NameWithoutExtension(QString::fromUtf8(entry.fileNameUtf8)));
    if (entry.bytes) // a text: the name's bytes as valid UTF-8
        return OneLine(NameWithoutExtension(QString::fromUtf8(entry.fileName.toLatin1())));
    return OneLine(NameWithoutExtension(entry.fileName));
}

// What %A writes: the artist and " - "; without an artist nothing, unless the title holds
// " - " itself: then " - ", so that the reader, which takes the artist up to the first one,
// reads the title back whole.
QString ArtistAndDash(const Entry &entry)
{
    static const QString Dash = QStringLiteral(" - ");
    const QString artist = OneLine(MetadataOf(entry).artist);
    if (!artist.isEmpty())
        return artist + Dash;
    // The title from the name's bytes when %t would write them as they stand (as it does).
    if (entry.utf8 && MetadataOf(entry).title.isEmpty() &&
        !HoldsControlCharacter(entry.fileNameUtf8))
        return NameWithoutExtensionUtf8(entry.fileNameUtf8).indexOf(QByteArrayView(" - ")) >= 0
                   ? Dash
                   : QString();
    return TitleOf(entry).contains(Dash) ? Dash : QString();
}

QString UnrecognisedCode(const QString &letter)
{
    //: %%1 is a percent sign followed by the code's letter
    return PlayListWriter::tr("Unrecognised code (%%1)").arg(letter);
}

} // namespace TemplateExpansion
