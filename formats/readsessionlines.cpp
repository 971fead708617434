#include "playlistappender.h"
#include "readsession.h"
#include "templatetext.h"

using namespace TemplateText;

ReadSession::Result ReadSession::LoadByLines(const QString &defaultFolder, PlayList &entries,
                                             QString &folder)
{
    m_pending = false;
    // Header, with a comment prefix: its lines one by one.
    if (!ReadFrameLines(m_headerLines, Section::Header, folder, true))
        return m_stopped;

    const FooterStarts footer = FindFooterStarts();
    bool footerFound = false;
    if (!ReadBodyLines(defaultFolder, entries, footer, footerFound))
        return m_stopped;
    if (!footerFound && footer.needed) {
        ReportCutBeforeFooter();
        return Result::Stopped;
    }

    // Footer: as characters after a header read as characters, else line by line.
    if (footerFound && m_footerLines.isEmpty()) {
        if (!WalkFooterFrom(m_line, folder))
            return m_stopped;
    } else if (footerFound) {
        if (!ReadFrameLines(m_footerLines, Section::Footer, folder, false))
            return m_stopped;
    }
    return Finish();
}

bool ReadSession::NextLine()
{
    if (m_pending) {
        m_pending = false;
        return true;
    }
    return m_input.ReadLine(m_line);
}

bool ReadSession::ReadFrameLines(const QStringList &lines, Section section, QString &folder,
                                 bool holdBack)
{
    const Fitter fit = FitFrameLine(section, folder);
    qsizetype j = 0;
    while (j < lines.size()) {
        if (!NextLine()) {
            if (!OnlyOptionalFrom(lines, j))
                return ReportEndOfInput();
            break;
        }
        const Offered offered = Offer(lines, j, m_line, fit);
        if (offered == Offered::Stopped)
            return false;
        if (offered == Offered::Passed) {
            m_pending = holdBack;
            break;
        }
    }
    return true;
}

ReadSession::Fitter ReadSession::FitFrameLine(Section section, QString &folder)
{
    return [this, &folder, section](const QString &templ) {
        QString newFolder = folder;
        m_trial = true;
        m_noMatch = false;
        const bool fits = MatchStreamLine(templ, m_line, section, newFolder);
        m_trial = false;
        if (fits)
            folder = newFolder;
        return fits ? Fit::Matches : m_noMatch ? Fit::DoesNotMatch : Fit::Failed;
    };
}

ReadSession::FooterStarts ReadSession::FindFooterStarts() const
{
    // Where the footer begins: a line that begins with the literal start of one of its lines,
    // up to its first line that is not optional. Without one an empty line ends the body.
    const QStringList footerLines = m_footerLines.isEmpty() ? QStringList{m_footer} : m_footerLines;
    FooterStarts footer;
    for (const QString &templ : footerLines) {
        const qsizetype length = FooterPrefixLength(templ);
        if (length > 0)
            footer.starts.append(templ.left(length));
        if (!IsOptional(templ))
            break;
    }
    footer.needed = !footer.starts.isEmpty() && !OnlyOptionalFrom(footerLines, 0);
    return footer;
}

bool ReadSession::ReadBodyLines(const QString &defaultFolder, PlayList &entries,
                                const FooterStarts &footer, bool &footerFound)
{
    const auto startsFooter = [&](QStringView text) {
        for (const QString &start : footer.starts)
            if (StartsWith(text, start))
                return true;
        return false;
    };

    // Body: an entry per full match of its lines.
    m_bodyStart = m_input.Consumed();
    m_reserved = 0;
    LinesEntry current;
    PlayListAppender appender(entries);
    const QByteArray defaultUtf8 = defaultFolder.toUtf8();
    const Fitter fitBody = [&](const QString &templ) { return FitBodyLine(templ, current); };
    for (;;) {
        if (!NextLine()) {
            if (ReportInputTrouble())
                return false;
            // A list that ends inside an entry's lines is cut off: the entry is not added.
            if (current.started) {
                if (!OnlyOptionalFrom(m_bodyLines, current.j))
                    return ReportMismatch();
                AppendLinesEntry(current, entries, appender, defaultFolder, defaultUtf8);
            }
            return true;
        }
        if (!current.started) {
            if (footer.starts.isEmpty() ? m_line.isEmpty() : startsFooter(m_line)) {
                footerFound = !footer.starts.isEmpty();
                m_pending = footerFound;
                return true;
            }
        }
        const Offered offered = Offer(m_bodyLines, current.j, m_line, fitBody);
        if (offered == Offered::Stopped)
            return false;
        if (offered == Offered::Passed) {
            // The entry's remaining lines are optional: the line begins the next entry.
            if (!current.started)
                return ReportMismatch(); // a body of optional lines alone
            AppendLinesEntry(current, entries, appender, defaultFolder, defaultUtf8);
            m_pending = true;
            continue;
        }
        if (current.started && current.j == m_bodyLines.size())
            AppendLinesEntry(current, entries, appender, defaultFolder, defaultUtf8);
    }
}

ReadSession::Fit ReadSession::FitBodyLine(const QString &templ, LinesEntry &current)
{
    BodyEntry scratch = current.entry;
    bool named = current.folderNamed;
    m_trial = true;
    m_noMatch = false;
    const bool fits = MatchBodyLine(templ, m_line, scratch, named);
    m_trial = false;
    if (!fits)
        return m_noMatch ? Fit::DoesNotMatch : Fit::Failed;
    current.entry = std::move(scratch);
    current.entry.Keep(); // the entry's next line replaces this one
    current.folderNamed = named;
    current.started = true;
    return Fit::Matches;
}

void ReadSession::AppendLinesEntry(LinesEntry &current, PlayList &entries,
                                   PlayListAppender &appender, const QString &defaultFolder,
                                   const QByteArray &defaultUtf8)
{
    MakeRoom(entries);
    AppendEntry(appender, current.entry, current.folderNamed, defaultFolder, defaultUtf8);
    current = LinesEntry();
}

ReadSession::Offered ReadSession::Offer(const QStringList &lines, qsizetype &j, QStringView line,
                                        const Fitter &fit)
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

bool ReadSession::IsOptional(const QString &templateLine) const
{
    return !m_options.comments.isEmpty() && templateLine.startsWith(m_options.comments);
}

bool ReadSession::OnlyOptionalFrom(const QStringList &lines, qsizetype j) const
{
    for (qsizetype k = j; k < lines.size(); ++k)
        if (!IsOptional(lines.at(k)))
            return false;
    return true;
}
