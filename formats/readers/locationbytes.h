#pragma once

#include <QByteArrayView>

class PlayListAppender;
struct StandardReadContext;

// Appends the entry that a list's location names (its bytes as the file holds them, UTF-8 or
// else Latin-1): a path, absolute or relative, a file:// URI, or another URL kept as it is.
void AppendLocation(QByteArrayView location, const StandardReadContext &context,
                    PlayListAppender &appender);
