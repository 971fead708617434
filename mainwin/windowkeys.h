#pragma once

#include <QObject>

#include <array>
#include <functional>

class ButtonColumn;
class FilterBox;
class ListPane;
class QAction;
class QWidget;
class WindowReporter;

// The main window's keyboard: the shortcuts, each running its command as a button's release
// does (a failure is shown and the program goes on), their keys in the buttons' tool tips, the
// order Tab takes through the controls and the names screen readers give the lists.
class WindowKeys : public QObject
{
    Q_OBJECT

public:
    enum Key {
        Open,
        Save,
        SaveAs,
        MoveUp,
        MoveDown,
        Quit,
        CancelLoad,
        About,
        Undo,
        Redo,
        KeyCount
    };

    // The keys that act on the list's contents follow the play-list buttons.
    WindowKeys(QWidget *window, WindowReporter &reporter, ButtonColumn &buttons);

    void setCommand(Key key, const std::function<void()> &command);
    QAction *action(Key key) const { return m_actions.at(key); }
    // The file view, the filter, the buttons, the play list; each list in either of its views.
    void arrangeTabOrder(ListPane *fileView, FilterBox *fileType, const ButtonColumn &buttons,
                         ListPane *playListView);

private:
    WindowReporter &m_reporter;
    std::array<QAction *, KeyCount> m_actions{};
};
