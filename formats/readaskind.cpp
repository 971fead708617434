/*
 * Maps the kinds to their names and back. The search by name walks the list of kinds and asks for
 * the name of each, so a new kind needs both a place in the list and a case in the switch to be
 * found.
 */
#include "readaskind.h"

const QList<FormatOptions::ReadAs> &standardReadAsKinds()
{
    using ReadAs = FormatOptions::ReadAs;
    static const QList<ReadAs> kinds{ReadAs::M3u, ReadAs::Pls, ReadAs::Xspf, ReadAs::Wpl,
                                     ReadAs::Asx};
    return kinds;
}

QString readAsName(FormatOptions::ReadAs kind)
{
    switch (kind) {
    case FormatOptions::ReadAs::Template:
        break;
    case FormatOptions::ReadAs::M3u:
        return QStringLiteral("M3U");
    case FormatOptions::ReadAs::Pls:
        return QStringLiteral("PLS");
    case FormatOptions::ReadAs::Xspf:
        return QStringLiteral("XSPF");
    case FormatOptions::ReadAs::Wpl:
        return QStringLiteral("WPL");
    case FormatOptions::ReadAs::Asx:
        return QStringLiteral("ASX");
    }
    return QString();
}

std::optional<FormatOptions::ReadAs> readAsNamed(const QString &name)
{
    // Template is not in the list searched below, so its empty name is matched first.
    if (name.isEmpty())
        return FormatOptions::ReadAs::Template;
    for (const FormatOptions::ReadAs kind : standardReadAsKinds())
        if (readAsName(kind).compare(name, Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}
