/*
 * Matches header and footer text against their templates, in two ways. matchStreamLine checks one
 * whole line already read, while walkStreamTemplate takes the input character by character, so
 * that a template can span several lines. In both, literal text must agree exactly, and the
 * displayed folder and the entry count end where the next part of the template begins. Only the
 * folder is handed back; the count's text is passed over. readHeaderLineEnd and walkFooterFrom fit
 * the walk to the line breaks around it.
 */
#include "readsession.h"
#include "templatetext.h"

using namespace TemplateText;

bool ReadSession::matchStreamLine(const QString &templ, QStringView line, Section section,
                                  QString &folder)
{
    // Kept apart until the whole line has matched, so that a mismatch further on leaves the
    // caller's folder as it was.
    QString newFolder = folder;
    qsizetype p = 0;
    qsizetype t = 0;
    while (t < templ.size()) {
        const QChar c = templ.at(t);
        if (c != QLatin1Char('%')) {
            if (p >= line.size() || line.at(p) != c)
                return reportMismatch();
            ++p;
            ++t;
            continue;
        }
        const qsizetype k = t + 1; // the code letter
        if (k == templ.size())
            return reportFormatError(
                unrecognisedMessage(QString(), TemplateCodes::sectionName(section)));
        const QChar letter = templ.at(k);
        const Code code = codeOf(letter);
        switch (code) {
        case Code::Percent:
            if (p >= line.size() || line.at(p) != QLatin1Char('%'))
                return reportMismatch();
            ++p;
            break;
        case Code::DisplayedFolder:
        case Code::EntryCount: {
            // Within the line the field ends where the literal text after it first stands, at
            // the line's end, or where digits begin or end.
            const qsizetype runLength = literalRunLength(templ, k);
            const QStringView rest = line.mid(p);
            qsizetype length = 0;
            if (runLength > 0) {
                // The first place counts, with no second try further on: before a run " - ", the
                // rest "a - b - 7" gives the field "a".
                length = indexOfRun(rest, QStringView(templ).mid(k + 1, runLength));
                if (length < 0)
                    return reportMismatch();
            } else if (k + 1 == templ.size()) {
                length = rest.size();
            } else {
                const QString next = letterAt(templ, k + 2);
                const Code nextCode = codeAt(templ, k + 2);
                // A digit in the folder's own text ends it early: "Mix8012" is read as the folder
                // "Mix" and the count "8012".
                if (code == Code::DisplayedFolder && nextCode == Code::EntryCount) {
                    while (length < rest.size() && !isDigit(rest.at(length)))
                        ++length;
                } else if (code == Code::EntryCount && nextCode == Code::DisplayedFolder) {
                    while (length < rest.size() && isDigit(rest.at(length)))
                        ++length;
                } else {
                    return reportFormatError(
                        adjacencyMessage(TemplateCodes::readerName(code), next));
                }
            }
            if (code == Code::DisplayedFolder)
                newFolder =
                    m_unescape ? xmlUnescaped(rest.left(length)) : rest.left(length).toString();
            // p stops before the run, not after it, and t moves only past the code letter, so the
            // literal steps above match the run itself.
            p += length;
            break;
        }
        default:
            return reportFormatError(headerOrFooterCodeMessage(letter, section));
        }
        t = k + 1;
    }
    // Text left over is a mismatch. A line used up early is no full match either, unlike in
    // matchBodyLine: the next literal character of the template fails.
    if (p != line.size())
        return reportMismatch();
    folder = newFolder;
    return true;
}

bool ReadSession::readHeaderLineEnd()
{
    // The input gives every line break as CR LF, so a CR is followed by its LF.
    QChar c;
    if (!takeChar(c))
        return reportEndOfInput();
    if (c == QLatin1Char('\r')) {
        if (!takeChar(c))
            return reportEndOfInput();
        return c == QLatin1Char('\n') || reportMismatch();
    }
    // A lone LF passes as well: a field that ends its template has already taken the CR in
    // ReadStreamField.
    return c == QLatin1Char('\n') || reportMismatch();
}

bool ReadSession::walkStreamTemplate(const QString &templ, qsizetype i, Section section,
                                     QString &folder)
{
    while (i < templ.size()) {
        const QChar t = templ.at(i);
        QChar c;
        // Taken before the template is looked at, so the input must hold a character for each
        // step, and for a field code c is already the field's first character.
        if (!takeChar(c))
            return reportEndOfInput();
        if (t != QLatin1Char('%')) {
            if (c != t)
                return reportMismatch();
            ++i;
            continue;
        }
        ++i; // the code letter
        if (i == templ.size())
            return reportFormatError(
                unrecognisedMessage(QString(), TemplateCodes::sectionName(section)));
        const QChar letter = templ.at(i);
        const Code code = codeOf(letter);
        switch (code) {
        case Code::Percent:
            if (c != QLatin1Char('%'))
                return reportMismatch();
            ++i;
            break;
        case Code::DisplayedFolder:
        case Code::EntryCount: {
            const std::optional<StreamField> field = ReadStreamField(templ, i);
            if (!field)
                return false;
            if (code == Code::DisplayedFolder)
                folder = m_unescape ? xmlUnescaped(c + field->value) : c + field->value;
            // Past the code letter and the run that ReadStreamField has used up. With the run " -
            // " and the input "ab - ", c is "a", the value is "b" and matched is 3: the folder
            // becomes "ab" and i moves on by 4.
            i += field->matched + 1;
            break;
        }
        default:
            return reportFormatError(headerOrFooterCodeMessage(letter, section));
        }
    }
    return true;
}

std::optional<ReadSession::StreamField> ReadSession::ReadStreamField(const QString &templ,
                                                                     qsizetype k)
{
    const qsizetype runLength = literalRunLength(templ, k);
    StreamField field;
    QChar c;

    if (runLength > 0) {
        // Slide a window of the run's length over the input until it shows the run.
        const QStringView run = QStringView(templ).mid(k + 1, runLength);
        QString window;
        window.reserve(runLength);
        while (window.size() < runLength) {
            if (!takeChar(c)) {
                reportEndOfInput();
                return std::nullopt;
            }
            window.append(c);
        }
        // Only one character leaves the window at a time, as the run may begin inside a failed
        // try: for the run "ab" and the input "aab", the window "aa" gives up one "a" and then
        // shows "ab".
        while (window != run) {
            field.value.append(window.front());
            window.remove(0, 1);
            if (!takeChar(c)) {
                reportEndOfInput();
                return std::nullopt;
            }
            window.append(c);
        }
        // The run is gone from the input, so the caller has to step over it in the template
        // instead of matching it again.
        field.matched = runLength;
        return field;
    }

    if (k + 1 == templ.size()) {
        // The code ends the template: the field runs to the end of its line.
        while (takeChar(c) && c != QLatin1Char('\r'))
            field.value.append(c);
        if (reportInputTrouble())
            return std::nullopt;
        return field;
    }

    // Another code follows at once: only digits can tell the two fields apart.
    const Code code = codeOf(templ.at(k));
    const QString next = letterAt(templ, k + 2);
    const Code nextCode = codeAt(templ, k + 2);
    if (code == Code::DisplayedFolder && nextCode == Code::EntryCount) {
        for (;;) {
            if (!takeChar(c)) {
                reportEndOfInput();
                return std::nullopt;
            }
            if (isDigit(c))
                break;
            field.value.append(c);
        }
        // It had to be taken to see where the folder ends, but it belongs to the next code, so it
        // is put aside for the next step of walkStreamTemplate.
        m_inputReplacer = c; // the count's first digit
        return field;
    }
    if (code == Code::EntryCount && nextCode == Code::DisplayedFolder) {
        for (;;) {
            if (!takeChar(c)) {
                reportEndOfInput();
                return std::nullopt;
            }
            if (!isDigit(c))
                break;
            field.value.append(c);
        }
        m_inputReplacer = c; // the folder's first character
        return field;
    }
    reportFormatError(adjacencyMessage(TemplateCodes::readerName(code), next));
    return std::nullopt;
}

bool ReadSession::walkFooterFrom(QStringView line, QString &folder)
{
    const qsizetype prefixLength = footerPrefixLength(m_footer);
    // The line must be the last one read and begin with the prefix, which the callers have
    // checked. Its break goes back too, since the footer may go on over further lines or end in a
    // field that stops at the CR. With the prefix "Total: " and the line "Total: 12", "12" and the
    // break are given back and the walk starts at 7.
    m_input.giveBack(line.mid(prefixLength).toString().append(m_input.lastLineBreak()));
    return walkStreamTemplate(m_footer, prefixLength, Section::Footer, folder);
}
