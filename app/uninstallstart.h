#pragma once

class QString;
class SettingsStore;

// The start with the command line "Uninstall": every setting removed, the outcome in a box
// titled "Uninstall", and the program's end before any window exists, so that nothing is
// stored again on the way out.
class UninstallStart
{
public:
    // Whether the start text asks for it: exactly "Uninstall", in that letter case.
    static bool Uninstalling(const QString &startText);
    // Removes the settings when the start text asks for it. True when it did: the program
    // then ends.
    static bool run(const QString &startText, SettingsStore &store);
};
