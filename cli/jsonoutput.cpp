#include "jsonoutput.h"

#include "readaskind.h"
#include "utf8text.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtAlgorithms>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

// What each byte needs: 0 copied as it is, 1 an escape, 2 the start of a multi-byte character.
struct ByteClasses
{
    // of() sets the whole table to 0 first, so bytes not named below, 0x7f among them, are copied
    // as they are.
    constexpr ByteClasses() : of()
    {
        for (int b = 0; b < 0x20; ++b)
            of[b] = 1;
        of[int('"')] = 1;
        of[int('\\')] = 1;
        for (int b = 0x80; b < 0x100; ++b)
            of[b] = 2;
    }
    // One place for each value of a uchar, so a byte can index it without a range check.
    uchar of[256];
};
constexpr ByteClasses Classes;

// Writes the escape of c at out; gives the end.
char *writeEscape(char *out, uchar c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const auto two = [out](char second) {
        out[0] = '\\';
        out[1] = second;
        return out + 2;
    };
    switch (c) {
    case '"':
        return two('"');
    case '\\':
        return two('\\');
    case '\b':
        return two('b');
    case '\f':
        return two('f');
    case '\n':
        return two('n');
    case '\r':
        return two('r');
    case '\t':
        return two('t');
    default: {
        const char escape[6] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xf]};
        std::memcpy(out, escape, 6);
        return out + 6;
    }
    }
}

// The most that WriteJsonUtf8 writes for length bytes: an escape of six for each, and room for
// a whole word at the end.
constexpr qsizetype jsonRoom(qsizetype length)
{
    return 6 * length + 10;
}

// Writes utf8 as a JSON string at out, which has JsonRoom(utf8.size()) bytes; gives the end.
char *writeJsonUtf8(char *out, QByteArrayView utf8)
{
    constexpr quint64 Ones = 0x0101010101010101ULL, Highs = 0x8080808080808080ULL;
    const auto anyZero = [](quint64 w) { return (w - Ones) & ~w & Highs; };
    const uchar *p = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *const end = p + utf8.size();
    *out++ = '"';
    while (p < end) {
        // Eight bytes at a time (the last ones padded with letters): copied up to the first
        // that needs more than a copy, a control character, quote, backslash or byte of a
        // multi-byte character. The lowest byte that the tests mark is always such a byte.
        constexpr quint64 Letters = 0x4141414141414141ULL;
        const size_t available = size_t(qMin<qsizetype>(end - p, 8));
        quint64 w;
        if (available == 8) {
            std::memcpy(&w, p, sizeof w);
        } else if (utf8.size() >= 8) {
            // The last eight bytes of the text, those before p shifted out: a whole load.
            std::memcpy(&w, end - 8, sizeof w);
            const int shift = int(8 - available) * 8;
            w = w >> shift | Letters << (64 - shift);
        } else {
            w = Letters;
            std::memcpy(&w, p, available);
        }
        const quint64 special = (w & Highs) | ((w - 0x20 * Ones) & ~w & Highs) |
                                anyZero(w ^ ('"' * Ones)) | anyZero(w ^ ('\\' * Ones));
        std::memcpy(out, &w, sizeof w);
        if (special == 0) {
            out += available;
            p += available;
            continue;
        }
        const int plain = qCountTrailingZeroBits(special) / 8;
        out += plain;
        p += plain;
        if (Classes.of[*p] == 0) {
            *out++ = char(*p++);
        } else if (Classes.of[*p] == 1) {
            out = writeEscape(out, *p++);
        } else if (const qsizetype length = utf8SequenceLength(p, end - p)) {
            std::memcpy(out, p, size_t(length));
            out += length;
            p += length;
        } else {
            // A name's byte that is not UTF-8 (a file system's): JSON is text, so U+FFFD.
            std::memcpy(out, "\xEF\xBF\xBD", 3);
            out += 3;
            ++p;
        }
    }
    *out++ = '"';
    return out;
}

// Writes the ASCII text at out; gives the end.
template <qsizetype N> char *writeAscii(char *out, const char (&text)[N])
{
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

} // namespace

void appendJsonUtf8(QByteArray &out, QByteArrayView utf8)
{
    const qsizetype at = out.size();
    out.resize(at + jsonRoom(utf8.size()));
    char *const begin = out.data();
    out.resize(writeJsonUtf8(begin + at, utf8) - begin);
}

void appendJsonString(QByteArray &out, const QString &text)
{
    if (text.isValidUtf16()) {
        appendJsonUtf8(out, text.toUtf8());
        return;
    }
    // A lone surrogate has no UTF-8: QJsonDocument writes it as an escape.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    out.append(QByteArrayView(array).sliced(1, array.size() - 2));
}

QByteArray formatJson(const QString &name, const PlayListFormat &format)
{
    const QJsonObject object{
        {QStringLiteral("name"), name},
        {QStringLiteral("extension"), format.extension},
        {QStringLiteral("header"), format.header},
        {QStringLiteral("body"), format.body},
        {QStringLiteral("footer"), format.footer},
        {QStringLiteral("escaping"), format.options.escaping == FormatOptions::Escaping::Xml
                                         ? QStringLiteral("xml")
                                         : QStringLiteral("none")},
        {QStringLiteral("separator"),
         format.options.separator == FormatOptions::Separator::Backslash ? QStringLiteral("\\")
                                                                         : QStringLiteral("/")},
        {QStringLiteral("comments"), format.options.comments},
        {QStringLiteral("readAs"), readAsName(format.options.readAs)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

namespace {

// The objects of the entries from first to before end, each after a comma but the list's
// first, each written in place in the room that it can need at most.
QByteArray entriesJson(const PlayList &entries, qsizetype first, qsizetype end)
{
    QByteArray piece((end - first) * 160 + 4096, Qt::Uninitialized);
    char *begin = piece.data();
    char *out = begin;
    // The entries' texts are UTF-8 already; a folder is escaped once per change.
    constexpr quint32 NoFolder = ~quint32(0);
    quint32 lastFolder = NoFolder;
    std::vector<char> folderRoom;
    QByteArrayView lastFolderJson;
    for (qsizetype i = first; i < end; ++i) {
        entries.prefetchAfter(i);
        if (entries.folderNumber(i) != lastFolder) {
            lastFolder = entries.folderNumber(i);
            const QByteArrayView utf8 = entries.folderUtf8(i);
            if (qsizetype(folderRoom.size()) < jsonRoom(utf8.size()))
                folderRoom.resize(size_t(jsonRoom(utf8.size())));
            lastFolderJson = QByteArrayView(
                folderRoom.data(), writeJsonUtf8(folderRoom.data(), utf8) - folderRoom.data());
        }
        const QByteArrayView name = entries.fileNameUtf8(i);
        const EntryMetadataUtf8 metadata = entries.metadataUtf8(i);
        const qsizetype room = 96 + lastFolderJson.size() + jsonRoom(name.size()) +
                               jsonRoom(metadata.title.size()) + jsonRoom(metadata.artist.size()) +
                               jsonRoom(metadata.album.size());
        if (piece.size() - (out - begin) < room) {
            const qsizetype used = out - begin;
            piece.resize(qMax(piece.size() * 2, used + room));
            begin = piece.data();
            out = begin + used;
        }
        out = i > 0 ? writeAscii(out, ",{\"folder\":") : writeAscii(out, "{\"folder\":");
        std::memcpy(out, lastFolderJson.constData(), size_t(lastFolderJson.size()));
        out += lastFolderJson.size();
        out = writeJsonUtf8(writeAscii(out, ",\"name\":"), name);
        if (entries.hasMetadata(i)) {
            out = writeJsonUtf8(writeAscii(out, ",\"title\":"), metadata.title);
            out = writeJsonUtf8(writeAscii(out, ",\"artist\":"), metadata.artist);
            out = writeJsonUtf8(writeAscii(out, ",\"album\":"), metadata.album);
            out = writeAscii(out, ",\"seconds\":");
            out = std::to_chars(out, out + 16, metadata.seconds).ptr;
        }
        *out++ = '}';
    }
    piece.truncate(out - begin);
    return piece;
}

} // namespace

void writePlayListJson(QIODevice &output, const QString &folder, const PlayList &entries,
                       bool complete)
{
    output.write(complete ? "{\"complete\":true,\"entries\":["
                          : "{\"complete\":false,\"entries\":[");
    // The entries in runs made a few at once on threads of their own, written in order, so
    // that a long list costs a fraction of its time and a few runs' memory.
    constexpr qsizetype RunLength = 8192;
    const size_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::deque<std::future<QByteArray>> ahead;
    for (qsizetype next = 0; next < entries.size() || !ahead.empty();) {
        while (next < entries.size() && ahead.size() < threads) {
            const qsizetype end = qMin(next + RunLength, entries.size());
            if (entries.size() <= RunLength)
                ahead.push_back(
                    std::async(std::launch::deferred, entriesJson, std::cref(entries), next, end));
            else
                ahead.push_back(
                    std::async(std::launch::async, entriesJson, std::cref(entries), next, end));
            next = end;
        }
        output.write(ahead.front().get());
        ahead.pop_front();
    }
    QByteArray piece("],\"folder\":");
    appendJsonString(piece, folder);
    piece.append("}\n");
    output.write(piece);
}
