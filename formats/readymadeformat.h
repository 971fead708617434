#pragma once

#include "playlistformat.h"

#include <QList>
#include <QString>

#include <optional>

// The formats that real play lists use, kept in code and never stored unless the user asks.
struct ReadyMadeFormat
{
    QString name;
    PlayListFormat format;

    // In the order in which they are offered.
    static const QList<ReadyMadeFormat> &all();
    // Letter case ignored.
    static std::optional<ReadyMadeFormat> named(const QString &name);
    // The first whose extension equals extension, letter case ignored.
    static std::optional<ReadyMadeFormat> forExtension(const QString &extension);
    // The one for the play list at path, chosen by what its first bytes are (the XSPF namespace,
    // "[playlist]", "#EXTM3U" or "#EXTINF", "<asx", "<?wpl" or "<smil"): of that kind, the one
    // whose extension is extension (letter case ignored), else the first. A file that is not
    // there, or whose bytes tell nothing, goes by ForExtension.
    static std::optional<ReadyMadeFormat> forFile(const QString &path, const QString &extension);
};
