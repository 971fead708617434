#pragma once

#include "formatcatalogue.h"
#include "mainwin.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "settingsstore.h"
#include "windowreporter.h"

// The services of the window, built as the program builds them, on the store at the default
// place (a test's TempConfig).
struct WindowServices
{
    WindowServices();

    WindowReporter reporter;
    SettingsStore store;
    FormatCatalogue catalogue;
    PlayListReader reader;
    PlayListWriter writer;
};

// The main window with services of its own: they are built before it and outlive it.
class TestWindow : public WindowServices, public MainWin
{
public:
    TestWindow();
};
