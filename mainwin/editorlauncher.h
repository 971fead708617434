#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Starts the desktop's default application for plain text on one file, without a shell.
class EditorLauncher
{
public:
    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // The command of a desktop entry's text for path: its Exec line split into arguments, the
    // file field codes replaced by path as one argument (appended when there is none), the
    // other field codes dropped. Nothing when the entry has no usable Exec line.
    static std::optional<Command> CommandForDesktopEntry(const QString &entryText,
                                                         const QString &path);
    // The default text/plain application's command, else the first known editor on PATH.
    static std::optional<Command> DefaultCommand(const QString &path);
    // Starts the editor detached on the absolute form of path. False when none could start.
    static bool Start(const QString &path);
};
