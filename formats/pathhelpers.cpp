/*
 * Handles paths as text: splits and cleans them, makes them relative to a folder or resolves them
 * against it, recognises URIs and drive paths, and converts percent escapes. Relative and resolved
 * QString paths go through cleanPath, so segments can be compared one by one. The ListFolder
 * overloads pick the folder as named or its real one, then hand over to the plain overloads; only
 * the building of a ListFolder asks the system. Encoding runs from percentEncoded through
 * percentEncodedBytes to percentEncodeInto, which works on bytes. Nothing is kept between calls.
 */
#include "pathhelpers.h"

#include "naturalorder.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <QtEndian>

#include <array>
#include <cstring>
#include <type_traits>

QString ExtensionOfPath(const QString &path)
{
    // The search is not limited to the file name: "/a.b/c" gives ".b/c", and "README" gives
    // ".README".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return QLatin1Char('.') + (dot < 0 ? path : path.mid(dot + 1));
}

QString nameWithoutExtension(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? fileName.left(dot) : fileName).toString();
}

QString FolderOfPath(const QString &path)
{
    const qsizetype separator = path.lastIndexOf(PathSeparator);
    // A file directly in the root also gives "": for "/a.mp3" the separator is at 0.
    // listFolderOfPath gives "/" there instead.
    return separator <= 0 ? QString() : path.left(separator);
}

QString fileNameOfPath(const QString &path)
{
    // Without a separator lastIndexOf gives -1, so mid starts at 0 and takes the whole path.
    return path.mid(path.lastIndexOf(PathSeparator) + 1);
}

QString fullPathOf(const QString &folder, const QString &fileName)
{
    return folder + PathSeparator + fileName;
}

int compareNames(const QString &a, const QString &b)
{
    return NaturalOrder::compare(a, b);
}

QString cleanPath(const QString &path)
{
    const bool absolute = path.startsWith(PathSeparator);
    QStringList parts;
    for (const QString &part : path.split(PathSeparator, Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // Only a real name is cancelled by "..": "a/../../b" becomes "../b", and "../../b"
            // keeps both. In an absolute path a surplus ".." is dropped, so "/../a" becomes "/a".
            if (!parts.isEmpty() && parts.constLast() != QLatin1String(".."))
                parts.removeLast();
            else if (!absolute)
                parts.append(part);
            continue;
        }
        parts.append(part);
    }
    const QString joined = parts.join(PathSeparator);
    if (absolute)
        return PathSeparator + joined;
    // A relative path that cancels itself out, such as "a/..", is the current folder, not an empty
    // text.
    return joined.isEmpty() ? QStringLiteral(".") : joined;
}

QString listFolderOfPath(const QString &listPath)
{
    // A relative list path is taken from the process's current folder. Cleaning comes before the
    // cut, so that a "." or ".." segment is not taken for part of the folder.
    const QString absolute = cleanPath(QFileInfo(listPath).absoluteFilePath());
    const qsizetype separator = absolute.lastIndexOf(PathSeparator);
    return separator <= 0 ? QString(PathSeparator) : absolute.left(separator);
}

ListFolder listFolderOf(const QString &listPath)
{
    ListFolder folder{listFolderOfPath(listPath), {}};
    folder.real = QFileInfo(folder.path).canonicalFilePath();
    // canonicalFilePath gives an empty string for a folder that does not exist; with that as its
    // base, relativePath would return every path unchanged.
    if (folder.real.isEmpty())
        folder.real = folder.path;
    return folder;
}

namespace {

// Whether a cleaned relative path climbs out of its folder (CleanPath keeps ".." only in front).
bool climbs(const QString &relative)
{
    // The "/" in the prefix matters: a name such as "..a" begins with two dots but stays inside
    // the folder.
    return relative == QLatin1String("..") || relative.startsWith(QLatin1String("../"));
}

// Whether a text holds a ".." segment.
bool holdsDotDot(QStringView text)
{
    // The search goes on one character after each hit, so dots inside a name do not end it: in
    // "a..b/../c" the first pair fails and the second is found.
    for (qsizetype at = text.indexOf(u".."); at >= 0; at = text.indexOf(u"..", at + 1)) {
        const qsizetype end = at + 2;
        if ((at == 0 || text.at(at - 1) == PathSeparator) &&
            (end == text.size() || text.at(end) == PathSeparator))
            return true;
    }
    return false;
}

} // namespace

QString relativePath(const QString &path, const ListFolder &folder)
{
    const QString relative = relativePath(path, folder.path);
    // With path /home/u/link and real /mnt/d/lists, "/home/u/a.mp3" is "../a.mp3" from the named
    // folder, which the system would look for in /mnt/d. From the real one it is
    // "../../../home/u/a.mp3".
    if (folder.real == folder.path || !climbs(relative))
        return relative;
    return relativePath(path, folder.real);
}

QString resolvedPath(const QString &text, const ListFolder &folder)
{
    // cleanPath removes ".." by text alone, which matches the system's answer only if the folder
    // before it has no links left. This is the counterpart of the choice in relativePath.
    return resolvedPath(text, holdsDotDot(text) ? folder.real : folder.path);
}

QString relativePath(const QString &path, const QString &folder)
{
    if (!path.startsWith(PathSeparator) || !folder.startsWith(PathSeparator))
        return path;
    const QStringList target = cleanPath(path).split(PathSeparator, Qt::SkipEmptyParts);
    const QStringList base = cleanPath(folder).split(PathSeparator, Qt::SkipEmptyParts);
    qsizetype common = 0;
    // Whole segments are compared, so "/music" and "/musical" share nothing. For "/m/rock/a.mp3"
    // from "/m/lists" one segment is common, which gives "../rock/a.mp3".
    while (common < target.size() && common < base.size() && target.at(common) == base.at(common))
        ++common;
    // A path that is the folder itself has no name to give: the folder as "." or "..".
    QStringList parts;
    for (qsizetype i = common; i < base.size(); ++i)
        parts.append(QStringLiteral(".."));
    for (qsizetype i = common; i < target.size(); ++i)
        parts.append(target.at(i));
    return parts.isEmpty() ? QStringLiteral(".") : parts.join(PathSeparator);
}

namespace {

// Whether UTF-8 is an absolute path that CleanPath leaves as it is: no empty, "." or ".."
// segment, no "/" at the end but the root's.
bool isCleanAbsolute(QByteArrayView path)
{
    if (path.isEmpty() || path.front() != '/')
        return false;
    if (path.size() == 1)
        return true;
    qsizetype start = 1;
    // i runs up to size itself, so that the end of the text closes the last segment. After a final
    // "/" that segment is empty, and the path is refused.
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        const QByteArrayView segment = path.sliced(start, i - start);
        if (segment.isEmpty() || segment == QByteArrayView(".") || segment == QByteArrayView(".."))
            return false;
        start = i + 1;
    }
    return true;
}

} // namespace

std::optional<QByteArray> cleanRelativePathUtf8(QByteArrayView path, QByteArrayView folder)
{
    if (!isCleanAbsolute(path) || !isCleanAbsolute(folder))
        return std::nullopt;
    // The whole segments both begin with: common is where the first that differs begins, less
    // its "/".
    qsizetype common = 1;
    // The end of either text counts as a segment end and is tested before indexing, so neither is
    // read past its size. For "/m/rock/a" and "/m/lists", common becomes 2 at the second "/", and
    // the loop stops at "r" against "l".
    for (qsizetype i = 1;; ++i) {
        const bool pathEnd = i == path.size() || path[i] == '/';
        const bool folderEnd = i == folder.size() || folder[i] == '/';
        if (pathEnd && folderEnd) {
            common = i;
            if (i == path.size() || i == folder.size())
                break;
            continue;
        }
        if (pathEnd || folderEnd || path[i] != folder[i])
            break;
    }
    const auto rest = [common](QByteArrayView text) {
        QByteArrayView tail = text.sliced(common);
        // The tail begins with "/" except where only the root is common: there common is still 1,
        // already past the "/", and nothing must be cut off.
        return tail.startsWith('/') ? tail.sliced(1) : tail;
    };
    QByteArray relative;
    if (const QByteArrayView up = rest(folder); !up.isEmpty()) {
        // One ".." stands for the first segment left in the folder, and each "/" in the rest adds
        // another: "x/y" gives "../..".
        relative = "..";
        for (qsizetype i = up.indexOf('/'); i >= 0; i = up.indexOf('/', i + 1))
            relative.append("/..");
    }
    if (const QByteArrayView down = rest(path); !down.isEmpty()) {
        if (!relative.isEmpty())
            relative.append('/');
        relative.append(down);
    }
    return relative.isEmpty() ? QByteArray(".") : relative;
}

QString resolvedPath(const QString &text, const QString &folder)
{
    if (text.startsWith(PathSeparator))
        return cleanPath(text);
    return cleanPath(folder + PathSeparator + text);
}

namespace {

template <typename Text> bool startsWithUriScheme(Text text)
{
    // One body serves UTF-8 and UTF-16: the tests below match only ASCII, and each byte of a
    // longer UTF-8 character is 0x80 or more, so none can pass for a letter or a colon.
    const auto at = [&](qsizetype i) -> char16_t {
        if constexpr (std::is_same_v<Text, QByteArrayView>)
            return uchar(text[i]);
        else
            return text[i].unicode();
    };
    const auto isLetter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    // "file:" in any letter case (c | 0x20 folds exactly the two cases of a letter).
    if (text.size() >= 5 && (at(0) | 0x20) == u'f' && (at(1) | 0x20) == u'i' &&
        (at(2) | 0x20) == u'l' && (at(3) | 0x20) == u'e' && at(4) == u':')
        return true;
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":"; here with "//".
    if (text.size() == 0 || !isLetter(at(0)))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = at(i);
        if (c == u':')
            return i + 2 < text.size() && at(i + 1) == u'/' && at(i + 2) == u'/';
        if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return false;
}

} // namespace

bool hasUriScheme(QStringView text)
{
    return startsWithUriScheme(text);
}

bool hasUriScheme(QByteArrayView text)
{
    return startsWithUriScheme(text);
}

bool isDrivePath(QStringView text)
{
    // A letter and colon followed by anything else is no drive path: "D:a.mp3" gives false. The
    // size tests come first and guard each index.
    return text.size() >= 2 && text.at(0).isLetter() && text.at(0).unicode() < 0x80 &&
           text.at(1) == u':' && (text.size() == 2 || text.at(2) == u'/' || text.at(2) == u'\\');
}

bool firstSegmentHoldsColon(QStringView path)
{
    const qsizetype colon = path.indexOf(u':');
    if (colon < 0 || path.startsWith(PathSeparator))
        return false;
    const qsizetype separator = path.indexOf(PathSeparator);
    // Only a colon before the first "/" counts: "Live:2001/a.mp3" gives true, "a/b:c.mp3" false.
    return separator < 0 || colon < separator;
}

QString percentEncoded(const QString &path)
{
    return percentEncodedBytes(path.toUtf8());
}

char *percentEncodeInto(QByteArrayView bytes, char *out)
{
    // Each byte's text (itself, or its escape) in the low bytes, its length in the high one:
    // RFC 3986's unreserved characters and "/" are kept as they are.
    static constexpr auto Texts = [] {
        constexpr char Hex[] = "0123456789ABCDEF";
        std::array<quint32, 256> texts{};
        for (quint32 b = 0; b < 256; ++b) {
            const bool kept = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                              (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
                              b == '~' || b == '/';
            texts[b] = kept ? b | 1u << 24
                            : quint32('%') | quint32(uchar(Hex[b >> 4])) << 8 |
                                  quint32(uchar(Hex[b & 15])) << 16 | 3u << 24;
        }
        return texts;
    }();
    // Four bytes stored for every byte, without a branch: the next text overwrites what lies
    // past this one's length.
    const auto *b = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const end = b + bytes.size();
    for (; b < end; ++b) {
        const quint32 text = Texts[*b];
        // The length is masked off, and the little-endian order puts the text's first character at
        // the lowest address on any machine. A space (0x20) is stored as "%", "2", "0" and a zero,
        // and out moves on by 3.
        const quint32 little = qToLittleEndian(text & 0xffffff);
        std::memcpy(out, &little, 4);
        out += text >> 24;
    }
    return out;
}

QString percentEncodedBytes(QByteArrayView bytes)
{
    // Sized for the worst case, every byte escaped, plus the room the last four-byte store needs;
    // truncate then cuts it to the length written.
    QByteArray encoded(bytes.size() * 3 + PercentEncodeSlack, Qt::Uninitialized);
    encoded.truncate(percentEncodeInto(bytes, encoded.data()) - encoded.data());
    return QString::fromLatin1(encoded);
}

QString percentDecoded(QStringView text)
{
    const auto hexValue = [](QStringView text, qsizetype i) {
        return i < text.size() ? hexDigitValue(text.at(i).unicode()) : -1;
    };
    QString decoded;
    decoded.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        QByteArray bytes;
        // Neighbouring escapes are collected before decoding, because one character may span
        // several: "%C3%A9" is a single "é", and neither byte is valid UTF-8 alone.
        while (i < text.size() && text.at(i) == u'%' && hexValue(text, i + 1) >= 0 &&
               hexValue(text, i + 2) >= 0) {
            bytes.append(char(hexValue(text, i + 1) * 16 + hexValue(text, i + 2)));
            i += 3;
        }
        if (!bytes.isEmpty()) {
            // Stateless makes a run that ends inside a character an error instead of waiting for
            // more bytes; ConvertInitialBom keeps a leading U+FEFF that the decoder would
            // otherwise drop.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
            QString run = utf8.decode(bytes);
            // hasError is known only after decode. One bad byte turns its whole run to Latin-1,
            // but runs apart from it are judged on their own.
            decoded.append(utf8.hasError() ? QString::fromLatin1(bytes) : run);
            continue;
        }
        decoded.append(text.at(i));
        ++i;
    }
    return decoded;
}

QString fileUriOfPath(const QString &path)
{
    return QStringLiteral("file://") + percentEncoded(path);
}

qsizetype fileUriPathStart(QStringView uri)
{
    if (uri.startsWith(u"file:///", Qt::CaseInsensitive))
        return 7;
    if (uri.startsWith(u"file://localhost/", Qt::CaseInsensitive))
        return 16;
    if (uri.startsWith(u"file:/", Qt::CaseInsensitive) &&
        !uri.startsWith(u"file://", Qt::CaseInsensitive))
        return 5;
    return -1;
}

std::optional<QString> pathOfFileUri(QStringView uri)
{
    const qsizetype start = fileUriPathStart(uri);
    if (start < 0)
        return std::nullopt;
    return percentDecoded(uri.mid(start));
}

QByteArray percentDecodedBytes(QByteArrayView text)
{
    const auto hexValue = [](char c) { return hexDigitValue(uchar(c)); };
    QByteArray decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded.append(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // With the loop's own step this passes all three characters. The decoded byte is not
            // looked at again, so "%2541" gives "%41", not "A".
            i += 2;
        } else {
            decoded.append(text[i]);
        }
    }
    return decoded;
}
