#pragma once

#include "pathhelpers.h"
#include "templatecodes.h"

#include <QString>
#include <QStringView>

#include <cstring>

// Small text helpers of the template reader, shared by its parts. The ones that run on every
// line stay inline.
namespace TemplateText {

using TemplateCodes::Code;
using TemplateCodes::codeOf;

inline bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The position of the first "%" at or after from, or -1. Templates are short and the body's
// is searched on every line: a plain loop beats a library call here.
inline qsizetype indexOfPercent(const QString &templ, qsizetype from)
{
    for (qsizetype i = from; i < templ.size(); ++i) {
        if (templ.at(i) == QLatin1Char('%'))
            return i;
    }
    return -1;
}

// Whether text begins with prefix. Runs on every line, with short prefixes: inline, no call.
// (An empty view may hold no data at all, which memcmp may not be given.)
inline bool startsWith(QStringView text, QStringView prefix)
{
    // An empty view may have no data at all, which memcmp must not be given.
    return text.size() >= prefix.size() &&
           (prefix.isEmpty() ||
            std::memcmp(text.data(), prefix.data(), size_t(prefix.size()) * sizeof(QChar)) == 0);
}

// Where run first stands in text, or -1. Most runs are a single character.
inline qsizetype indexOfRun(QStringView text, QStringView run)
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
inline qsizetype literalRunLength(const QString &templ, qsizetype k)
{
    const qsizetype next = indexOfPercent(templ, k + 1);
    return (next < 0 ? templ.size() : next) - (k + 1);
}

// The footer's literal start, which ends the body where a line begins with it: the characters
// before its first code, within its first line.
inline qsizetype footerPrefixLength(const QString &footer)
{
    qsizetype length = 0;
    while (length < footer.size() && footer.at(length) != QLatin1Char('%') &&
           footer.at(length) != QLatin1Char('\r') && footer.at(length) != QLatin1Char('\n'))
        ++length;
    return length;
}

// The letter after a "%", as text: empty when the "%" ends the template.
inline QString letterAt(const QString &templ, qsizetype i)
{
    return i < templ.size() ? QString(templ.at(i)) : QString();
}

// The code whose letter stands at i; none when the "%" ends the template.
inline Code codeAt(const QString &templ, qsizetype i)
{
    return i < templ.size() ? codeOf(templ.at(i)) : Code::None;
}

// The position of the last separator in text, or -1. Runs once per line: scans four
// characters per step from the end.
inline qsizetype lastSeparator(QStringView text)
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
QString xmlUnescaped(QStringView text);

// The reader's messages for a code that it cannot read where it stands.
QString unrecognisedMessage(const QString &letter, const QString &section);
// For a code letter that a header or footer does not take.
QString headerOrFooterCodeMessage(QChar letter, TemplateCodes::Section section);
QString adjacencyMessage(const QString &code, const QString &nextLetter);

} // namespace TemplateText
