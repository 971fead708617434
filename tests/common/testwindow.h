#pragma once

#include "formatcatalogue.h"
#include "mainwin.h"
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
    PlayListWriter writer;
};

// The main window with services of its own: they are built before it and outlive it. Its start
// and its loads return once they have ended, events going on meanwhile, as a test reads them.
class TestWindow : public WindowServices, public MainWin
{
public:
    TestWindow();

    void start(const QString &commandLine);
    void LoadPlayList(const QString &path, const QString &defaultFolder,
                      const PlayListChannel &channel = {});
};
