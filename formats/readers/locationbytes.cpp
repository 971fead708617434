#include "locationbytes.h"

#include "pathhelpers.h"
#include "playlistappender.h"
#include "standardreader.h"

#include <cstring>

namespace {

// An absolute path that needs no cleaning: no empty, "." or ".." part. Most lines of a list
// are such, and go to the list as their own bytes.
bool IsCleanAbsolute(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.front() != '/')
        return false;
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while (at < end) {
        // at stands on a "/": look at the part after it.
        const char *const part = at + 1;
        const char *next = static_cast<const char *>(std::memchr(part, '/', size_t(end - part)));
        if (!next)
            next = end;
        const qsizetype length = next - part;
        if (length == 0 && next != end)
            return false; // "//"
        if (length == 1 && part[0] == '.')
            return false;
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        at = next;
    }
    return bytes.back() != '/';
}

// "C:\" or "C:/" at the front.
bool HasDrive(QStringView text)
{
    return text.size() >= 3 &&
           ((text[0] >= u'a' && text[0] <= u'z') || (text[0] >= u'A' && text[0] <= u'Z')) &&
           text[1] == u':' && (text[2] == u'\\' || text[2] == u'/');
}

void AppendPath(const QString &path, const QString &defaultFolder, PlayListAppender &appender)
{
    const qsizetype separator = path.lastIndexOf(PathSeparator);
    if (separator < 0)
        appender.Append(path, defaultFolder);
    else
        appender.Append(QStringView(path).sliced(separator + 1),
                        QStringView(path).first(separator));
}

} // namespace

void AppendLocation(QByteArrayView location, const StandardReadContext &context,
                    PlayListAppender &appender)
{
    if (IsCleanAbsolute(location) && location.isValidUtf8()) {
        const qsizetype slash = location.lastIndexOf('/');
        appender.AppendUtf8(location.sliced(slash + 1), location.first(slash));
        return;
    }
    QString text =
        location.isValidUtf8() ? QString::fromUtf8(location) : QString::fromLatin1(location);
    if (HasDrive(text)) {
        // Kept with its drive, unresolved, so that it can be mapped to a folder here.
        text.replace(QLatin1Char('\\'), PathSeparator);
        AppendPath(text, context.defaultFolder, appender);
        return;
    }
    if (std::optional<QString> path = PathOfFileUri(text)) {
        AppendPath(CleanPath(*path), context.defaultFolder, appender);
        return;
    }
    if (HasUriScheme(text)) {
        AppendPath(text, context.defaultFolder, appender);
        return;
    }
    // A list made on Windows separates with "\" alone.
    if (!text.contains(PathSeparator))
        text.replace(QLatin1Char('\\'), PathSeparator);
    if (!text.contains(PathSeparator)) {
        appender.Append(text, context.defaultFolder);
        return;
    }
    AppendPath(ResolvedPath(text, context.listFolder), context.defaultFolder, appender);
}
