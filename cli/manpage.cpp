/*
 * Builds the formats' table as tbl source and puts it in the place of the mark line in a man page;
 * completed calls readyMadeTable for each such line.
 */
#include "manpage.h"

#include "readymadeformat.h"

#include <QList>

const QByteArray ManPage::TableMark = ".\\\" The ready-made formats' table, made at build time.";

namespace {

// A text as one roff table cell: backslashes escaped, and a leading dot or quote kept literal.
QByteArray cell(const QString &text)
{
    QByteArray cell = text.toUtf8();
    // Backslashes are escaped first, so that the "\&" put in front below keeps its own.
    cell.replace('\\', "\\e");
    cell.replace('\t', " ");
    if (cell.startsWith('.') || cell.startsWith('\''))
        cell.prepend("\\&");
    return cell;
}

} // namespace

QByteArray ManPage::readyMadeTable()
{
    QByteArray table = ".TS\nl l.\nName\tExtension\n";
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        table += cell(format.name) + '\t' + cell(format.format.extension) + '\n';
    return table + ".TE\n";
}

QByteArray ManPage::completed(const QByteArray &source)
{
    QList<QByteArray> lines = source.split('\n');
    for (QByteArray &line : lines) {
        // The table's last newline is cut because join puts one back between lines.
        if (line == TableMark)
            line = readyMadeTable().chopped(1);
    }
    return lines.join('\n');
}
