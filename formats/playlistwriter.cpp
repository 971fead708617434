#include "playlistwriter.h"

#include "endofdata.h"
#include "filekind.h"
#include "formatcatalogue.h"
#include "formaterrorreport.h"
#include "lineends.h"
#include "pathhelpers.h"
#include "playlistformat.h"
#include "playlistinput.h"
#include "reporter.h"
#include "systemnames.h"
#include "tagreader.h"
#include "templatecodes.h"
#include "tracklength.h"
#include "utf8text.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using TemplateCodes::AllowedIn;
using TemplateCodes::Code;
using TemplateCodes::CodeOf;
using TemplateCodes::WriterRefusal;

// The decimal digits of a non-negative number, without building a string for them.
struct Digits
{
    explicit Digits(qsizetype number)
    {
        do {
            text[--start] = char16_t(u'0' + number % 10);
            number /= 10;
        } while (number > 0);
    }
    QStringView View() const { return QStringView(text + start, Size - start); }

    static constexpr int Size = 24;
    char16_t text[Size];
    int start = Size;
};

// Expansion output into a string (ExpandTemplate).
class StringOutput
{
public:
    explicit StringOutput(QString &text) : m_text(text) {}
    void Append(QStringView text) { m_text.append(text); }
    void AppendUtf8(QByteArrayView text) { m_text.append(QString::fromUtf8(text)); }

private:
    QString &m_text;
};

// Expansion output for the file, gathered as UTF-8 and written in large pieces. Text that is
// UTF-8 already (the entries' names and folders) is copied as it is.
class FileOutput
{
public:
    explicit FileOutput(QIODevice &file) : m_file(file), m_bytes(BufferSize) {}

    void Append(QStringView text)
    {
        m_used = WriteUtf8(Room(text.size() * 3), text) - m_bytes.data();
    }
    void AppendUtf8(QByteArrayView text)
    {
        char *out = Room(text.size());
        if (!text.isEmpty())
            std::memcpy(out, text.data(), size_t(text.size()));
        m_used += text.size();
    }
    // Gives false once any write has failed.
    bool Flush()
    {
        // A short write carries no reason; the next attempt gives it (disk full, say).
        const char *data = m_bytes.data();
        const char *const end = data + m_used;
        m_used = 0;
        while (data < end && m_error.isEmpty()) {
            const qint64 written = m_file.write(data, end - data);
            if (written <= 0)
                m_error = m_file.errorString();
            else
                data += written;
        }
        return m_error.isEmpty();
    }
    // Why the first failed write failed (the file forgets it by the time it is committed).
    QString Error() const { return m_error; }

private:
    // Where count more bytes go.
    char *Room(qsizetype count)
    {
        if (m_used + count > qsizetype(m_bytes.size())) {
            Flush();
            if (count > qsizetype(m_bytes.size()))
                m_bytes.resize(size_t(count));
        }
        return m_bytes.data() + m_used;
    }

    static constexpr qsizetype BufferSize = 1 << 20;
    QIODevice &m_file;
    std::vector<char> m_bytes;
    qsizetype m_used = 0;
    QString m_error;
};

// Output for texts that hold a path's bytes one to a character (ByteText): each character is
// written as its byte, so that a name that is not UTF-8 is written as the bytes it is.
template <typename Output> class ByteOutput
{
public:
    explicit ByteOutput(Output &out) : m_out(out) {}
    void Append(QStringView bytes) { m_out.AppendUtf8(bytes.toLatin1()); }
    void AppendUtf8(QByteArrayView bytes) { m_out.AppendUtf8(bytes); }

private:
    Output &m_out;
};

// Expansion output gathered as bytes, for measuring lines.
class BytesOutput
{
public:
    explicit BytesOutput(QByteArray &bytes) : m_bytes(bytes) {}
    void Append(QStringView text) { m_bytes.append(text.toUtf8()); }
    void AppendUtf8(QByteArrayView text) { m_bytes.append(text); }

private:
    QByteArray &m_bytes;
};

// A path's bytes as a text of one character per byte, on which the path rules (separators,
// "..") work as on the bytes themselves.
QString ByteText(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

// One expansion's inputs besides the template.
struct Entry
{
    int number; // -1 for the header and the footer
    QStringView fileName;
    QStringView folder;
    // With utf8, the two texts are given as UTF-8 instead (the fields above are empty), for
    // a template whose codes copy them as they are (Context::copiesEntryText).
    bool utf8 = false;
    QByteArrayView fileNameUtf8 = {};
    QByteArrayView folderUtf8 = {};
    const EntryMetadata *metadata = nullptr; // none: nothing known
    // fileName and folder are ByteTexts: the entry's name or folder is not UTF-8.
    bool bytes = false;
};

const EntryMetadata &MetadataOf(const Entry &entry)
{
    static const EntryMetadata none;
    return entry.metadata ? *entry.metadata : none;
}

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

// What every expansion of one save shares.
struct Context
{
    QStringView displayedFolder;
    qsizetype entryCount;
    const FormatOptions &options;
    ListFolder listFolder; // for %r
    bool plainPaths = options.escaping == FormatOptions::Escaping::None &&
                      options.separator == FormatOptions::Separator::Slash;
    QByteArray commentsUtf8 = options.comments.toUtf8();
};

// Whether every code of the body can write an entry's name and folder from their bytes, so that
// the save can give them as UTF-8 (Entry::utf8): all but %r, and a separator other than "/".
bool CopiesEntryText(QStringView body, const Context &context)
{
    return context.options.separator == FormatOptions::Separator::Slash &&
           !TemplateCodes::Holds(body, Code::RelativeName);
}

// Writes a replacement: XML-escaped when the format asks for it.
template <typename Output> void Put(Output &out, QStringView text, const FormatOptions &options)
{
    if (options.escaping != FormatOptions::Escaping::Xml) {
        out.Append(text);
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
        out.Append(text.sliced(from, i - from));
        out.Append(entity);
        from = i + 1;
    }
    out.Append(text.sliced(from));
}

// The same for UTF-8 (or a name's own bytes), escaped on the bytes.
template <typename Output>
void PutUtf8(Output &out, QByteArrayView text, const FormatOptions &options)
{
    if (options.escaping != FormatOptions::Escaping::Xml) {
        out.AppendUtf8(text);
        return;
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QByteArrayView entity;
        switch (text[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = "&apos;";
            break;
        default:
            continue;
        }
        out.AppendUtf8(text.sliced(from, i - from));
        out.AppendUtf8(entity);
        from = i + 1;
    }
    out.AppendUtf8(text.sliced(from));
}

// A file's URI (EntryUri) from the bytes of its folder and name, percent-encoded straight into
// the output; an address or a drive path as it is.
template <typename Output>
void PutUriUtf8(Output &out, QByteArrayView folder, QByteArrayView fileName,
                const FormatOptions &options)
{
    const char separator = char(PathSeparator.unicode());
    // A scheme begins with a letter: a path that begins with "/" has none.
    if (!folder.empty() && folder.front() != separator) {
        const QByteArray full = folder.toByteArray() + separator + fileName.toByteArray();
        if (HasUriScheme(full) || IsDrivePath(QString::fromLatin1(full.left(3)))) {
            PutUtf8(out, full, options);
            return;
        }
    }
    // Encoded, the text holds no character that XML escapes.
    const qsizetype room = (folder.size() + 1 + fileName.size()) * 3 + 7;
    char small[1024];
    std::vector<char> large;
    char *const start =
        room <= qsizetype(sizeof small) ? small : (large.resize(size_t(room)), large.data());
    char *end = start;
    if (folder.empty() || folder.front() == separator)
        end = std::copy_n("file://", 7, end);
    end = PercentEncodeInto(folder, end);
    *end++ = separator;
    end = PercentEncodeInto(fileName, end);
    out.AppendUtf8(QByteArrayView(start, end - start));
}

// Whether valid UTF-8 holds a control character (C0, DEL or C1), which OneLine replaces.
bool HoldsControlCharacter(QByteArrayView utf8)
{
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto b = uchar(utf8[i]);
        if (b < 0x20 || b == 0x7f ||
            (b == 0xc2 && i + 1 < utf8.size() && uchar(utf8[i + 1]) < 0xa0))
            return true;
    }
    return false;
}

// A file name without its extension, as NameWithoutExtension, on its bytes.
QByteArrayView NameWithoutExtensionUtf8(QByteArrayView fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.first(dot) : fileName;
}

// A path written with the format's separator.
template <typename Output> void PutPath(Output &out, QStringView path, const FormatOptions &options)
{
    if (options.separator == FormatOptions::Separator::Backslash && path.contains(PathSeparator))
        Put(out, path.toString().replace(PathSeparator, QLatin1Char('\\')), options);
    else
        Put(out, path, options);
}

// A path of the entry with the format's separator: as bytes when the entry's texts are.
template <typename Output>
void PutEntryPath(Output &out, QStringView path, const Entry &entry, const FormatOptions &options)
{
    if (entry.bytes) {
        ByteOutput<Output> bytes(out);
        PutPath(bytes, path, options);
    } else {
        PutPath(out, path, options);
    }
}

QString FullPath(const Entry &entry)
{
    QString full;
    full.reserve(entry.folder.size() + 1 + entry.fileName.size());
    return full.append(entry.folder).append(PathSeparator).append(entry.fileName);
}

// Whether a relative path would be taken for a URI by readers that see one in any "name:":
// its first segment holds a colon. A URI or a drive path kept from a list is written as read.
bool MisreadAsUri(QStringView path)
{
    return FirstSegmentHoldsColon(path) && !HasUriScheme(path) && !IsDrivePath(path);
}

// Whether a text that begins a line begins with the comment prefix, and would be read as a
// comment.
bool MisreadAsComment(QStringView text, const Context &context)
{
    const QString &prefix = context.options.comments;
    return !prefix.isEmpty() && text.startsWith(prefix);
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

// Whether the entry's folder is relative (the root's, empty, is not).
bool IsRelativeFolder(const Entry &entry)
{
    if (entry.utf8)
        return !entry.folderUtf8.isEmpty() &&
               entry.folderUtf8.front() != char(PathSeparator.unicode());
    return !entry.folder.isEmpty() && entry.folder.front() != PathSeparator;
}

// Whether a relative path (%d's folder, %F's path) needs "./" in front: where it begins a line
// with the comment prefix, or would be a URI.
bool FolderNeedsDotSlash(QStringView path, bool lineStart, const Context &context)
{
    return (lineStart && MisreadAsComment(path, context)) || MisreadAsUri(path);
}

// The same for a file name that begins a line (where a name with a colon would be a URI), as
// characters or as UTF-8.
bool NameNeedsDotSlash(QStringView name, const Context &context)
{
    return name.contains(QLatin1Char(':')) || MisreadAsComment(name, context);
}
bool NameNeedsDotSlash(QByteArrayView name, const Context &context)
{
    return name.contains(':') ||
           (!context.commentsUtf8.isEmpty() && name.startsWith(context.commentsUtf8));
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
    return TitleOf(entry).contains(Dash) ? Dash : QString();
}

// Expands templ into out. Text that came from a replacement is never read as a code: the search
// goes on after it. Gives the failure message, or nothing on success; on a failure out holds
// the text before the failing code.
template <typename Output>
std::optional<QString> ExpandInto(Output &out, QStringView templ, const Entry &entry,
                                  const Context &context)
{
    const bool headerOrFooter = entry.number < 0;
    const FormatOptions &options = context.options;
    qsizetype searchFrom = 0;
    for (;;) {
        qsizetype p = searchFrom;
        while (p < templ.size() && templ[p] != QLatin1Char('%'))
            ++p;
        if (p == templ.size()) {
            out.Append(templ.sliced(searchFrom));
            return std::nullopt;
        }
        if (p > searchFrom)
            out.Append(templ.sliced(searchFrom, p - searchFrom));
        const bool lineStart = p == 0 || templ[p - 1] == QLatin1Char('\n');
        const QChar c = p + 1 < templ.size() ? templ.at(p + 1) : QChar();
        const Code code = p + 1 < templ.size() ? CodeOf(c) : Code::None;
        if (code == Code::None) {
            // A "%" at the very end has no code character: the code shows as empty.
            const QString letter = p + 1 < templ.size() ? QString(c) : QString();
            //: %%1 is a percent sign followed by the code's letter
            return PlayListWriter::tr("Unrecognised code (%%1)").arg(letter);
        }
        if (headerOrFooter && !AllowedIn(code, TemplateCodes::Header))
            return WriterRefusal(code);
        switch (code) {
        case Code::DisplayedFolder:
            Put(out, context.displayedFolder, options);
            break;
        case Code::EntryCount:
            out.Append(Digits(context.entryCount).View());
            break;
        case Code::Number:
            out.Append(Digits(entry.number).View());
            break;
        case Code::FileName:
            // Beginning a line, a name that would be read as a comment or a URI is written from
            // "./", which the reader takes off again.
            if (lineStart && (entry.utf8 ? NameNeedsDotSlash(entry.fileNameUtf8, context)
                                         : NameNeedsDotSlash(entry.fileName, context)))
                out.Append(u"./");
            if (entry.utf8) {
                PutUtf8(out, entry.fileNameUtf8, options);
            } else if (entry.bytes) {
                ByteOutput<Output> bytes(out);
                Put(bytes, entry.fileName, options);
            } else {
                Put(out, entry.fileName, options);
            }
            break;
        case Code::Folder:
            // The root, whose folder is empty, as "/": an empty field reads as no folder.
            if (entry.utf8 ? entry.folderUtf8.isEmpty() : entry.folder.isEmpty()) {
                PutPath(out, QStringView(&PathSeparator, 1), options);
                break;
            }
            if (IsRelativeFolder(entry)) {
                const QString folder =
                    entry.utf8 ? QString::fromUtf8(entry.folderUtf8) : entry.folder.toString();
                if (FolderNeedsDotSlash(folder, lineStart, context)) {
                    PutEntryPath(out, QStringLiteral("./") + folder, entry, options);
                    break;
                }
            }
            if (entry.utf8) {
                PutUtf8(out, entry.folderUtf8, options);
            } else if (entry.bytes) {
                ByteOutput<Output> bytes(out);
                PutPath(bytes, entry.folder, options);
            } else {
                PutPath(out, entry.folder, options);
            }
            break;
        case Code::FullName:
            if (IsRelativeFolder(entry)) {
                const QString full = entry.utf8
                                         ? QString::fromUtf8(entry.folderUtf8) + PathSeparator +
                                               QString::fromUtf8(entry.fileNameUtf8)
                                         : FullPath(entry);
                if (FolderNeedsDotSlash(full, lineStart, context)) {
                    PutEntryPath(out, QStringLiteral("./") + full, entry, options);
                    break;
                }
            }
            if (entry.utf8) {
                PutUtf8(out, entry.folderUtf8, options);
                out.Append(QStringView(&PathSeparator, 1));
                PutUtf8(out, entry.fileNameUtf8, options);
            } else if (entry.bytes) {
                ByteOutput<Output> bytes(out);
                PutPath(bytes, FullPath(entry), options);
            } else if (context.plainPaths) {
                out.Append(entry.folder);
                out.Append(QStringView(&PathSeparator, 1));
                out.Append(entry.fileName);
            } else {
                PutPath(out, FullPath(entry), options);
            }
            break;
        case Code::RelativeName:
            if (entry.bytes) {
                ByteOutput<Output> bytes(out);
                PutPath(bytes, RelativeEntryPath(entry, context), options);
            } else {
                PutPath(out, RelativeEntryPath(entry, context), options);
            }
            break;
        case Code::Uri:
            if (entry.utf8)
                PutUriUtf8(out, entry.folderUtf8, entry.fileNameUtf8, options);
            else
                Put(out, EntryUri(entry), options);
            break;
        case Code::Title:
            if (entry.utf8 && MetadataOf(entry).title.isEmpty() &&
                entry.fileNameUtf8.isValidUtf8() && !HoldsControlCharacter(entry.fileNameUtf8))
                PutUtf8(out, NameWithoutExtensionUtf8(entry.fileNameUtf8), options);
            else
                Put(out, TitleOf(entry), options);
            break;
        case Code::Artist:
            Put(out, OneLine(MetadataOf(entry).artist), options);
            break;
        case Code::ArtistAndDash:
            Put(out, ArtistAndDash(entry), options);
            break;
        case Code::Album:
            Put(out, OneLine(MetadataOf(entry).album), options);
            break;
        case Code::Seconds:
            if (const int seconds = MetadataOf(entry).seconds; seconds >= 0)
                out.Append(Digits(seconds).View());
            else
                out.Append(u"-1");
            break;
        case Code::Length:
            out.Append(LengthText(MetadataOf(entry).seconds));
            break;
        case Code::Percent:
            out.Append(u"%");
            break;
        case Code::None:
            break;
        }
        searchFrom = p + 2;
    }
}

bool HoldsLineBreak(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() <= u'\r' && (c == QLatin1Char('\r') || c == QLatin1Char('\n')))
            return true;
    }
    return false;
}

// The first entry (from 0) whose name (unless names is false) or folder fails test, or -1; a
// run of one folder is looked at once.
template <typename Test>
qsizetype FirstEntryWhere(const PlayList &entries, const Test &test, bool names = true)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries.PrefetchAfter(i);
        if (names && test(entries.FileNameUtf8(i)))
            return i;
        if ((i == 0 || entries.FolderNumber(i) != entries.FolderNumber(i - 1)) &&
            test(entries.FolderUtf8(i)))
            return i;
    }
    return -1;
}

// Looked for in the bytes, where CR, LF and NUL stand only for themselves.
bool HoldsLineBreakOrNul(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

// text with its line breaks and NUL characters as visible symbols.
QString WithVisibleLineBreaks(QString text)
{
    return text.replace(QLatin1Char('\r'), QChar(0x240D))
        .replace(QLatin1Char('\n'), QChar(0x240A))
        .replace(QChar(0), QChar(0x2400));
}

// The longest line of text, in bytes.
qsizetype LongestLine(QByteArrayView text)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            longest = qMax(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

// One save: the format, what its expansions share, and the header and footer as written.
struct SaveJob
{
    SaveJob(Reporter &reporter, const QString &path, const PlayList &given, const QString &folder,
            PlayListFormat format)
        : reporter(reporter), path(path), given(given), folder(folder),
          format(std::move(format)), context{folder, given.size(), this->format.options,
                                             ListFolderOf(path)},
          body(WithCrLf(this->format.body))
    {}

    Reporter &reporter;
    const QString &path;
    const PlayList &given; // the entries as handed in, before any tags are read
    const QString &folder;
    const PlayListFormat format;
    const Context context;
    // A body of several lines writes them all for every entry, each ended by CR LF.
    const QString body;
    QString header; // expanded, with its line's end; empty without one
    QString footer; // expanded, with its line's end

    qsizetype Count() const { return given.size(); }
    // The expansion, or nothing after the format error report. The result is not compared
    // with the end-of-data marker: a folder or a file name may itself be a NUL character.
    std::optional<QString> Expand(const QString &templ, const Entry &entry) const
    {
        QString text;
        StringOutput out(text);
        if (const std::optional<QString> failure = ExpandInto(out, templ, entry, context)) {
            FormatErrorReport(reporter, *failure, path, ReportEditor::None);
            return std::nullopt;
        }
        return text;
    }
    // The box that says why the list is not saved.
    void Refuse(const QString &reason) const
    {
        reporter.ShowMessage(
            PlayListWriter::tr("The play list could not be saved as %1.\n\n%2").arg(path, reason),
            Reporter::Exclamation, ProgramName);
    }
};

// The entry as the messages name it.
QString EntryText(const PlayList &entries, qsizetype i)
{
    const PlayListEntry entry = entries.at(i);
    return WithVisibleLineBreaks(FullPath({0, entry.fileName, entry.folder}));
}

// Every template that the save expands is tried before the file is touched; the header and
// footer are kept. Whether the body fits does not depend on the entry, so the first entry
// stands for all of them. False after the format error report.
bool ExpandTrials(SaveJob &job)
{
    if (!job.format.header.isEmpty()) {
        const std::optional<QString> expanded = job.Expand(job.format.header, {-1, {}, {}});
        if (!expanded)
            return false;
        job.header = WithCrLf(*expanded) + CrLf;
    }
    if (job.Count() > 0) {
        const PlayListEntry first = job.given.first();
        if (!job.Expand(job.body, {1, first.fileName, first.folder}))
            return false;
    }
    const std::optional<QString> expandedFooter = job.Expand(job.format.footer, {-1, {}, {}});
    if (!expandedFooter)
        return false;
    job.footer = WithCrLf(*expandedFooter) + CrLf;
    return true;
}

// A line break written inside a line makes the list read back as other entries; a NUL has no
// place in a list either. Refused with the box, or nothing.
std::optional<PlayListWriter::Result> RefusedBreaks(const SaveJob &job)
{
    using Result = PlayListWriter::Result;
    const auto writesFolder = [](const QString &templ) {
        return TemplateCodes::Holds(templ, Code::DisplayedFolder);
    };
    if (HoldsLineBreak(job.folder) &&
        (writesFolder(job.format.header) || (job.Count() > 0 && writesFolder(job.body)) ||
         writesFolder(job.format.footer))) {
        job.Refuse(PlayListWriter::tr("The displayed folder \"%1\" holds a line break, which a "
                                      "play list cannot hold.")
                       .arg(WithVisibleLineBreaks(job.folder)));
        return Result::LineBreak;
    }
    if (!TemplateCodes::WritesNames(job.body))
        return std::nullopt;
    const PlayList &given = job.given;
    const qsizetype broken = FirstEntryWhere(given, HoldsLineBreakOrNul);
    if (broken < 0)
        return std::nullopt;
    const auto holdsLineBreak = [](QByteArrayView text) {
        return text.contains('\r') || text.contains('\n');
    };
    const bool lineBreak =
        holdsLineBreak(given.FileNameUtf8(broken)) || holdsLineBreak(given.FolderUtf8(broken));
    job.Refuse((lineBreak ? PlayListWriter::tr("Entry %1, \"%2\", holds a line break, which a "
                                               "play list cannot hold.")
                          : PlayListWriter::tr("Entry %1, \"%2\", holds a NUL character, which a "
                                               "play list cannot hold."))
                   .arg(QString::number(broken + 1), EntryText(given, broken)));
    return Result::LineBreak;
}

// Names that would not read back as written: a "\\" where the format writes "\\" between
// folders, and bytes that are not UTF-8 in an XML format. Refused with the box, or nothing.
std::optional<PlayListWriter::Result> RefusedNames(const SaveJob &job)
{
    const PlayList &given = job.given;
    const QString &body = job.body;
    // A "\\" written where the format writes "\\" between folders reads back as one.
    if (job.format.options.separator == FormatOptions::Separator::Backslash) {
        const bool names = TemplateCodes::Holds(body, Code::FullName) ||
                           TemplateCodes::Holds(body, Code::RelativeName);
        const qsizetype split =
            names || TemplateCodes::Holds(body, Code::Folder)
                ? FirstEntryWhere(
                      given, [](QByteArrayView text) { return text.contains('\\'); }, names)
                : -1;
        if (split >= 0) {
            job.Refuse(PlayListWriter::tr("Entry %1, \"%2\", holds a \\, which this format reads "
                                          "as a folder separator.")
                           .arg(QString::number(split + 1), EntryText(given, split)));
            return PlayListWriter::Result::Unwritable;
        }
    }
    // A name that is not UTF-8 is written as its bytes, which an XML file may not hold.
    if (job.format.options.escaping == FormatOptions::Escaping::Xml &&
        TemplateCodes::Holds(body, [](const TemplateCodes::CodeInfo &info) {
            // the path codes, which write a name's bytes as they are
            return info.code == Code::FileName || info.code == Code::Folder ||
                   info.code == Code::FullName || info.code == Code::RelativeName;
        })) {
        const qsizetype bytes =
            FirstEntryWhere(given, [](QByteArrayView text) { return !text.isValidUtf8(); });
        if (bytes >= 0) {
            job.Refuse(PlayListWriter::tr("Entry %1, \"%2\", is named by bytes that are not "
                                          "UTF-8, which an XML play list cannot hold.")
                           .arg(QString::number(bytes + 1), EntryText(given, bytes)));
            return PlayListWriter::Result::Unwritable;
        }
    }
    return std::nullopt;
}

// The reader refuses a line longer than it takes, so none is written. An entry's lines are
// expanded to be measured only where a bound on them, from the lengths of what its codes
// write, goes past the limit. Refused with the box, or nothing.
std::optional<PlayListWriter::Result> RefusedLength(const SaveJob &job, const PlayList &entries)
{
    constexpr qsizetype Limit = PlayListInput::MaxLineBytes;
    const auto tooLong = [&](const QString &lines) { return LongestLine(lines.toUtf8()) > Limit; };
    if (tooLong(job.header) || tooLong(job.footer)) {
        job.Refuse(tooLong(job.header)
                       ? PlayListWriter::tr("The header would be a line longer than 1 MiB, which "
                                            "the play list's reader refuses.")
                       : PlayListWriter::tr("The footer would be a line longer than 1 MiB, which "
                                            "the play list's reader refuses."));
        return PlayListWriter::Result::Unwritable;
    }
    // No code writes more than six bytes for each byte of what it writes from (XML's
    // "&quot;"), nor %r more than "../" for each folder of the list's.
    const QString &body = job.body;
    const Context &context = job.context;
    const qsizetype codes = body.count(QLatin1Char('%'));
    const qsizetype fixed =
        body.toUtf8().size() + codes * 6 *
                                   (context.listFolder.real.toUtf8().size() * 2 +
                                    context.listFolder.path.toUtf8().size() * 2 +
                                    QString(job.folder).toUtf8().size() + 32);
    for (qsizetype i = 0; i < job.Count() && codes > 0; ++i) {
        qsizetype bound =
            fixed +
            codes * 6 * (entries.FileNameUtf8(i).size() * 3 + entries.FolderUtf8(i).size() * 3 + 1);
        if (const EntryMetadata *metadata = entries.MetadataIfAny(i))
            bound += codes * 6 * 3 *
                     (metadata->title.size() + metadata->artist.size() + metadata->album.size());
        if (bound <= Limit)
            continue;
        QByteArray lines;
        BytesOutput out(lines);
        const PlayListEntry entry = entries.at(i);
        ExpandInto(out, body,
                   {int(i + 1), entry.fileName, entry.folder, false, {}, {}, &entry.info.metadata},
                   context);
        if (LongestLine(lines) > Limit) {
            job.Refuse(PlayListWriter::tr("Entry %1, \"%2\", would be a line longer than 1 MiB, "
                                          "which the play list's reader refuses.")
                           .arg(QString::number(i + 1), EntryText(entries, i)));
            return PlayListWriter::Result::Unwritable;
        }
    }
    return std::nullopt;
}

// Writes the list to file: header, an expanded body for every entry, footer. Gives the
// error, or nothing.
std::optional<QString> WriteList(QIODevice &file, const SaveJob &job, const PlayList &entries)
{
    const QString &body = job.body;
    const Context &context = job.context;
    FileOutput out(file);
    out.Append(job.header);
    const bool copies = CopiesEntryText(body, context);
    for (qsizetype i = 0; i < job.Count(); ++i) {
        entries.PrefetchAfter(i);
        if (copies) {
            ExpandInto(out, body,
                       {int(i + 1),
                        {},
                        {},
                        true,
                        entries.FileNameUtf8(i),
                        entries.FolderUtf8(i),
                        entries.MetadataIfAny(i)},
                       context);
        } else if (const QByteArrayView name = entries.FileNameUtf8(i),
                   entryFolder = entries.FolderUtf8(i);
                   !name.isValidUtf8() || !entryFolder.isValidUtf8()) {
            const PlayListEntry entry = entries.at(i);
            const QString nameBytes = ByteText(name), folderBytes = ByteText(entryFolder);
            ExpandInto(
                out, body,
                {int(i + 1), nameBytes, folderBytes, false, {}, {}, &entry.info.metadata, true},
                context);
        } else {
            const PlayListEntry entry = entries.at(i);
            ExpandInto(
                out, body,
                {int(i + 1), entry.fileName, entry.folder, false, {}, {}, &entry.info.metadata},
                context);
        }
        out.Append(CrLf);
    }
    out.Append(job.footer);
    return out.Flush() ? std::optional<QString>() : out.Error();
}

// Writes the list to the channel's descriptor, or in place of the file at the job's path.
PlayListWriter::Result WriteListFile(const SaveJob &job, const PlayList &entries,
                                     const PlayListChannel &channel)
{
    using Result = PlayListWriter::Result;
    const auto fileError = [&](const QString &reason) {
        job.Refuse(reason);
        return Result::FileError;
    };
    if (channel.descriptor >= 0) {
        QFile file;
        if (!file.open(channel.descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle))
            return fileError(file.errorString());
        if (const std::optional<QString> error = WriteList(file, job, entries))
            return fileError(*error);
        return Result::Saved;
    }

    // Saving onto a pipe or a device would replace it with a file.
    if (const QString reason = NonRegularFileReason(job.path); !reason.isEmpty())
        return fileError(reason);
    // Replacing a file that its owner made read-only would bypass that protection.
    const QFileInfo target(job.path);
    if (target.exists() && target.isFile() && !target.isWritable())
        return fileError(PlayListWriter::tr("The file is read-only."));

    QSaveFile file(job.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileError(file.errorString());
    if (const std::optional<QString> error = WriteList(file, job, entries))
        return fileError(*error);
    if (!file.commit())
        return fileError(file.errorString());
    return Result::Saved;
}

} // namespace

PlayListWriter::PlayListWriter(FormatCatalogue &catalogue, Reporter &reporter)
    : m_catalogue(catalogue), m_reporter(reporter)
{}

QString PlayListWriter::ExpandTemplate(const QString &templ, int entryNumber,
                                       const QString &fileName, const QString &entryFolder,
                                       const QString &path, const QString &displayedFolder,
                                       qsizetype entryCount, const FormatOptions &options,
                                       const EntryInfo &info)
{
    QString text;
    text.reserve(templ.size() + 64);
    StringOutput out(text);
    const Context context{displayedFolder, entryCount, options, ListFolderOf(path)};
    const std::optional<QString> failure = ExpandInto(
        out, templ, {entryNumber, fileName, entryFolder, false, {}, {}, &info.metadata}, context);
    if (failure) {
        FormatErrorReport(m_reporter, *failure, path, ReportEditor::None);
        return EndOfData;
    }
    return text;
}

bool PlayListWriter::WritesTags(QStringView templ)
{
    return TemplateCodes::WritesTags(templ);
}

PlayListWriter::Result PlayListWriter::SavePlayList(const QString &path, const PlayList &given,
                                                    const QString &folder,
                                                    const PlayListChannel &channel)
{
    const std::optional<QString> name =
        m_catalogue.FindFormatForPath(path, channel.formatName, FormatCatalogue::SavePrompt);
    if (!name)
        return Result::NoFormat;
    SaveJob job(m_reporter, path, given, folder, m_catalogue.LoadFormat(*name));
    if (!ExpandTrials(job))
        return Result::FormatError;
    if (const std::optional<Result> refused = RefusedBreaks(job))
        return *refused;
    if (const std::optional<Result> refused = RefusedNames(job))
        return *refused;
    // Only once the save can go ahead: reading the tags may take long.
    std::optional<PlayList> completed;
    if (m_tagCompleter && WritesTags(job.body) && TagReader::CountMissing(given) > 0) {
        completed = m_tagCompleter(given);
        if (!completed)
            return Result::Cancelled;
    }
    const PlayList &entries = completed ? *completed : given;
    if (const std::optional<Result> refused = RefusedLength(job, entries))
        return *refused;
    return WriteListFile(job, entries, channel);
}
