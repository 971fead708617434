#pragma once

#include <QString>

#include <functional>

struct Initialisation;
class FilterBox;
class ListPane;
class QWidget;
class SettingsStore;
class WindowReporter;

// What the state is read into and written from.
struct WindowParts
{
    QWidget &window;
    // The displayed folder, read at the close.
    std::function<QString()> folder;
    FilterBox &fileType;
    ListPane &fileView;
    ListPane &playListView;
    // Sets the folder just restored, with the status bar and the file view.
    std::function<void(const QString &)> setFolder;
};

// The window's "Initialisation" state: its place and size, the displayed folder, the filter
// and the two lists' view modes, read at the start and written at the close.
class WindowState
{
public:
    WindowState(WindowParts parts, SettingsStore &store, WindowReporter &reporter);

    // A store that cannot be read is shown, and the defaults apply.
    void restore();
    // A store that cannot be written raises its Failure.
    void save();

private:
    void apply(const Initialisation &state);

    WindowParts m_parts;
    SettingsStore &m_store;
    WindowReporter &m_reporter;
};
