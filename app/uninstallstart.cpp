/*
 * Compares the start text with one exact word and, on a match, has the store remove the settings.
 */
#include "uninstallstart.h"

#include "settingsstore.h"

#include <QString>

bool UninstallStart::Uninstalling(const QString &startText)
{
    return startText == QLatin1String("Uninstall");
}

bool UninstallStart::run(const QString &startText, SettingsStore &store)
{
    if (!Uninstalling(startText))
        return false;
    store.UninstallSettings();
    return true;
}
