#include "templatetext.h"

#include "playlistreader.h"

#include <algorithm>

namespace TemplateText {

QString xmlUnescaped(QStringView text)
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

QString unrecognisedMessage(const QString &letter, const QString &section)
{
    //: %%1 is a percent sign followed by the code's letter, %2 a section (Header, Body, Footer)
    return PlayListReader::tr("Unrecognised code (%%1) in %2 section").arg(letter, section);
}

// The message for a code letter that a header or footer does not take.
QString headerOrFooterCodeMessage(QChar letter, TemplateCodes::Section section)
{
    const Code code = codeOf(letter);
    if (code != Code::None)
        return TemplateCodes::readerRefusal(code, section);
    return unrecognisedMessage(QString(letter), TemplateCodes::sectionName(section));
}

QString adjacencyMessage(const QString &code, const QString &nextLetter)
{
    //: %1 names a code, %2 is the letter of the code after it
    return PlayListReader::tr("Can not have %1 immediatley preceeding a (%2) code.  Sorry.")
        .arg(code, nextLetter);
}

} // namespace TemplateText
