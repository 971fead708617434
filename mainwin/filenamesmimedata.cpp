/*
 * Joins the names into the drag's text: a, b give "a\r\nb\r\n".
 */
#include "filenamesmimedata.h"

FileNamesMimeData::FileNamesMimeData(const QStringList &names) : m_names(names)
{
    QString text;
    for (const QString &name : names)
        text += name + QStringLiteral("\r\n");
    setText(text);
}
