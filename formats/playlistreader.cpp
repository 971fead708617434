#include "playlistreader.h"

#include "formatcatalogue.h"
#include "formaterrorreport.h"
#include "lineends.h"
#include "pathhelpers.h"
#include "playlistappender.h"
#include "readers/standardreaderfor.h"
#include "reporter.h"
#include "systemnames.h"
#include "templatecodes.h"
#include "tracklength.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

using TemplateCodes::Code;
using TemplateCodes::CodeOf;

const char Mismatch[] = QT_TRANSLATE_NOOP(
    "PlayListReader", "The file format of this file does not match its extension.");

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The position of the first "%" at or after from, or -1. Templates are short and the body's
// is searched on every line: a plain loop beats a library call here.
qsizetype IndexOfPercent(const QString &templ, qsizetype from)
{
    for (qsizetype i = from; i < templ.size(); ++i) {
        if (templ.at(i) == QLatin1Char('%'))
            return i;
    }
    return -1;
}

// Whether text begins with prefix. Runs on every line, with short prefixes: inline, no call.
// (An empty view may hold no data at all, which memcmp may not be given.)
bool StartsWith(QStringView text, QStringView prefix)
{
    // An empty view may have no data at all, which memcmp must not be given.
    return text.size() >= prefix.size() &&
           (prefix.isEmpty() ||
            std::memcmp(text.data(), prefix.data(), size_t(prefix.size()) * sizeof(QChar)) == 0);
}

// Where run first stands in text, or -1. Most runs are a single character.
qsizetype IndexOfRun(QStringView text, QStringView run)
{
    if (run.size() != 1)
        return text.indexOf(run);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == run[0])
            return i;
    }
    return -1;
}

// The literal run that follows position k: up to the next "%" or the template's end.
qsizetype LiteralRunLength(const QString &templ, qsizetype k)
{
    const qsizetype next = IndexOfPercent(templ, k + 1);
    return (next < 0 ? templ.size() : next) - (k + 1);
}

// The footer's literal start, which ends the body where a line begins with it: the characters
// before its first code, within its first line.
qsizetype FooterPrefixLength(const QString &footer)
{
    qsizetype length = 0;
    while (length < footer.size() && footer.at(length) != QLatin1Char('%') &&
           footer.at(length) != QLatin1Char('\r') && footer.at(length) != QLatin1Char('\n'))
        ++length;
    return length;
}

// The letter after a "%", as text: empty when the "%" ends the template.
QString LetterAt(const QString &templ, qsizetype i)
{
    return i < templ.size() ? QString(templ.at(i)) : QString();
}

// The code whose letter stands at i; none when the "%" ends the template.
Code CodeAt(const QString &templ, qsizetype i)
{
    return i < templ.size() ? CodeOf(templ.at(i)) : Code::None;
}

QString UnrecognisedMessage(const QString &letter, const QString &section)
{
    //: %%1 is a percent sign followed by the code's letter, %2 a section (Header, Body, Footer)
    return PlayListReader::tr("Unrecognised code (%%1) in %2 section").arg(letter, section);
}

// The message for a code letter that a header or footer does not take.
QString HeaderOrFooterCodeMessage(QChar letter, TemplateCodes::Section section)
{
    const Code code = CodeOf(letter);
    if (code != Code::None)
        return TemplateCodes::ReaderRefusal(code, section);
    return UnrecognisedMessage(QString(letter), TemplateCodes::SectionName(section));
}

QString AdjacencyMessage(const QString &code, const QString &nextLetter)
{
    //: %1 names a code, %2 is the letter of the code after it
    return PlayListReader::tr("Can not have %1 immediatley preceeding a (%2) code.  Sorry.")
        .arg(code, nextLetter);
}

// The position of the last separator in text, or -1. Runs once per line: scans four
// characters per step from the end.
qsizetype LastSeparator(QStringView text)
{
    static_assert(sizeof(QChar) == 2);
    constexpr quint64 Ones = 0x0001000100010001ULL;
    constexpr quint64 Highs = 0x8000800080008000ULL;
    const quint64 separators = Ones * PathSeparator.unicode();
    const QChar *begin = text.data();
    qsizetype end = text.size();
    while (end >= 4) {
        quint64 word;
        std::memcpy(&word, begin + end - 4, sizeof word);
        const quint64 x = word ^ separators; // a zero lane where a separator stands
        if ((x - Ones) & ~x & Highs)
            break; // one of these four: find it below
        end -= 4;
    }
    while (end > 0) {
        if (begin[--end] == PathSeparator)
            return end;
    }
    return -1;
}

// text with the five XML entities and numeric character references replaced; anything else
// that looks like one stays as it stands.
QString XmlUnescaped(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    static const struct
    {
        QStringView name;
        QChar c;
    } named[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
    QString out;
    out.reserve(text.size());
    // The first ";" at or after i, found again only once i has passed it: a line of "&" without
    // a ";" is read once, not once for every "&".
    qsizetype semicolonAt = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'&') {
            out.append(text[i++]);
            continue;
        }
        const QStringView rest = text.mid(i);
        bool replaced = false;
        for (const auto &entity : named) {
            if (rest.startsWith(entity.name)) {
                out.append(entity.c);
                i += entity.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced && semicolonAt < i && semicolonAt != text.size()) {
            semicolonAt = text.indexOf(u';', i);
            if (semicolonAt < 0)
                semicolonAt = text.size();
        }
        const qsizetype semicolon = semicolonAt < text.size() ? semicolonAt - i : -1;
        if (!replaced && rest.startsWith(u"&#") && semicolon > 2) {
            const bool hex = rest.at(2) == u'x' || rest.at(2) == u'X';
            const QStringView digits = rest.mid(hex ? 3 : 2, semicolon - (hex ? 3 : 2));
            // Checked up to the first character that is no digit, before any conversion, so
            // that a line of "&#" does not convert the rest of the line at each of them.
            const auto isDigit = [hex](QChar c) {
                return (c >= u'0' && c <= u'9') ||
                       (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
            };
            bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
            const uint code = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
            // Only characters that a file can hold: no NUL, no half of a surrogate pair.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = code;
                out.append(QString::fromUcs4(&c, 1));
                i += semicolon + 1;
                replaced = true;
            }
        }
        if (!replaced)
            out.append(text[i++]);
    }
    return out;
}

} // namespace

PlayListReader::PlayListReader(FormatCatalogue &catalogue, Reporter &reporter)
    : m_catalogue(catalogue), m_reporter(reporter)
{}

PlayListReader::Result PlayListReader::LoadPlayList(const QString &path,
                                                    const QString &defaultFolder, PlayList &entries,
                                                    QString &folder, const PlayListChannel &channel)
{
    // Find the format.
    const std::optional<QString> name =
        m_catalogue.FindFormatForPath(path, channel.formatName, FormatCatalogue::LoadPrompt);
    if (!name)
        return Result::NoFormat;
    return LoadPlayList(path, m_catalogue.LoadFormat(*name), defaultFolder, entries, folder,
                        channel);
}

PlayListReader::Result PlayListReader::LoadPlayList(const QString &path,
                                                    const PlayListFormat &format,
                                                    const QString &defaultFolder, PlayList &entries,
                                                    QString &folder, const PlayListChannel &channel)
{
    // A kind of list that other programs write freely has a reader of its own.
    if (format.options.readAs != FormatOptions::ReadAs::Template) {
        if (const std::unique_ptr<StandardReader> reader = StandardReaderFor(format.options.readAs))
            return LoadStandard(*reader, path, defaultFolder, entries, channel);
    }

    const QString header = WithCrLf(format.header);
    const QString &body = format.body;
    const QString footer = WithCrLf(format.footer);
    m_options = format.options;
    m_unescape = m_options.escaping == FormatOptions::Escaping::Xml;
    m_backslash = m_options.separator == FormatOptions::Separator::Backslash;
    m_listFolder = ListFolderOf(path);
    m_byteSteps = m_unescape || m_backslash ? std::vector<ByteStep>() : ByteStepsOf(body);
    const bool withComments = !m_options.comments.isEmpty();
    const bool byLines =
        withComments || body.contains(QLatin1Char('\r')) || body.contains(QLatin1Char('\n'));
    m_bodyLines = byLines ? WithCrLf(body).split(CrLf) : QStringList();
    m_headerLines = withComments && !header.isEmpty() ? header.split(CrLf) : QStringList();
    m_footerLines = withComments && !footer.isEmpty() ? footer.split(CrLf) : QStringList();
    m_footer = footer;

    // Open the file before anything changes, so that a file that cannot be read costs nothing.
    if (!OpenInput(path, channel))
        return Result::OpenFailed;
    entries.clear();

    // Header, then the end of its line.
    if (!header.isEmpty() && !withComments) {
        if (!WalkStreamTemplate(header, 0, Section::Header, folder) || !ReadHeaderLineEnd())
            return m_stopped;
    }
    if (byLines)
        return LoadByLines(defaultFolder, entries, folder);

    // A footer without a literal start is never matched: an empty line or the end of the file
    // ends the body.
    const qsizetype prefixLength = FooterPrefixLength(footer);
    const QStringView footerPrefix = QStringView(footer).left(prefixLength);

    // Body: one entry per line until the footer.
    const qint64 bodyStart = m_input.Consumed();
    const QByteArray defaultUtf8 = defaultFolder.toUtf8();
    bool footerFound = false;
    qsizetype reserved = 0;
    PlayListAppender appender(entries);
    // Lines are matched as bytes where they can be; the others, and any that does not match,
    // as characters.
    const QByteArray footerPrefixBytes = footerPrefix.toUtf8();
    const bool footerPrefixAscii = footerPrefixBytes.size() == footerPrefix.size();
    QStringView line;
    QByteArrayView bytes;
    while (m_input.ReadLineBytes(bytes)) {
        if (!m_byteSteps.empty() && footerPrefixAscii &&
            (prefixLength == 0 ? !bytes.isEmpty() : !bytes.startsWith(footerPrefixBytes)) &&
            bytes.isValidUtf8()) {
            QByteArrayView fileName, entryFolder;
            bool folderNamed = false;
            if (MatchBodyBytes(bytes, fileName, entryFolder, folderNamed)) {
                if (entries.size() >= reserved)
                    reserved = ReserveEntries(entries, bodyStart);
                appender.AppendUtf8(fileName, folderNamed ? entryFolder : defaultUtf8);
                continue;
            }
        }
        line = m_input.DecodeLastLine();
        if (prefixLength == 0 ? line.isEmpty() : StartsWith(line, footerPrefix)) {
            footerFound = prefixLength > 0;
            break;
        }
        BodyEntry entry;
        bool folderNamed = false;
        if (!MatchBodyLine(body, line, entry, folderNamed))
            return m_stopped;
        if (entries.size() >= reserved)
            reserved = ReserveEntries(entries, bodyStart);
        // Texts that stand in an ASCII line as they are: its own bytes, at the same places.
        const auto inLine = [&](QStringView text) {
            return text.isEmpty() || (text.data() >= line.data() &&
                                      text.data() + text.size() <= line.data() + line.size());
        };
        if (m_input.LastLineAscii() && inLine(entry.fileName) &&
            (!folderNamed || inLine(entry.folder))) {
            const auto bytesOf = [&](QStringView text) {
                return text.isEmpty() ? QByteArrayView()
                                      : bytes.sliced(text.data() - line.data(), text.size());
            };
            appender.AppendUtf8(bytesOf(entry.fileName),
                                folderNamed ? bytesOf(entry.folder) : QByteArrayView(defaultUtf8));
        } else if (!AppendedAsBytes(appender, entry, folderNamed, defaultUtf8)) {
            appender.Append(entry.fileName,
                            folderNamed ? entry.folder : QStringView(defaultFolder));
        }
        TakeMetadata(appender, entry);
    }
    if (ReportInputTrouble())
        return m_stopped;
    // A footer that the body loop can recognise but never met: the file was cut short.
    // (A footer that begins with a code is never recognised; its line reads as an entry.)
    if (!footerFound && prefixLength > 0) {
        ReportCutBeforeFooter();
        return Result::Stopped;
    }

    // Footer: from after its prefix, against the rest of its line, that line's break and on.
    if (footerFound) {
        m_input.GiveBack(line.mid(prefixLength).toString().append(m_input.LastLineBreak()));
        if (!WalkStreamTemplate(footer, prefixLength, Section::Footer, folder))
            return m_stopped;
    }

    m_input.Close();
    m_inputReplacer.clear();
    return Result::Finished;
}

bool PlayListReader::OpenInput(const QString &path, const PlayListChannel &channel)
{
    m_inputReplacer.clear();
    m_path = path;
    m_stopped = Result::Stopped;
    if (!(channel.descriptor < 0 ? m_input.Open(path) : m_input.Open(channel.descriptor))) {
        m_reporter.ShowMessage(
            tr("Could not open the play list \"%1\".\n\n%2").arg(path, m_input.ErrorString()),
            Reporter::Exclamation, ProgramName);
        return false;
    }
    return true;
}

PlayListReader::Result PlayListReader::LoadStandard(StandardReader &reader, const QString &path,
                                                    const QString &defaultFolder, PlayList &entries,
                                                    const PlayListChannel &channel)
{
    if (!OpenInput(path, channel))
        return Result::OpenFailed;
    entries.clear();
    StandardReader::Outcome outcome;
    {
        PlayListAppender appender(entries);
        // A ".." from the list's real folder, as the system resolves it.
        const ListFolder listFolder = ListFolderOf(path);
        outcome = reader.Read(m_input, {listFolder.real, defaultFolder, listFolder.path}, appender);
    }
    // An input that ended early leaves entries unread, whatever the reader made of its end.
    if (ReportInputTrouble())
        return m_stopped;
    switch (outcome) {
    case StandardReader::Outcome::NotThisKind:
        // Not a list of this kind at all: nothing of it is an entry.
        entries.clear();
        ReportMismatch();
        return m_stopped;
    case StandardReader::Outcome::CutShort:
        ReportCutShort();
        return Result::Stopped;
    case StandardReader::Outcome::Finished:
        break;
    }
    m_input.Close();
    return Result::Finished;
}

PlayListReader::Result PlayListReader::LoadByLines(const QString &defaultFolder, PlayList &entries,
                                                   QString &folder)
{
    QStringView line;
    bool pending = false; // line is read but not yet used
    const auto nextLine = [&] {
        if (pending) {
            pending = false;
            return true;
        }
        return m_input.ReadLine(line);
    };

    // Header, with a comment prefix: its lines one by one.
    qsizetype j = 0;
    const auto fitHeaderOrFooter = [&](Section section) {
        return [this, &line, &folder, section](const QString &templ) {
            QString newFolder = folder;
            m_trial = true;
            m_noMatch = false;
            const bool fits = MatchStreamLine(templ, line, section, newFolder);
            m_trial = false;
            if (fits)
                folder = newFolder;
            return fits ? Fit::Matches : m_noMatch ? Fit::DoesNotMatch : Fit::Failed;
        };
    };
    while (j < m_headerLines.size()) {
        if (!nextLine()) {
            if (!OnlyOptionalFrom(m_headerLines, j)) {
                ReportEndOfInput();
                return m_stopped;
            }
            break;
        }
        const Offered offered = Offer(m_headerLines, j, line, fitHeaderOrFooter(Section::Header));
        if (offered == Offered::Stopped)
            return m_stopped;
        if (offered == Offered::Passed) {
            pending = true;
            break;
        }
    }

    // Where the footer begins: a line that begins with the literal start of one of its lines,
    // up to its first line that is not optional. Without one an empty line ends the body.
    const QStringList footerLines = m_footerLines.isEmpty() ? QStringList{m_footer} : m_footerLines;
    QStringList footerStarts;
    for (const QString &templ : footerLines) {
        const qsizetype length = FooterPrefixLength(templ);
        if (length > 0)
            footerStarts.append(templ.left(length));
        if (!IsOptional(templ))
            break;
    }
    const bool footerNeeded = !footerStarts.isEmpty() && !OnlyOptionalFrom(footerLines, 0);
    const auto startsFooter = [&](QStringView text) {
        for (const QString &start : footerStarts)
            if (StartsWith(text, start))
                return true;
        return false;
    };

    // Body: an entry per full match of its lines.
    const qint64 bodyStart = m_input.Consumed();
    BodyEntry entry;
    bool folderNamed = false;
    bool started = false; // a line of the entry has matched
    qsizetype reserved = 0;
    PlayListAppender appender(entries);
    const QByteArray defaultUtf8 = defaultFolder.toUtf8();
    j = 0;
    const auto append = [&] {
        if (entries.size() >= reserved)
            reserved = ReserveEntries(entries, bodyStart);
        if (!AppendedAsBytes(appender, entry, folderNamed, defaultUtf8))
            appender.Append(entry.fileName,
                            folderNamed ? entry.folder : QStringView(defaultFolder));
        TakeMetadata(appender, entry);
        entry = BodyEntry();
        folderNamed = false;
        started = false;
        j = 0;
    };
    const auto fitBody = [&](const QString &templ) {
        BodyEntry scratch = entry;
        bool named = folderNamed;
        m_trial = true;
        m_noMatch = false;
        const bool fits = MatchBodyLine(templ, line, scratch, named);
        m_trial = false;
        if (!fits)
            return m_noMatch ? Fit::DoesNotMatch : Fit::Failed;
        entry = std::move(scratch);
        entry.Keep(); // the entry's next line replaces this one
        folderNamed = named;
        started = true;
        return Fit::Matches;
    };
    bool footerFound = false;
    for (;;) {
        if (!nextLine()) {
            if (ReportInputTrouble())
                return m_stopped;
            // A list that ends inside an entry's lines is cut off: the entry is not added.
            if (started) {
                if (!OnlyOptionalFrom(m_bodyLines, j)) {
                    ReportMismatch();
                    return m_stopped;
                }
                append();
            }
            break;
        }
        if (!started) {
            if (footerStarts.isEmpty() ? line.isEmpty() : startsFooter(line)) {
                footerFound = !footerStarts.isEmpty();
                pending = footerFound;
                break;
            }
        }
        const Offered offered = Offer(m_bodyLines, j, line, fitBody);
        if (offered == Offered::Stopped)
            return m_stopped;
        if (offered == Offered::Passed) {
            // The entry's remaining lines are optional: the line begins the next entry.
            if (!started) {
                ReportMismatch(); // a body of optional lines alone
                return m_stopped;
            }
            append();
            pending = true;
            continue;
        }
        if (started && j == m_bodyLines.size())
            append();
    }
    if (!footerFound && footerNeeded) {
        ReportCutBeforeFooter();
        return Result::Stopped;
    }

    // Footer: as characters after a header read as characters, else line by line.
    if (footerFound && m_footerLines.isEmpty()) {
        const qsizetype prefixLength = FooterPrefixLength(m_footer);
        m_input.GiveBack(line.mid(prefixLength).toString().append(m_input.LastLineBreak()));
        if (!WalkStreamTemplate(m_footer, prefixLength, Section::Footer, folder))
            return m_stopped;
    } else if (footerFound) {
        j = 0;
        while (j < m_footerLines.size()) {
            if (!nextLine()) {
                if (!OnlyOptionalFrom(m_footerLines, j)) {
                    ReportEndOfInput();
                    return m_stopped;
                }
                break;
            }
            const Offered offered =
                Offer(m_footerLines, j, line, fitHeaderOrFooter(Section::Footer));
            if (offered == Offered::Stopped)
                return m_stopped;
            if (offered == Offered::Passed)
                break;
        }
    }
    m_input.Close();
    m_inputReplacer.clear();
    return Result::Finished;
}

PlayListReader::Offered PlayListReader::Offer(const QStringList &lines, qsizetype &j,
                                              QStringView line,
                                              const std::function<Fit(const QString &)> &fit)
{
    const QString &prefix = m_options.comments;
    if (!prefix.isEmpty() && StartsWith(line, prefix)) {
        for (qsizetype k = j; k < lines.size() && IsOptional(lines.at(k)); ++k) {
            switch (fit(lines.at(k))) {
            case Fit::Matches:
                j = k + 1;
                return Offered::Taken;
            case Fit::Failed:
                return Offered::Stopped;
            case Fit::DoesNotMatch:
                break;
            }
        }
        // A comment, unless nothing but optional lines is left here: then it may be meant for
        // what follows.
        if (!OnlyOptionalFrom(lines, j))
            return Offered::Taken;
        j = lines.size();
        return Offered::Passed;
    }
    while (j < lines.size() && IsOptional(lines.at(j)))
        ++j;
    if (j == lines.size())
        return Offered::Passed;
    switch (fit(lines.at(j))) {
    case Fit::Matches:
        ++j;
        return Offered::Taken;
    case Fit::DoesNotMatch:
        ReportMismatch();
        return Offered::Stopped;
    case Fit::Failed:
        break;
    }
    return Offered::Stopped;
}

bool PlayListReader::IsOptional(const QString &templateLine) const
{
    return !m_options.comments.isEmpty() && templateLine.startsWith(m_options.comments);
}

bool PlayListReader::OnlyOptionalFrom(const QStringList &lines, qsizetype j) const
{
    for (qsizetype k = j; k < lines.size(); ++k)
        if (!IsOptional(lines.at(k)))
            return false;
    return true;
}

bool PlayListReader::MatchStreamLine(const QString &templ, QStringView line, Section section,
                                     QString &folder)
{
    QString newFolder = folder;
    qsizetype p = 0;
    qsizetype t = 0;
    while (t < templ.size()) {
        const QChar c = templ.at(t);
        if (c != QLatin1Char('%')) {
            if (p >= line.size() || line.at(p) != c)
                return ReportMismatch();
            ++p;
            ++t;
            continue;
        }
        const qsizetype k = t + 1; // the code letter
        if (k == templ.size())
            return ReportFormatError(
                UnrecognisedMessage(QString(), TemplateCodes::SectionName(section)));
        const QChar letter = templ.at(k);
        const Code code = CodeOf(letter);
        switch (code) {
        case Code::Percent:
            if (p >= line.size() || line.at(p) != QLatin1Char('%'))
                return ReportMismatch();
            ++p;
            break;
        case Code::DisplayedFolder:
        case Code::EntryCount: {
            // Within the line the field ends where the literal text after it first stands, at
            // the line's end, or where digits begin or end.
            const qsizetype runLength = LiteralRunLength(templ, k);
            const QStringView rest = line.mid(p);
            qsizetype length = 0;
            if (runLength > 0) {
                length = IndexOfRun(rest, QStringView(templ).mid(k + 1, runLength));
                if (length < 0)
                    return ReportMismatch();
            } else if (k + 1 == templ.size()) {
                length = rest.size();
            } else {
                const QString next = LetterAt(templ, k + 2);
                const Code nextCode = CodeAt(templ, k + 2);
                if (code == Code::DisplayedFolder && nextCode == Code::EntryCount) {
                    while (length < rest.size() && !IsDigit(rest.at(length)))
                        ++length;
                } else if (code == Code::EntryCount && nextCode == Code::DisplayedFolder) {
                    while (length < rest.size() && IsDigit(rest.at(length)))
                        ++length;
                } else {
                    return ReportFormatError(
                        AdjacencyMessage(TemplateCodes::ReaderName(code), next));
                }
            }
            if (code == Code::DisplayedFolder)
                newFolder =
                    m_unescape ? XmlUnescaped(rest.left(length)) : rest.left(length).toString();
            p += length;
            break;
        }
        default:
            return ReportFormatError(HeaderOrFooterCodeMessage(letter, section));
        }
        t = k + 1;
    }
    if (p != line.size())
        return ReportMismatch();
    folder = newFolder;
    return true;
}

bool PlayListReader::ReadHeaderLineEnd()
{
    // The input gives every line break as CR LF, so a CR is followed by its LF.
    QChar c;
    if (!TakeChar(c))
        return ReportEndOfInput();
    if (c == QLatin1Char('\r')) {
        if (!TakeChar(c))
            return ReportEndOfInput();
        return c == QLatin1Char('\n') || ReportMismatch();
    }
    return c == QLatin1Char('\n') || ReportMismatch();
}

bool PlayListReader::WalkStreamTemplate(const QString &templ, qsizetype i, Section section,
                                        QString &folder)
{
    while (i < templ.size()) {
        const QChar t = templ.at(i);
        QChar c;
        if (!TakeChar(c))
            return ReportEndOfInput();
        if (t != QLatin1Char('%')) {
            if (c != t)
                return ReportMismatch();
            ++i;
            continue;
        }
        ++i; // the code letter
        if (i == templ.size())
            return ReportFormatError(
                UnrecognisedMessage(QString(), TemplateCodes::SectionName(section)));
        const QChar letter = templ.at(i);
        const Code code = CodeOf(letter);
        switch (code) {
        case Code::Percent:
            if (c != QLatin1Char('%'))
                return ReportMismatch();
            ++i;
            break;
        case Code::DisplayedFolder:
        case Code::EntryCount: {
            const std::optional<StreamField> field = ReadStreamField(templ, i);
            if (!field)
                return false;
            if (code == Code::DisplayedFolder)
                folder = m_unescape ? XmlUnescaped(c + field->value) : c + field->value;
            i += field->matched + 1;
            break;
        }
        default:
            return ReportFormatError(HeaderOrFooterCodeMessage(letter, section));
        }
    }
    return true;
}

std::optional<PlayListReader::StreamField> PlayListReader::ReadStreamField(const QString &templ,
                                                                           qsizetype k)
{
    const qsizetype runLength = LiteralRunLength(templ, k);
    StreamField field;
    QChar c;

    if (runLength > 0) {
        // Slide a window of the run's length over the input until it shows the run.
        const QStringView run = QStringView(templ).mid(k + 1, runLength);
        QString window;
        window.reserve(runLength);
        while (window.size() < runLength) {
            if (!TakeChar(c)) {
                ReportEndOfInput();
                return std::nullopt;
            }
            window.append(c);
        }
        while (window != run) {
            field.value.append(window.front());
            window.remove(0, 1);
            if (!TakeChar(c)) {
                ReportEndOfInput();
                return std::nullopt;
            }
            window.append(c);
        }
        field.matched = runLength;
        return field;
    }

    if (k + 1 == templ.size()) {
        // The code ends the template: the field runs to the end of its line.
        while (TakeChar(c) && c != QLatin1Char('\r'))
            field.value.append(c);
        if (ReportInputTrouble())
            return std::nullopt;
        return field;
    }

    // Another code follows at once: only digits can tell the two fields apart.
    const Code code = CodeOf(templ.at(k));
    const QString next = LetterAt(templ, k + 2);
    const Code nextCode = CodeAt(templ, k + 2);
    if (code == Code::DisplayedFolder && nextCode == Code::EntryCount) {
        for (;;) {
            if (!TakeChar(c)) {
                ReportEndOfInput();
                return std::nullopt;
            }
            if (IsDigit(c))
                break;
            field.value.append(c);
        }
        m_inputReplacer = c; // the count's first digit
        return field;
    }
    if (code == Code::EntryCount && nextCode == Code::DisplayedFolder) {
        for (;;) {
            if (!TakeChar(c)) {
                ReportEndOfInput();
                return std::nullopt;
            }
            if (!IsDigit(c))
                break;
            field.value.append(c);
        }
        m_inputReplacer = c; // the folder's first character
        return field;
    }
    ReportFormatError(AdjacencyMessage(TemplateCodes::ReaderName(code), next));
    return std::nullopt;
}

bool PlayListReader::MatchBodyLine(const QString &body, QStringView line, BodyEntry &entry,
                                   bool &folderNamed)
{
    const QStringView templ(body);
    qsizetype p = 0;
    qsizetype t = 0;
    for (;;) {
        const qsizetype q = IndexOfPercent(body, t);
        if (q < 0) {
            // The last literal run: the rest of the line, exactly.
            if (line.mid(p) != templ.mid(t))
                return ReportMismatch();
            return true;
        }
        const QStringView run = templ.mid(t, q - t);
        if (!StartsWith(line.mid(p), run))
            return ReportMismatch();
        p += run.size();

        const qsizetype k = q + 1; // the code letter
        if (k == body.size())
            return ReportFormatError(
                UnrecognisedMessage(QString(), TemplateCodes::SectionName(Section::Body)));
        const QChar letter = body.at(k);
        const Code code = CodeOf(letter);
        // "%%" reads as no code in a body: a body line holds no literal "%" of its own.
        if (code == Code::None || code == Code::Percent)
            return ReportFormatError(
                UnrecognisedMessage(QString(letter), TemplateCodes::SectionName(Section::Body)));
        if (!TemplateCodes::IsEntryField(code))
            return ReportFormatError(TemplateCodes::ReaderRefusal(code, Section::Body));
        // "Artist - Title" where a line names no artist ("#EXTINF:-1,Title"): without the text
        // that follows the artist, the field is empty and the next code takes the rest.
        if (code == Code::Artist) {
            const qsizetype runLength = LiteralRunLength(body, k);
            const qsizetype after = k + 1 + runLength;
            if (runLength > 0 && after < body.size() &&
                IndexOfRun(line.mid(p), templ.mid(k + 1, runLength)) < 0) {
                t = after;
                continue;
            }
        }
        const std::optional<QStringView> text = ReadLineField(body, k, line, p);
        if (!text)
            return false;
        p += text->size();
        if (code != Code::Number)
            TakeBodyField(code, *text, entry, folderNamed);

        // A line used up is complete, whatever the template still holds.
        if (p == line.size())
            return true;
        t = k + 1;
    }
}

void PlayListReader::TakeMetadata(PlayListAppender &appender, const BodyEntry &entry)
{
    // Known from the list: kept as it is, never replaced by the file's own tags.
    if (!entry.metadata.IsEmpty())
        appender.SetInfo({entry.metadata, true, true, false});
}

void PlayListReader::BodyEntry::Keep()
{
    if (fileName.data() != fileNameText.constData() || fileName.size() != fileNameText.size())
        SetFileName(fileName.toString());
    if (folder.data() != folderText.constData() || folder.size() != folderText.size())
        SetFolder(folder.toString());
}

void PlayListReader::TakeBodyField(Code code, QStringView field, BodyEntry &entry,
                                   bool &folderNamed)
{
    if (TemplateCodes::InfoOf(code).tag) {
        TakeTagField(code, m_unescape ? XmlUnescaped(field) : field.toString(), entry);
        return;
    }
    // Escaped text and the other separator are undone first; a format without those options
    // takes the field as it stands, without a copy. A file name holds no separator, and a URI
    // has its own.
    const bool backslashes = m_backslash && code != Code::FileName && code != Code::Uri;
    QString converted;
    QStringView text = field;
    const bool convert = m_unescape || backslashes;
    if (convert) {
        converted = m_unescape ? XmlUnescaped(field) : field.toString();
        if (backslashes)
            converted.replace(QLatin1Char('\\'), PathSeparator);
        text = converted;
    }
    TakeFieldBytes(code, text, entry);
    // A part of text: a part of the line unless it was converted.
    const auto setFileName = [&](QStringView name) {
        if (convert)
            entry.SetFileName(name.toString());
        else
            entry.fileName = name;
    };
    // A folder written relative to the list, not as an address: from the list's folder. One
    // that comes to the root is the root's folder, as a path in the root gives it.
    const auto setFolder = [&](QStringView folder) {
        if (!folder.isEmpty() && folder.front() != PathSeparator && !HasUriScheme(folder) &&
            !IsDrivePath(folder)) {
            const QString resolved = ResolvedPath(folder.toString(), m_listFolder);
            entry.SetFolder(resolved == PathSeparator ? QString() : resolved);
        } else if (convert)
            entry.SetFolder(folder.toString());
        else
            entry.folder = folder;
        folderNamed = true;
    };
    // Split as a dropped path: folder before the last separator, name after it.
    const auto takePath = [&](const QString &path) {
        entry.SetFolder(FolderOfPath(path));
        entry.SetFileName(FileNameOfPath(path));
        folderNamed = true;
    };

    switch (code) {
    case Code::FileName:
        // Written from "./" where it would have been read as something else.
        setFileName(text.startsWith(u"./") ? text.mid(2) : text);
        break;
    case Code::Folder:
        // An empty folder field names none: the entry takes the default folder. The root is
        // written "/".
        if (text.size() == 1 && text.front() == PathSeparator)
            setFolder(QStringView());
        else if (!text.isEmpty())
            setFolder(text);
        break;
    case Code::FullName: {
        // Folder and file name split at the last separator; a text without one is a file name
        // alone.
        const qsizetype separator = LastSeparator(text);
        if (separator >= 0)
            setFolder(text.left(separator));
        setFileName(text.mid(separator + 1));
        break;
    }
    case Code::RelativeName:
        if (text.isEmpty())
            entry.SetFileName(QString());
        else if (HasUriScheme(text) || IsDrivePath(text))
            takePath(text.toString());
        else
            takePath(ResolvedPath(text.toString(), m_listFolder));
        break;
    case Code::Uri:
        if (const std::optional<QString> path = PathOfFileUri(text))
            takePath(*path);
        else if (text.isEmpty() || HasUriScheme(text) || IsDrivePath(text))
            takePath(text.toString());
        else // a reference without a scheme, as other programs write it: from the list's folder
            takePath(ResolvedPath(PercentDecoded(text), m_listFolder));
        break;
    default:
        break;
    }
}

void PlayListReader::TakeFieldBytes(Code code, QStringView text, BodyEntry &entry) const
{
    // Escaped XML is text: a name that is not UTF-8 has no place in it.
    if (m_unescape)
        return;
    // The field's bytes: a line that is not UTF-8 was read one character to a byte.
    const bool latin1 = m_input.LastLineLatin1();
    // Relative paths from the list's folder, worked out on the bytes.
    const auto resolved = [this](const QByteArray &path) {
        const ListFolder folder{QString::fromLatin1(m_listFolder.path.toUtf8()),
                                QString::fromLatin1(m_listFolder.real.toUtf8())};
        return ResolvedPath(QString::fromLatin1(path), folder).toLatin1();
    };
    QByteArray bytes;
    if (code == Code::Uri) {
        if (!text.contains(u'%'))
            return;
        const qsizetype start = FileUriPathStart(text);
        if (start < 0 && (HasUriScheme(text) || IsDrivePath(text)))
            return;
        const QStringView encoded = start < 0 ? text : text.mid(start);
        bytes = PercentDecodedBytes(latin1 ? encoded.toLatin1() : encoded.toUtf8());
        if (bytes.isValidUtf8())
            return;
        if (start < 0) // a reference from the list's folder
            bytes = resolved(bytes);
    } else {
        if (!latin1)
            return;
        bytes = text.toLatin1();
        if (bytes.isValidUtf8())
            return;
        const auto relative = [](QByteArrayView path) {
            const QString text = QString::fromLatin1(path);
            return !path.isEmpty() && path.front() != '/' && !HasUriScheme(text) &&
                   !IsDrivePath(text);
        };
        if (code == Code::FileName) {
            entry.fileNameBytes = bytes;
            entry.hasFileNameBytes = true;
            return;
        }
        if (code == Code::Folder || code == Code::FullName) {
            QByteArray folder = bytes;
            if (code == Code::FullName) {
                const qsizetype slash = bytes.lastIndexOf('/');
                entry.fileNameBytes = bytes.mid(slash + 1);
                entry.hasFileNameBytes = true;
                if (slash < 0)
                    return;
                folder = bytes.left(slash);
            }
            if (relative(folder)) {
                folder = resolved(folder);
                if (folder == "/")
                    folder.clear();
            }
            entry.folderBytes = folder;
            entry.hasFolderBytes = true;
            return;
        }
        // RelativeName
        if (relative(bytes))
            bytes = resolved(bytes);
    }
    // A whole path (r, u): split as a dropped path.
    const qsizetype slash = bytes.lastIndexOf('/');
    entry.folderBytes = slash <= 0 ? QByteArray() : bytes.left(slash);
    entry.fileNameBytes = bytes.mid(slash + 1);
    entry.hasFolderBytes = entry.hasFileNameBytes = true;
}

bool PlayListReader::AppendedAsBytes(PlayListAppender &appender, const BodyEntry &entry,
                                     bool folderNamed, QByteArrayView defaultFolder)
{
    if (!entry.hasFileNameBytes && !entry.hasFolderBytes)
        return false;
    const QByteArray name = entry.hasFileNameBytes ? entry.fileNameBytes : entry.fileName.toUtf8();
    const QByteArray folder = entry.hasFolderBytes ? entry.folderBytes
                              : folderNamed        ? entry.folder.toUtf8()
                                                   : defaultFolder.toByteArray();
    struct stat info;
    if (::stat((folder + '/' + name).constData(), &info) != 0)
        return false;
    appender.AppendUtf8(name, folder);
    return true;
}

std::vector<PlayListReader::ByteStep> PlayListReader::ByteStepsOf(const QString &body)
{
    std::vector<ByteStep> steps;
    qsizetype t = 0;
    for (;;) {
        const qsizetype q = IndexOfPercent(body, t);
        const QStringView literal = QStringView(body).mid(t, (q < 0 ? body.size() : q) - t);
        for (const QChar c : literal) {
            if (c.unicode() >= 0x80)
                return {};
        }
        if (q < 0) {
            steps.push_back({literal.toLatin1(), Code::None});
            return steps;
        }
        const Code code = CodeAt(body, q + 1);
        if (code != Code::Number && code != Code::FileName && code != Code::Folder &&
            code != Code::FullName)
            return {};
        // Two codes side by side: only a number beside a text can be told apart.
        if (literal.isEmpty() && !steps.empty()) {
            const Code before = steps.back().code;
            const bool numberBesideText = (before == Code::Number) != (code == Code::Number);
            if (!numberBesideText || (before == Code::Folder && code == Code::FileName))
                return {};
        }
        steps.push_back({literal.toLatin1(), code});
        t = q + 2;
    }
}

bool PlayListReader::MatchBodyBytes(QByteArrayView line, QByteArrayView &fileName,
                                    QByteArrayView &folder, bool &folderNamed) const
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    qsizetype p = 0;
    for (size_t s = 0;; ++s) {
        const ByteStep &step = m_byteSteps[s];
        const QByteArrayView rest = line.sliced(p);
        if (step.code == Code::None)
            return rest == step.literal; // the last literal run: the rest of the line, exactly
        if (!rest.startsWith(step.literal))
            return false;
        p += step.literal.size();

        // The field: up to where the next run first stands, to the end of the line after the
        // last code, or by digits where another code follows at once.
        const QByteArrayView text = line.sliced(p);
        const ByteStep &next = m_byteSteps[s + 1];
        qsizetype length = 0;
        if (!next.literal.isEmpty()) {
            length = text.indexOf(next.literal);
            if (length < 0)
                return false;
        } else if (next.code == Code::None) {
            length = text.size();
        } else if (step.code == Code::Number) {
            while (length < text.size() && isDigit(text[length]))
                ++length;
        } else {
            while (length < text.size() && !isDigit(text[length]))
                ++length;
            if (length == text.size())
                return false;
        }
        const QByteArrayView field = text.first(length);
        p += length;

        const auto setFolder = [&](QByteArrayView value) {
            // A relative folder is resolved against the list's folder, as characters.
            if (!value.isEmpty() && value.front() != char(PathSeparator.unicode()))
                return false;
            folder = value;
            folderNamed = true;
            return true;
        };
        if (step.code == Code::FileName) {
            fileName = field.startsWith("./") ? field.sliced(2) : field;
        } else if (step.code == Code::Folder) {
            // As TakeBodyField: none when empty, the root as "/".
            if (field.size() == 1 && field.front() == char(PathSeparator.unicode()))
                setFolder(field.first(0));
            else if (!field.isEmpty() && !setFolder(field))
                return false;
        } else if (step.code == Code::FullName) {
            const auto *last = static_cast<const char *>(
                memrchr(field.data(), char(PathSeparator.unicode()), size_t(field.size())));
            const qsizetype separator = last ? last - field.data() : -1;
            if (separator >= 0 && !setFolder(field.first(separator)))
                return false;
            fileName = field.sliced(separator + 1);
        }
        // A line used up is complete, whatever the template still holds.
        if (p == line.size())
            return true;
    }
}

void PlayListReader::TakeTagField(Code code, const QString &text, BodyEntry &entry)
{
    EntryMetadata &metadata = entry.metadata;
    switch (code) {
    case Code::Title:
        metadata.title = text;
        break;
    case Code::Artist:
        metadata.artist = text;
        break;
    case Code::ArtistAndDash: {
        // The artist before the first " - "; none when the field holds none.
        const qsizetype dash = text.indexOf(QLatin1String(" - "));
        metadata.artist = dash < 0 ? QString() : text.left(dash);
        break;
    }
    case Code::Album:
        metadata.album = text;
        break;
    case Code::Seconds:
        metadata.seconds = SecondsOfText(text);
        break;
    case Code::Length:
        metadata.seconds = SecondsOfLengthText(text);
        break;
    default:
        break;
    }
}

std::optional<QStringView> PlayListReader::ReadLineField(const QString &body, qsizetype k,
                                                         QStringView line, qsizetype p)
{
    const qsizetype runLength = LiteralRunLength(body, k);
    const QStringView rest = line.mid(p);

    if (runLength > 0) {
        // The field ends where the run first stands; the caller matches the run.
        const qsizetype end = IndexOfRun(rest, QStringView(body).mid(k + 1, runLength));
        if (end < 0) {
            ReportMismatch();
            return std::nullopt;
        }
        return rest.left(end);
    }

    if (k + 1 == body.size())
        return rest; // the code ends the template: the rest of the line

    // Another code follows at once. The artist and its dash end after the first " - ", and are
    // empty without one; else only digits can tell the two fields apart.
    const Code code = CodeOf(body.at(k));
    const QString next = LetterAt(body, k + 2);
    const Code nextCode = CodeAt(body, k + 2);
    if (code == Code::ArtistAndDash) {
        const qsizetype dash = rest.indexOf(QLatin1String(" - "));
        return dash < 0 ? rest.first(0) : rest.left(dash + 3);
    }
    const bool nextIsText = TemplateCodes::IsEntryField(nextCode) && nextCode != Code::Number;
    if (code == Code::Number && nextIsText) {
        qsizetype length = 0;
        while (length < rest.size() && IsDigit(rest.at(length)))
            ++length;
        return rest.left(length);
    }
    if (code != Code::Number && nextCode == Code::Number) {
        qsizetype length = 0;
        while (length < rest.size() && !IsDigit(rest.at(length)))
            ++length;
        if (length == rest.size()) {
            ReportMismatch(); // no number follows
            return std::nullopt;
        }
        return rest.left(length);
    }
    if (code == Code::Folder && nextCode == Code::FileName) {
        ReportFormatError(
            tr("Can not have File Folder code (%d) immediatley preceeding a File Name (%f) code.  "
               "Use a Full File Name code (%F) instead."));
        return std::nullopt;
    }
    ReportFormatError(AdjacencyMessage(TemplateCodes::ReaderName(code), next));
    return std::nullopt;
}

bool PlayListReader::TakeChar(QChar &c)
{
    if (!m_inputReplacer.isEmpty()) {
        c = m_inputReplacer.front();
        m_inputReplacer.clear();
        return true;
    }
    return m_input.ReadChar(c);
}

bool PlayListReader::ReportFormatError(const QString &message)
{
    m_input.Close();
    m_inputReplacer.clear();
    FormatErrorReport(m_reporter, message, m_path);
    return false;
}

bool PlayListReader::ReportMismatch()
{
    // On trial a line that does not fit is an answer, not a failure.
    if (m_trial) {
        m_noMatch = true;
        return false;
    }
    return ReportFormatError(tr(Mismatch));
}

bool PlayListReader::ReportReadError()
{
    const QString reason = m_input.ErrorString();
    m_input.Close();
    m_inputReplacer.clear();
    m_reporter.ShowMessage(tr("Could not read the play list \"%1\".\n\n%2").arg(m_path, reason),
                           Reporter::Exclamation, ProgramName);
    m_stopped = Result::ReadFailed;
    return false;
}

bool PlayListReader::ReportLineTooLong()
{
    const qint64 line = m_input.LineNumber();
    m_input.Close();
    m_inputReplacer.clear();
    m_reporter.ShowMessage(LineTooLongText(line, m_path), Reporter::Exclamation, ProgramName);
    return false;
}

QString PlayListReader::LineTooLongText(qint64 line, const QString &path)
{
    return tr("Line %1 of the play list \"%2\" is longer than 1 MiB: the load stops there.")
        .arg(QString::number(line), path);
}

bool PlayListReader::ReportCutBeforeFooter()
{
    m_input.Close();
    m_reporter.ShowMessage(
        tr("The play list \"%1\" ends before its footer: it may have been cut short.").arg(m_path),
        Reporter::Exclamation, ProgramName);
    return false;
}

bool PlayListReader::ReportCutShort()
{
    m_input.Close();
    m_reporter.ShowMessage(
        tr("The play list \"%1\" is not complete: it may have been cut short.").arg(m_path),
        Reporter::Exclamation, ProgramName);
    return false;
}

bool PlayListReader::ReportEndOfInput()
{
    return ReportInputTrouble() ? false : ReportMismatch();
}

bool PlayListReader::ReportInputTrouble()
{
    if (m_input.Failed())
        ReportReadError();
    else if (m_input.LineTooLong())
        ReportLineTooLong();
    else
        return false;
    return true;
}

qsizetype PlayListReader::ReserveEntries(PlayList &entries, qint64 bodyStart) const
{
    // Room for the lines still to come, estimated from the average line so far, rather than
    // the list's own doubling; at least a sixteenth more, so that growth stays geometric.
    // Never more than the entries read so far: the file's size may promise lines that never
    // come (a sparse file), and memory is to follow what the file holds. Short lists grow as
    // lists do.
    const qsizetype count = entries.size();
    if (count < 256)
        return count + 1;
    const qint64 bodyRead = m_input.Consumed() - bodyStart;
    const qint64 remaining = m_input.Size() - m_input.Consumed();
    qsizetype estimate = 0;
    if (bodyRead > 0 && remaining > 0)
        estimate = qsizetype(
            qMin(double(remaining) / (double(bodyRead) / double(count)) * 1.02, double(count)));
    const qsizetype room = count + qMax(estimate, count / 16) + 16;
    entries.reserve(room, qsizetype(bodyRead / count));
    return room;
}
