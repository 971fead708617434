#pragma once

#include <QString>

// The names the system gives its own things.

// The program's name, which its windows and reports are titled with.
inline const QString ProgramName = QStringLiteral("Tallomir");
// The store's sections: the format index, and the main window's state between runs.
inline const QString IndexSection = QStringLiteral("Index");
inline const QString InitialisationSection = QStringLiteral("Initialisation");
// What stands for a format still to be named; never stored.
inline const QString NewFormatName = QStringLiteral("New Format");
// The licence, as both programs' --version state it after their name and version.
inline constexpr char LicenceText[] =
    "License GPL-3.0-or-later: GNU GPL version 3 or later "
    "<https://www.gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
