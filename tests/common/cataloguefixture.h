#pragma once

#include "formatcatalogue.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"

// The real store in a fresh XDG_CONFIG_HOME with a catalogue over it.
struct CatalogueFixture
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store{reporter};
    FormatCatalogue catalogue{store, reporter};
};
