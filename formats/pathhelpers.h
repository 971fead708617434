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
QString FileNameOfPath(const QString &path);

// An entry's full file name: folder, separator, file name (as %F writes it).
QString FullPathOf(const QString &folder, const QString &fileName);

// Name order: letter case ignored, then the names as they are, so that the order is total.
int CompareNames(const QString &a, const QString &b);

// A file name without its extension (from its last "."); a name that only begins with a "."
// is kept whole.
QString NameWithoutExtension(QStringView fileName);

// The path with "." and ".." resolved and repeated separators made one, by the text alone
// (links are not followed). ".." above the root stays at the root; a relative path keeps the
// ".." it cannot resolve.
QString CleanPath(const QString &path);

// The folder that a play list's relative paths refer to: that of the list's absolute path.
QString ListFolderOfPath(const QString &listPath);

// path relative to folder, with "../" where needed. Both must be absolute; otherwise path is
// given unchanged.
QString RelativePath(const QString &path, const QString &folder);

// A relative text resolved against folder and cleaned; an absolute one only cleaned.
QString ResolvedPath(const QString &text, const QString &folder);

// Whether text begins with a URI scheme and its ":" ("http:", "file:").
bool HasUriScheme(QStringView text);

// The path as UTF-8, each byte outside the unreserved characters and "/" percent-encoded.
QString PercentEncoded(const QString &path);
// The same for a path's bytes, which need not be UTF-8.
QString PercentEncodedBytes(QByteArrayView bytes);

// Percent-encoded bytes decoded as UTF-8 (Latin-1 where they are not); a "%" without two hex
// digits stays as it stands.
QString PercentDecoded(QStringView text);

// The bytes of text (those it holds, no text of its own) with each "%" and two hex digits
// decoded; a "%" without them stays as it stands.
QByteArray PercentDecodedBytes(QByteArrayView text);

// Where the path of a file URI begins (after "file://", "file://localhost" or "file:"), or -1
// when text is none: PathOfFileUri's forms.
qsizetype FileUriPathStart(QStringView uri);

// "file://" and the path percent-encoded.
QString FileUriOfPath(const QString &path);

// The path of a "file:///p", "file://localhost/p" or "file:/p" URI, percent-decoded; nothing
// for any other text.
std::optional<QString> PathOfFileUri(QStringView uri);
