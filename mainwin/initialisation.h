#pragma once

#include "viewmode.h"

#include <QString>

#include <limits>

class SettingsStore;

// The window's state kept between runs in the "Initialisation" section: geometry in twips of
// the whole window, the displayed folder, the filter text and the two lists' view modes.
struct Initialisation
{
    // As Left or Top: centre the window on the screen once its size is known.
    static constexpr double Centred = std::numeric_limits<double>::quiet_NaN();

    double width = 0;
    double height = 0;
    double left = Centred;
    double top = Centred;
    QString folder;
    QString fileTypes;
    ViewMode fileIcons = ViewMode::SmallIcons;
    ViewMode listIcons = ViewMode::List;
};

// Each key from the store, or its value in defaults when it is missing or not a usable value
// of its type. A store that cannot be read raises its Failure.
Initialisation readInitialisation(SettingsStore &store, const Initialisation &defaults);
// Every key, in one transaction; a null folder leaves the stored one as it is.
void writeInitialisation(SettingsStore &store, const Initialisation &state);
