#include "formatname.h"

bool sameFormatName(const QString &a, const QString &b)
{
    // COLLATE NOCASE: other letters keep their case, so "Ärger" and "ärger" are two names.
    if (a.size() != b.size())
        return false;
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a.at(i).unicode()) != fold(b.at(i).unicode()))
            return false;
    return true;
}
