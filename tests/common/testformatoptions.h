#pragma once

#include "playlistformat.h"

#include <QMetaType>
#include <QString>

Q_DECLARE_METATYPE(FormatOptions)

// Options for a test table's row.
inline FormatOptions testOptions(bool xml, bool backslash, const QString &comments = QString())
{
    FormatOptions options;
    options.escaping = xml ? FormatOptions::Escaping::Xml : FormatOptions::Escaping::None;
    options.separator =
        backslash ? FormatOptions::Separator::Backslash : FormatOptions::Separator::Slash;
    options.comments = comments;
    return options;
}
