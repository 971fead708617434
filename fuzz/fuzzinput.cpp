/*
 * Derives parts and options from the fuzz input alone, so that the same input gives the same run
 * again, and aborts the process on a broken check.
 */
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>

QList<QByteArray> splitFuzzInput(const uint8_t *data, size_t size, int count)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < count - 1) {
        const qsizetype nul = input.indexOf('\0', from);
        if (nul < 0)
            break;
        parts.append(input.mid(from, nul - from));
        from = nul + 1;
    }
    // After a trailing NUL, from equals the input's size and this part is empty.
    parts.append(input.mid(from));
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

FormatOptions fuzzOptions(size_t size)
{
    FormatOptions options;
    // The size's three lowest bits each switch one option: size 5 gives Xml escaping and "#"
    // comments but leaves the separator at its default.
    if (size & 1)
        options.escaping = FormatOptions::Escaping::Xml;
    if (size & 2)
        options.separator = FormatOptions::Separator::Backslash;
    if (size & 4)
        options.comments = QStringLiteral("#");
    return options;
}

void fuzzCheck(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}
