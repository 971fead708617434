/*
 * Reads a list whose templates are split into lines: the header, then entries of one or more
 * lines, then the footer. Lines read into m_line go to offer, which tries them through a Fitter
 * against the template lines still open and answers taken, passed or stopped. A line that belongs
 * to what follows is held back with m_pending, and nextLine hands it out again. Template lines
 * that begin with the comment prefix are optional and may be absent from the list.
 */
#include "playlistappender.h"
#include "readsession.h"
#include "templatetext.h"

using namespace TemplateText;

ReadSession::Result ReadSession::loadByLines(const QString &defaultFolder, PlayList &entries,
                                             QString &folder)
{
    m_pending = false;
    // Header, with a comment prefix: its lines one by one.
    if (!readFrameLines(m_headerLines, Section::Header, folder, true))
        return m_stopped;

    const FooterStarts footer = findFooterStarts();
    bool footerFound = false;
    if (!readBodyLines(defaultFolder, entries, footer, footerFound))
        return m_stopped;
    if (!footerFound && footer.needed) {
        reportCutBeforeFooter();
        return Result::Stopped;
    }

    // Footer: as characters after a header read as characters, else line by line.
    if (footerFound && m_footerLines.isEmpty()) {
        // The walk gets the held line directly, whereas readFrameLines below gets it again through
        // nextLine.
        if (!walkFooterFrom(m_line, folder))
            return m_stopped;
    } else if (footerFound) {
        if (!readFrameLines(m_footerLines, Section::Footer, folder, false))
            return m_stopped;
    }
    return finish();
}

bool ReadSession::nextLine()
{
    // Only one line can be held back, and it is still in m_line: nothing may read from m_input
    // between setting m_pending and this call.
    if (m_pending) {
        m_pending = false;
        return true;
    }
    return m_input.readLine(m_line);
}

bool ReadSession::readFrameLines(const QStringList &lines, Section section, QString &folder,
                                 bool holdBack)
{
    const Fitter fit = fitFrameLine(section, folder);
    qsizetype j = 0;
    while (j < lines.size()) {
        if (!nextLine()) {
            // The end of the input is no error once only optional lines are left to match.
            if (!onlyOptionalFrom(lines, j))
                return reportEndOfInput();
            break;
        }
        const Offered offered = offer(lines, j, m_line, fit);
        if (offered == Offered::Stopped)
            return false;
        if (offered == Offered::Passed) {
            m_pending = holdBack;
            break;
        }
    }
    return true;
}

ReadSession::Fitter ReadSession::fitFrameLine(Section section, QString &folder)
{
    // The fitter keeps a reference to the caller's folder and reads m_line, not the line given to
    // offer, so offer has to be called with m_line.
    return [this, &folder, section](const QString &templ) {
        QString newFolder = folder;
        m_trial = true;
        m_noMatch = false;
        const bool fits = matchStreamLine(templ, m_line, section, newFolder);
        // Cleared before returning, because offer reports a mismatch itself when the line had to
        // match.
        m_trial = false;
        if (fits)
            folder = newFolder;
        return fits ? Fit::Matches : m_noMatch ? Fit::DoesNotMatch : Fit::Failed;
    };
}

ReadSession::FooterStarts ReadSession::findFooterStarts() const
{
    // Where the footer begins: a line that begins with the literal start of one of its lines,
    // up to its first line that is not optional. Without one an empty line ends the body.
    const QStringList footerLines = m_footerLines.isEmpty() ? QStringList{m_footer} : m_footerLines;
    FooterStarts footer;
    // With the comment prefix "#" and the footer lines "#end", "Total" and "Bye", the starts are
    // "#end" and "Total": the footer can not begin at "Bye", as "Total" must come before it.
    for (const QString &templ : footerLines) {
        const qsizetype length = footerPrefixLength(templ);
        if (length > 0)
            footer.starts.append(templ.left(length));
        if (!isOptional(templ))
            break;
    }
    footer.needed = !footer.starts.isEmpty() && !onlyOptionalFrom(footerLines, 0);
    return footer;
}

bool ReadSession::readBodyLines(const QString &defaultFolder, PlayList &entries,
                                const FooterStarts &footer, bool &footerFound)
{
    const auto startsFooter = [&](QStringView text) {
        for (const QString &start : footer.starts)
            if (startsWith(text, start))
                return true;
        return false;
    };

    // Body: an entry per full match of its lines.
    m_bodyStart = m_input.consumed();
    m_reserved = 0;
    LinesEntry current;
    PlayListAppender appender(entries);
    const QByteArray defaultUtf8 = defaultFolder.toUtf8();
    const Fitter fitBody = [&](const QString &templ) { return fitBodyLine(templ, current); };
    for (;;) {
        if (!nextLine()) {
            if (reportInputTrouble())
                return false;
            // A list that ends inside an entry's lines is cut off: the entry is not added.
            if (current.started) {
                if (!onlyOptionalFrom(m_bodyLines, current.j))
                    return reportMismatch();
                appendLinesEntry(current, entries, appender, defaultFolder, defaultUtf8);
            }
            return true;
        }
        // Only between entries: inside one, a line that looks like the footer's start is offered
        // to the entry first.
        if (!current.started) {
            if (footer.starts.isEmpty() ? m_line.isEmpty() : startsFooter(m_line)) {
                footerFound = !footer.starts.isEmpty();
                m_pending = footerFound;
                return true;
            }
        }
        const Offered offered = offer(m_bodyLines, current.j, m_line, fitBody);
        if (offered == Offered::Stopped)
            return false;
        if (offered == Offered::Passed) {
            // The entry's remaining lines are optional: the line begins the next entry.
            if (!current.started)
                return reportMismatch(); // a body of optional lines alone
            appendLinesEntry(current, entries, appender, defaultFolder, defaultUtf8);
            // The line is read again with no entry open, so it is tested as the footer's start
            // before it can begin an entry.
            m_pending = true;
            continue;
        }
        if (current.started && current.j == m_bodyLines.size())
            appendLinesEntry(current, entries, appender, defaultFolder, defaultUtf8);
    }
}

ReadSession::Fit ReadSession::fitBodyLine(const QString &templ, LinesEntry &current)
{
    // matchBodyLine fills in fields as it goes, so it works on a copy: a line that fails halfway
    // leaves the entry as its earlier lines made it.
    BodyEntry scratch = current.entry;
    bool named = current.folderNamed;
    m_trial = true;
    m_noMatch = false;
    const bool fits = matchBodyLine(templ, m_line, scratch, named);
    m_trial = false;
    if (!fits)
        return m_noMatch ? Fit::DoesNotMatch : Fit::Failed;
    current.entry = std::move(scratch);
    current.entry.keep(); // the entry's next line replaces this one
    current.folderNamed = named;
    current.started = true;
    return Fit::Matches;
}

void ReadSession::appendLinesEntry(LinesEntry &current, PlayList &entries,
                                   PlayListAppender &appender, const QString &defaultFolder,
                                   const QByteArray &defaultUtf8)
{
    makeRoom(entries);
    // Not by the shortcut of appendBodyLine, which takes its bytes from the last line read: these
    // texts may come from several lines. The entry is reset only afterwards, as its texts are
    // still in use here.
    appendEntry(appender, current.entry, current.folderNamed, defaultFolder, defaultUtf8);
    current = LinesEntry();
}

ReadSession::Offered ReadSession::offer(const QStringList &lines, qsizetype &j, QStringView line,
                                        const Fitter &fit)
{
    // With the prefix "#" and the template lines "#A", "#B" and "C", a line "#B" passes over "#A"
    // and sets j to 2. A later "#A" is then a mere comment and leaves j at 2, and "C" completes
    // the set with j at 3.
    const QString &prefix = m_options.comments;
    if (!prefix.isEmpty() && startsWith(line, prefix)) {
        for (qsizetype k = j; k < lines.size() && isOptional(lines.at(k)); ++k) {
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
        if (!onlyOptionalFrom(lines, j))
            return Offered::Taken;
        j = lines.size();
        return Offered::Passed;
    }
    // Optional lines begin with the prefix and this line does not, so they are passed over without
    // a try.
    while (j < lines.size() && isOptional(lines.at(j)))
        ++j;
    if (j == lines.size())
        return Offered::Passed;
    switch (fit(lines.at(j))) {
    case Fit::Matches:
        ++j;
        return Offered::Taken;
    case Fit::DoesNotMatch:
        reportMismatch();
        return Offered::Stopped;
    case Fit::Failed:
        break;
    }
    return Offered::Stopped;
}

bool ReadSession::isOptional(const QString &templateLine) const
{
    // Without a comment prefix no line is optional, and the lines must match one after the other.
    return !m_options.comments.isEmpty() && templateLine.startsWith(m_options.comments);
}

bool ReadSession::onlyOptionalFrom(const QStringList &lines, qsizetype j) const
{
    // True also when j is at the end, so that offer passes on a comment that comes after a
    // finished set.
    for (qsizetype k = j; k < lines.size(); ++k)
        if (!isOptional(lines.at(k)))
            return false;
    return true;
}
