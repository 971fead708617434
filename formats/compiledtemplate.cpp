/*
 * Splits the template at each '%' into pieces that pair a run of text with the code after it.
 * Parsing stops at the first refused code but keeps the text before it, so expand puts out that
 * much before it returns m_failure.
 */
#include "compiledtemplate.h"

#include "utf8text.h"

namespace TemplateExpansion {

CompiledTemplate::CompiledTemplate(QStringView templ, bool headerOrFooter)
{
    const auto addText = [this](QStringView text) {
        // Pieces hold offsets, not pointers, because growing m_text may move its bytes. One UTF-16
        // unit needs at most three bytes of UTF-8.
        const qsizetype start = m_text.size();
        // The same encoding as an output's append of the text.
        m_text.resize(start + text.size() * 3);
        m_text.truncate(writeUtf8(m_text.data() + start, text) - m_text.constData());
        return Piece{start, m_text.size() - start, Code::None, false};
    };
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype p = templ.indexOf(QLatin1Char('%'), searchFrom);
        if (p < 0) {
            m_pieces.push_back(addText(templ.sliced(searchFrom)));
            return;
        }
        Piece piece = addText(templ.sliced(searchFrom, p - searchFrom));
        const QChar c = p + 1 < templ.size() ? templ.at(p + 1) : QChar();
        const Code code = p + 1 < templ.size() ? codeOf(c) : Code::None;
        if (code == Code::None) {
            m_failure = unrecognisedCode(p + 1 < templ.size() ? QString(c) : QString());
        } else if (headerOrFooter && !TemplateCodes::allowedIn(code, TemplateCodes::Header)) {
            m_failure = TemplateCodes::writerRefusal(code);
        }
        if (m_failure) {
            m_pieces.push_back(piece);
            return;
        }
        piece.code = code;
        piece.lineStart = p == 0 || templ[p - 1] == QLatin1Char('\n');
        m_pieces.push_back(piece);
        // A code is '%' and one character: with '%' at 2, the next text starts at 4.
        searchFrom = p + 2;
    }
}

} // namespace TemplateExpansion
