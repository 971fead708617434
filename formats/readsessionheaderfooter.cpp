#include "readsession.h"
#include "templatetext.h"

using namespace TemplateText;

bool ReadSession::MatchStreamLine(const QString &templ, QStringView line, Section section,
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

bool ReadSession::ReadHeaderLineEnd()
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

bool ReadSession::WalkStreamTemplate(const QString &templ, qsizetype i, Section section,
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

std::optional<ReadSession::StreamField> ReadSession::ReadStreamField(const QString &templ,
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

bool ReadSession::WalkFooterFrom(QStringView line, QString &folder)
{
    const qsizetype prefixLength = FooterPrefixLength(m_footer);
    m_input.GiveBack(line.mid(prefixLength).toString().append(m_input.LastLineBreak()));
    return WalkStreamTemplate(m_footer, prefixLength, Section::Footer, folder);
}
