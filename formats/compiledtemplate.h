#pragma once

#include "templateexpansion.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace TemplateExpansion {

// A template taken apart once for the many entries of a save: its text between the codes as
// UTF-8, and the codes in order, so that an entry's expansion copies bytes and runs the codes'
// writers without reading the template's characters again. Expands as ExpandInto does.
class CompiledTemplate
{
public:
    // headerOrFooter: the template is expanded without an entry (ExpandInto's number -1).
    CompiledTemplate(QStringView templ, bool headerOrFooter);

    // ExpandInto of the template.
    template <typename Output>
    std::optional<QString> expand(Output &out, const Entry &entry, const Context &context) const
    {
        const char *const text = m_text.constData();
        for (const Piece &piece : m_pieces) {
            if (piece.length > 0)
                out.appendUtf8(QByteArrayView(text + piece.start, piece.length));
            putCode(out, piece.code, piece.lineStart, entry, context);
        }
        return m_failure;
    }

private:
    // A run of text, then a code (Code::None after the last run).
    struct Piece
    {
        qsizetype start;
        qsizetype length;
        Code code;
        bool lineStart;
    };

    QByteArray m_text;
    std::vector<Piece> m_pieces;
    std::optional<QString> m_failure;
};

} // namespace TemplateExpansion
