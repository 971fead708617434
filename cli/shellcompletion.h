#pragma once

#include <QByteArray>

// The tool's completion scripts for bash, zsh and fish, written from the command table at build
// time, so that a command or option added to the table completes without further work.
// Arguments complete as files, an option's value as files or, for a value spelled "a|b", as
// those words; the commands, options and help follow the table.
class ShellCompletion
{
public:
    static QByteArray bash();
    static QByteArray zsh();
    static QByteArray fish();
};
