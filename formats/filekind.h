#pragma once

#include <QString>

#include <sys/types.h>

// Why what stands at path (links followed) cannot be a play-list file: a folder, a pipe, a
// socket, a device or links that lead to each other. Empty when it is a regular file or when
// nothing is there.
QString nonRegularFileReason(const QString &path);
// The same for a file mode as stat gives it; empty for a regular file.
QString nonRegularFileReason(mode_t mode);
