#pragma once

#include <QString>

// Starts the desktop's default application for plain text on one file. GIO reads the desktop
// entry and builds the command: it quotes the path wherever the entry's Exec line hands it to a
// shell, so that no file name can run a command.
class EditorLauncher
{
public:
    // The default text/plain application on the absolute form of path, else the first known
    // editor on PATH. False when none could start.
    static bool start(const QString &path);
    // The application of the desktop entry file desktopFile on the absolute form of path.
    static bool startWith(const QString &desktopFile, const QString &path);
};
