#include "entrylocation.h"

#include "pathhelpers.h"
#include "playlistappender.h"
#include "standardreader.h"
#include "utf8text.h"

#include <cstring>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// prefix in lower case, ASCII.
bool startsWithFolded(QByteArrayView text, QByteArrayView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// A scheme of two characters or more (one is a drive), its ":" and "//".
bool isAddress(QByteArrayView text)
{
    if (text.isEmpty() || !isLetter(text[0]))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':')
            return i >= 2 && text.sliced(i + 1).startsWith("//");
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

bool isDrivePath(QByteArrayView text)
{
    return text.size() >= 3 && isLetter(text[0]) && text[1] == ':' &&
           (text[2] == '/' || text[2] == '\\');
}

} // namespace

EntryLocation::EntryLocation(const StandardReadContext &context)
    : m_defaultFolder(context.defaultFolder.toUtf8())
{
    // A list that is no file (standard input) has its entries' folder as its own.
    m_listFolder =
        (context.listFolder.isEmpty() ? context.defaultFolder : context.listFolder).toUtf8();
    while (m_listFolder.endsWith('/'))
        m_listFolder.chop(1);
    m_listFolderAbsolute = m_listFolder.isEmpty() || m_listFolder.startsWith('/');
    m_namedListFolder = context.namedListFolder.toUtf8();
    while (m_namedListFolder.endsWith('/'))
        m_namedListFolder.chop(1);
    if (context.namedListFolder.isEmpty() || !m_listFolderAbsolute ||
        !m_namedListFolder.startsWith('/'))
        m_namedListFolder = m_listFolder;
}

bool EntryLocation::take(QStringView location, Kind kind)
{
    m_text.resize(location.size() * 3);
    char *end = writeUtf8(m_text.data(), location);
    m_text.truncate(end - m_text.constData());
    // Valid UTF-8 by its making: the byte form does not look at it again.
    const QByteArrayView bytes = m_text;
    return take(bytes, kind);
}

bool EntryLocation::take(QByteArrayView location, Kind kind)
{
    m_folder = m_fileName = {};
    if (location.isEmpty())
        return false;
    if (location.data() != m_text.constData() && !isUtf8(location)) {
        m_text.resize(0);
        for (const char c : location) {
            const auto b = uchar(c);
            if (b < 0x80) {
                m_text.append(c);
            } else {
                m_text.append(char(0xC0 | (b >> 6)));
                m_text.append(char(0x80 | (b & 0x3F)));
            }
        }
        location = m_text;
    }
    const bool reference = kind == Kind::Reference;
    if (startsWithFolded(location, "file:")) {
        const QByteArrayView rest = location.sliced(5);
        QByteArrayView path;
        if (rest.startsWith("///")) {
            path = rest.sliced(2);
        } else if (startsWithFolded(rest, "//localhost/")) {
            path = rest.sliced(11);
        } else if (rest.startsWith("//")) {
            splitPath(location); // a file on another host: an address like any other
            return true;
        } else if (rest.startsWith('/')) {
            path = rest;
        } else {
            if (rest.isEmpty())
                return false;
            takeRelative(converted(rest, true, !rest.contains('/'), m_path));
            return true;
        }
        path = converted(path, true, false, m_path);
        // "/D:/Music/a.mp3": a drive's path, as lists made on Windows hold it.
        if (path.size() >= 3 && isLetter(path[1]) && path[2] == ':' &&
            (path.size() == 3 || path[3] == '/'))
            path = path.sliced(1);
        splitPath(path);
        return true;
    }
    if (isAddress(location)) {
        splitPath(location);
        return true;
    }
    if (isDrivePath(location)) {
        splitPath(converted(location, reference, true, m_path));
        return true;
    }
    const QByteArrayView path = converted(location, reference, !location.contains('/'), m_path);
    if (path.startsWith('/'))
        splitPath(path);
    else
        takeRelative(path);
    return true;
}

bool EntryLocation::appendTo(PlayListAppender &appender, QByteArrayView location, Kind kind)
{
    if (!take(location, kind))
        return false;
    appender.appendUtf8(m_fileName, m_folder);
    return true;
}

QByteArrayView EntryLocation::converted(QByteArrayView text, bool decode, bool backslashes,
                                        QByteArray &out)
{
    const bool percent = decode && std::memchr(text.data(), '%', size_t(text.size()));
    const bool backslash = backslashes && std::memchr(text.data(), '\\', size_t(text.size()));
    if (!percent && !backslash)
        return text;
    // A "%xx" of three bytes gives at most two (a Latin-1 byte as UTF-8): text's size is room.
    out.resize(text.size());
    char *const begin = out.data();
    char *o = begin;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!backslash) {
            // Up to the next "%" at once.
            const auto *next =
                static_cast<const char *>(std::memchr(text.data() + i, '%', size_t(size - i)));
            const qsizetype stop = next ? next - text.data() : size;
            std::memcpy(o, text.data() + i, size_t(stop - i));
            o += stop - i;
            i = stop;
            if (i == size)
                break;
        }
        const char c = text[i];
        if (percent && c == '%') {
            char *const run = o;
            while (i + 2 < size && text[i] == '%') {
                const int high = hexDigitValue(uchar(text[i + 1]));
                const int low = hexDigitValue(uchar(text[i + 2]));
                if (high < 0 || low < 0 || (high | low) == 0)
                    break;
                *o++ = char(high * 16 + low);
                i += 3;
            }
            if (o == run) { // a "%" that escapes nothing stays as it stands
                *o++ = c;
                ++i;
                continue;
            }
            const qsizetype length = o - run;
            if (QByteArrayView(run, length).isValidUtf8())
                continue;
            // Not UTF-8: each byte a Latin-1 character, widened in place from the back.
            qsizetype widened = length;
            for (qsizetype j = 0; j < length; ++j)
                widened += uchar(run[j]) >= 0x80;
            qsizetype k = widened;
            for (qsizetype j = length - 1; j >= 0; --j) {
                const auto b = uchar(run[j]);
                if (b < 0x80) {
                    run[--k] = char(b);
                } else {
                    run[--k] = char(0x80 | (b & 0x3F));
                    run[--k] = char(0xC0 | (b >> 6));
                }
            }
            o = run + widened;
            continue;
        }
        *o++ = backslash && c == '\\' ? '/' : c;
        ++i;
    }
    out.truncate(o - begin);
    return out;
}

void EntryLocation::splitPath(QByteArrayView path)
{
    // As FolderOfPath: a separator at the front names the root, whose folder is "".
    const auto *last = static_cast<const char *>(memrchr(path.data(), '/', size_t(path.size())));
    const qsizetype separator = last ? last - path.data() : -1;
    m_folder = separator <= 0 ? QByteArrayView("", 0) : path.first(separator);
    m_fileName = path.sliced(separator + 1);
}

void EntryLocation::takeRelative(QByteArrayView path)
{
    const qsizetype separator = path.lastIndexOf('/');
    if (separator < 0) {
        m_folder = m_defaultFolder;
        m_fileName = path;
        return;
    }
    if (!m_listFolderAbsolute) {
        // Rare (a default folder given relative): the ".." that stay need the general rule.
        m_resolved =
            resolvedPath(QString::fromUtf8(path), QString::fromUtf8(m_listFolder)).toUtf8();
        splitPath(m_resolved);
        return;
    }
    // The list's folder has its links resolved: ".." is its parent by the text. Above the
    // root is the root.
    const QByteArrayView folder = path.first(separator);
    // Only a ".." depends on where the links lead; without one the folder as named names the
    // same file.
    const bool up = folder == ".." || folder.startsWith("../") || folder.endsWith("/..") ||
                    folder.indexOf("/../") >= 0;
    const QByteArray &base = up ? m_listFolder : m_namedListFolder;
    m_resolved.resize(0);
    m_resolved.append(base.constData(), base.size());
    qsizetype at = 0;
    while (at <= folder.size()) {
        qsizetype next = folder.indexOf('/', at);
        if (next < 0)
            next = folder.size();
        const QByteArrayView part = folder.sliced(at, next - at);
        if (part == "..") {
            const qsizetype last = m_resolved.lastIndexOf('/');
            m_resolved.truncate(last < 0 ? 0 : last);
        } else if (!part.isEmpty() && part != ".") {
            m_resolved.append('/');
            m_resolved.append(part.data(), part.size());
        }
        at = next + 1;
    }
    m_folder = QByteArrayView(m_resolved.constData(), m_resolved.size());
    m_fileName = path.sliced(separator + 1);
}
