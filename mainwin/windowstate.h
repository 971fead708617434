#pragma once

struct Initialisation;
class MainWin;
class SettingsStore;
class WindowReporter;

// The window's "Initialisation" state: its place and size, the displayed folder, the filter
// and the two lists' view modes, read at the start and written at the close.
class WindowState
{
public:
    WindowState(MainWin &window, SettingsStore &store, WindowReporter &reporter);

    // A store that cannot be read is shown, and the defaults apply.
    void Restore();
    // Nothing after the uninstall start. A store that cannot be written raises its Failure.
    void Save();

private:
    void Apply(const Initialisation &state);

    MainWin &m_window;
    SettingsStore &m_store;
    WindowReporter &m_reporter;
};
