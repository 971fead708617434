#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The separator between a folder and a file name: the one place that names it.
inline constexpr QChar PathSeparator = QLatin1Char('/');

// "." followed by everything after the last "." of the whole path (folder part included),
// or by the whole path when it has none. Letter case is kept.
QString ExtensionOfPath(const QString &path);

// Everything before the last separator of the path, or "" when it has none.
QString FolderOfPath(const QString &path);

// Everything after the last separator of the path, or the whole path when it has none.
QString fileNameOfPath(const QString &path);

// An entry's full file name: folder, separator, file name (as %F writes it).
QString fullPathOf(const QString &folder, const QString &fileName);

// Name order: runs of digits by their value, letter case ignored, then the names with their case
// and as they are, so that the order is total (NaturalOrder).
int compareNames(const QString &a, const QString &b);

// A file name without its extension (from its last "."); a name that only begins with a "."
// is kept whole.
QString nameWithoutExtension(QStringView fileName);

// The path with "." and ".." resolved and repeated separators made one, by the text alone
// (links are not followed). ".." above the root stays at the root; a relative path keeps the
// ".." it cannot resolve.
QString cleanPath(const QString &path);

// The folder that a play list's relative paths refer to: that of the list's absolute path.
QString listFolderOfPath(const QString &listPath);

// A play list's folder as named and as the system finds it. A ".." in a relative path is
// taken by the system from the real folder, so where one stands, the real folder is what it
// is worked out from; a relative path without one names the same file from either.
struct ListFolder
{
    QString path; // absolute and cleaned, links as named
    QString real; // path with its links resolved; path itself when it does not exist
};
// The list's folder, its links resolved once (a save or a load makes one).
ListFolder listFolderOf(const QString &listPath);

// path relative to folder, with "../" where needed. Both must be absolute; otherwise path is
// given unchanged.
QString relativePath(const QString &path, const QString &folder);
// The same from a list's folder: from its real folder when the path leaves the folder.
QString relativePath(const QString &path, const ListFolder &folder);

// RelativePath on UTF-8 for a path and a folder that are both absolute and clean (CleanPath
// leaves them as they are), or nothing for others.
std::optional<QByteArray> cleanRelativePathUtf8(QByteArrayView path, QByteArrayView folder);

// A relative text resolved against folder and cleaned; an absolute one only cleaned.
QString resolvedPath(const QString &text, const QString &folder);
// The same against a list's folder: against its real folder when the text holds "..".
QString resolvedPath(const QString &text, const ListFolder &folder);

// Whether text is a URI: a scheme followed by "://" ("http://h/a"), or a "file:" URI of any
// form. A colon alone makes none: "Track:1.mp3" and "Live:2001/a.mp3" are names.
bool hasUriScheme(QStringView text);
bool hasUriScheme(QByteArrayView text);

// Whether text is a path on a drive as other systems write it ("D:/Music", "D:\\Music", the
// drive "D:" itself): neither a URI nor relative to anything here.
bool isDrivePath(QStringView text);

// Whether the first segment of a relative path holds a ":", which readers that see a scheme
// in any "name:" would take for a URI; written from "./" it is a path to all of them.
bool firstSegmentHoldsColon(QStringView path);

// The path as UTF-8, each byte outside the unreserved characters and "/" percent-encoded.
QString percentEncoded(const QString &path);
// The same for a path's bytes, which need not be UTF-8.
QString percentEncodedBytes(QByteArrayView bytes);
// The same written at out, which has room for three bytes for each of bytes and
// PercentEncodeSlack more (written over, past the end it gives).
char *percentEncodeInto(QByteArrayView bytes, char *out);
inline constexpr qsizetype PercentEncodeSlack = 3;

// Percent-encoded bytes decoded as UTF-8 (Latin-1 where they are not); a "%" without two hex
// digits stays as it stands. Every byte is a character of the name: an encoded U+FEFF is one.
QString percentDecoded(QStringView text);

// The bytes of text (those it holds, no text of its own) with each "%" and two hex digits
// decoded; a "%" without them stays as it stands.
QByteArray percentDecodedBytes(QByteArrayView text);
// The value of a hexadecimal digit of a percent escape, or -1.
constexpr int hexDigitValue(char16_t c)
{
    return c >= u'0' && c <= u'9'   ? c - u'0'
           : c >= u'a' && c <= u'f' ? c - u'a' + 10
           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                    : -1;
}

// Where the path of a file URI begins (after "file://", "file://localhost" or "file:"), or -1
// when text is none: PathOfFileUri's forms.
qsizetype fileUriPathStart(QStringView uri);

// "file://" and the path percent-encoded.
QString fileUriOfPath(const QString &path);

// The path of a "file:///p", "file://localhost/p" or "file:/p" URI, percent-decoded; nothing
// for any other text.
std::optional<QString> pathOfFileUri(QStringView uri);
