#pragma once

#include "pathhelpers.h"
#include "playlistformat.h"
#include "utf8text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The escaping of the expansion's texts and its writers of bytes: XML escaping, percent-encoding,
// the one-line rule for tags and the format's folder separator, on QString texts and straight
// from UTF-8 into any output (expansionoutput.h).
namespace TemplateExpansion {

// A tag's text as one line of a list: a list's own tags may carry line breaks (XML's &#10;),
// which written inside a line would make the list read back as other entries, and other
// control characters, which XML may not hold. Each becomes a blank, as in the files' tags.
QString oneLine(const QString &text);

// Writes a replacement: XML-escaped when the format asks for it.
template <typename Output> void put(Output &out, QStringView text, const FormatOptions &options)
{
    if (options.escaping != FormatOptions::Escaping::Xml) {
        out.append(text);
        return;
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QStringView entity;
        switch (text[i].unicode()) {
        case u'&':
            entity = u"&amp;";
            break;
        case u'<':
            entity = u"&lt;";
            break;
        case u'>':
            entity = u"&gt;";
            break;
        case u'"':
            entity = u"&quot;";
            break;
        case u'\'':
            entity = u"&apos;";
            break;
        default:
            continue;
        }
        out.append(text.sliced(from, i - from));
        out.append(entity);
        from = i + 1;
    }
    out.append(text.sliced(from));
}

// Whether XML escapes the byte.
inline bool escapedInXml(char b)
{
    return b == '&' || b == '<' || b == '>' || b == '"' || b == '\'';
}

// The first byte from p on that XML escapes, or end; sixteen bytes at a time.
inline const char *findEscapedInXml(const char *p, const char *const end)
{
#ifdef __SSE2__
    const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'),
                  quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\'');
    const auto hits = [&](const char *at) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        return unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, amp), _mm_cmpeq_epi8(b, lt)),
                                      _mm_or_si128(_mm_cmpeq_epi8(b, gt), _mm_cmpeq_epi8(b, quot))),
                         _mm_cmpeq_epi8(b, apos))));
    };
    if (const char *found = findSixteenAtATime(p, end, hits))
        return found;
#endif
    while (p < end && !escapedInXml(*p))
        ++p;
    return p;
}

// The same for UTF-8 (or a name's own bytes), escaped on the bytes straight into the output.
template <typename Output>
void putUtf8(Output &out, QByteArrayView text, const FormatOptions &options)
{
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    const char *const first =
        options.escaping == FormatOptions::Escaping::Xml ? findEscapedInXml(begin, end) : end;
    if (first == end) {
        out.appendUtf8(text);
        return;
    }
    // "&quot;" is the longest entity: six bytes for one.
    out.appendWritten(text.size() * 6, [begin, end, first](char *to) {
        to = std::copy(begin, first, to);
        for (const char *p = first; p < end;) {
            switch (*p) {
            case '&':
                to = std::copy_n("&amp;", 5, to);
                break;
            case '<':
                to = std::copy_n("&lt;", 4, to);
                break;
            case '>':
                to = std::copy_n("&gt;", 4, to);
                break;
            case '"':
                to = std::copy_n("&quot;", 6, to);
                break;
            default:
                to = std::copy_n("&apos;", 6, to);
            }
            const char *const next = findEscapedInXml(++p, end);
            to = std::copy(p, next, to);
            p = next;
        }
        return to;
    });
}

// A file's URI (EntryUri) from the bytes of its folder and name, percent-encoded straight into
// the output; an address or a drive path as it is.
template <typename Output>
void putUriUtf8(Output &out, QByteArrayView folder, QByteArrayView fileName,
                const FormatOptions &options)
{
    const char separator = char(PathSeparator.unicode());
    // A scheme begins with a letter: a path that begins with "/" has none.
    if (!folder.empty() && folder.front() != separator) {
        const QByteArray full = folder.toByteArray() + separator + fileName.toByteArray();
        if (hasUriScheme(full) || isDrivePath(QString::fromLatin1(full.left(3)))) {
            putUtf8(out, full, options);
            return;
        }
    }
    // Encoded, the text holds no character that XML escapes.
    const bool absolute = folder.empty() || folder.front() == separator;
    out.appendWritten((folder.size() + 1 + fileName.size()) * 3 + 7 + PercentEncodeSlack,
                      [&](char *to) {
                          if (absolute)
                              to = std::copy_n("file://", 7, to);
                          to = percentEncodeInto(folder, to);
                          *to++ = separator;
                          return percentEncodeInto(fileName, to);
                      });
}

// Whether valid UTF-8 holds a control character (C0, DEL or C1), which OneLine replaces.
inline bool holdsControlCharacter(QByteArrayView utf8)
{
    const char *const end = utf8.data() + utf8.size();
    for (const char *p = utf8.data(); (p = findControlCandidate(p, end)) < end; ++p) {
        if (uchar(*p) != 0xc2 || (p + 1 < end && uchar(p[1]) < 0xa0))
            return true;
    }
    return false;
}

// A tag's UTF-8 on one line, as OneLine: each control character a blank, and bytes that are not
// UTF-8 as the text made of them has them; made in scratch where it differs.
inline QByteArrayView oneLineUtf8(QByteArrayView utf8, QByteArray &scratch)
{
    if (isPrintableAscii(utf8))
        return utf8;
    if (!utf8.isValidUtf8()) {
        scratch = oneLine(QString::fromUtf8(utf8)).toUtf8();
        return scratch;
    }
    if (!holdsControlCharacter(utf8))
        return utf8;
    scratch.resize(0);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto b = uchar(utf8[i]);
        if (b < 0x20 || b == 0x7f) {
            scratch.append(' ');
        } else if (b == 0xc2 && i + 1 < utf8.size() && uchar(utf8[i + 1]) < 0xa0) {
            scratch.append(' ');
            ++i;
        } else {
            scratch.append(char(b));
        }
    }
    return scratch;
}

// A file name without its extension, as NameWithoutExtension, on its bytes.
inline QByteArrayView nameWithoutExtensionUtf8(QByteArrayView fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.first(dot) : fileName;
}

// A path's UTF-8 (or bytes) written with the format's separator.
template <typename Output>
void putPathUtf8(Output &out, QByteArrayView path, const FormatOptions &options)
{
    if (options.separator != FormatOptions::Separator::Backslash || !path.contains('/')) {
        putUtf8(out, path, options);
        return;
    }
    qsizetype from = 0;
    for (qsizetype slash; (slash = path.indexOf('/', from)) >= 0; from = slash + 1) {
        putUtf8(out, path.sliced(from, slash - from), options);
        out.appendUtf8("\\");
    }
    putUtf8(out, path.sliced(from), options);
}

// A path written with the format's separator.
template <typename Output> void putPath(Output &out, QStringView path, const FormatOptions &options)
{
    if (options.separator == FormatOptions::Separator::Backslash && path.contains(PathSeparator))
        put(out, path.toString().replace(PathSeparator, QLatin1Char('\\')), options);
    else
        put(out, path, options);
}

} // namespace TemplateExpansion
