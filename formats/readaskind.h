#pragma once

#include "playlistformat.h"

#include <QList>
#include <QString>

#include <optional>

// The names of the "Read as" kinds, as stored, shown and typed: one home for their spelling.

// Every kind but Template, in the order in which they are offered.
const QList<FormatOptions::ReadAs> &standardReadAsKinds();
// "M3U", "PLS", "XSPF", "WPL" or "ASX"; "" for Template.
QString readAsName(FormatOptions::ReadAs kind);
// The kind of a name in any letter case; Template for "", nothing for any other text.
std::optional<FormatOptions::ReadAs> readAsNamed(const QString &name);
