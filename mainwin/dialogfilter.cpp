/*
 * Reads the bar-separated text as pairs of name and patterns and rewrites each pair in Qt's form,
 * with one filter for all files when no pair yields a pattern.
 */
#include "dialogfilter.h"

#include <QCoreApplication>
#include <QStringList>

QString qtDialogFilter(const QString &dialogFilter)
{
    const QStringList parts = dialogFilter.split(QLatin1Char('|'));
    QStringList filters;
    // A last name without patterns is dropped: "A|*.a|B" gives only the filter for A.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (trimmed.isEmpty())
                continue;
            patterns.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (patterns.isEmpty())
            continue;
        QString name = parts.at(i).trimmed();
        // Qt reads the last parenthesised part as the patterns; keep the name's own out of it.
        name.replace(QLatin1Char('('), QLatin1Char('['))
            .replace(QLatin1Char(')'), QLatin1Char(']'));
        // "Music (old)|*.mp3; *.*" comes out as "Music [old] (*.mp3 *)".
        filters.append(name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    if (filters.isEmpty())
        filters.append(QCoreApplication::translate("DialogFilter", "All Files (*)"));
    return filters.join(QStringLiteral(";;"));
}
