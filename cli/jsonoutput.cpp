#include "jsonoutput.h"

#include "readaskind.h"
#include "utf8text.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What each byte needs: 0 copied as it is, 1 an escape, 2 the start of a multi-byte character.
struct ByteClasses
{
    constexpr ByteClasses() : of()
    {
        for (int b = 0; b < 0x20; ++b)
            of[b] = 1;
        of[int('"')] = 1;
        of[int('\\')] = 1;
        for (int b = 0x80; b < 0x100; ++b)
            of[b] = 2;
    }
    uchar of[256];
};
constexpr ByteClasses Classes;

void AppendEscape(QByteArray &out, uchar c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out.append("\\\"", 2);
        break;
    case '\\':
        out.append("\\\\", 2);
        break;
    case '\b':
        out.append("\\b", 2);
        break;
    case '\f':
        out.append("\\f", 2);
        break;
    case '\n':
        out.append("\\n", 2);
        break;
    case '\r':
        out.append("\\r", 2);
        break;
    case '\t':
        out.append("\\t", 2);
        break;
    default: {
        const char escape[6] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xf]};
        out.append(escape, 6);
        break;
    }
    }
}

} // namespace

void AppendJsonUtf8(QByteArray &out, QByteArrayView utf8)
{
    const uchar *p = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *const end = p + utf8.size();
    out.append('"');
    while (p < end) {
        const uchar *run = p;
        while (p < end && Classes.of[*p] == 0)
            ++p;
        if (p > run)
            out.append(reinterpret_cast<const char *>(run), p - run);
        if (p == end)
            break;
        if (Classes.of[*p] == 1) {
            AppendEscape(out, *p++);
        } else if (const qsizetype length = Utf8SequenceLength(p, end - p)) {
            out.append(reinterpret_cast<const char *>(p), length);
            p += length;
        } else {
            // A name's byte that is not UTF-8 (a file system's): JSON is text, so U+FFFD.
            out.append("\xEF\xBF\xBD", 3);
            ++p;
        }
    }
    out.append('"');
}

void AppendJsonString(QByteArray &out, const QString &text)
{
    if (text.isValidUtf16()) {
        AppendJsonUtf8(out, text.toUtf8());
        return;
    }
    // A lone surrogate has no UTF-8: QJsonDocument writes it as an escape.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    out.append(QByteArrayView(array).sliced(1, array.size() - 2));
}

QByteArray FormatJson(const QString &name, const PlayListFormat &format)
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
        {QStringLiteral("readAs"), ReadAsName(format.options.readAs)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

void WritePlayListJson(QIODevice &output, const QString &folder, const PlayList &entries,
                       bool complete)
{
    // Written in large pieces.
    constexpr qsizetype PieceSize = 1 << 20;
    QByteArray piece;
    piece.reserve(PieceSize + 4096);
    piece.append(complete ? "{\"complete\":true,\"entries\":["
                          : "{\"complete\":false,\"entries\":[");
    // The entries' texts are UTF-8 already; a folder is escaped once per change.
    constexpr quint32 NoFolder = ~quint32(0);
    quint32 lastFolder = NoFolder;
    QByteArray lastFolderJson;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries.PrefetchAfter(i);
        if (entries.FolderNumber(i) != lastFolder) {
            lastFolder = entries.FolderNumber(i);
            lastFolderJson.resize(0);
            AppendJsonUtf8(lastFolderJson, entries.FolderUtf8(i));
        }
        piece.append(i > 0 ? ",{\"folder\":" : "{\"folder\":");
        piece.append(lastFolderJson);
        piece.append(",\"name\":");
        AppendJsonUtf8(piece, entries.FileNameUtf8(i));
        if (entries.HasMetadata(i)) {
            const EntryMetadataUtf8 metadata = entries.MetadataUtf8(i);
            piece.append(",\"title\":");
            AppendJsonUtf8(piece, metadata.title);
            piece.append(",\"artist\":");
            AppendJsonUtf8(piece, metadata.artist);
            piece.append(",\"album\":");
            AppendJsonUtf8(piece, metadata.album);
            piece.append(",\"seconds\":");
            piece.append(QByteArray::number(metadata.seconds));
        }
        piece.append('}');
        if (piece.size() >= PieceSize) {
            output.write(piece);
            piece.resize(0);
        }
    }
    piece.append("],\"folder\":");
    AppendJsonString(piece, folder);
    piece.append("}\n");
    output.write(piece);
}
