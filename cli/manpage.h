#pragma once

#include <QByteArray>

// The tool's man page as installed: the written page with the ready-made formats' table made
// from the formats' one list at build time, so that the page cannot fall behind it.
class ManPage
{
public:
    // The line of the written page that the table replaces.
    static const QByteArray TableMark;

    // source with its TableMark line replaced by the table; source unchanged when it has none.
    static QByteArray completed(const QByteArray &source);
    // The tbl table: one row per ready-made format, its name and extension.
    static QByteArray readyMadeTable();
};
