#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QUndoStack;
class QWidget;
class WindowReporter;

// The main window's commands, one action each: its text, its keys, its tool tip and whether it
// can run now. The image buttons and the keys both trigger these actions; a command that fails
// is shown and the program goes on. Undo and Redo are the undo stack's own actions.
class WindowCommands : public QObject
{
    Q_OBJECT

public:
    // The first seven in the order of the image buttons from the top.
    enum Command {
        Open,
        SaveAs,
        Remove,
        MoveUp,
        MoveDown,
        ChooseFolder,
        ManageFormats,
        Save,
        Quit,
        CancelLoad,
        About,
        Undo,
        Redo,
        CommandCount
    };
    static constexpr int ButtonCommandCount = ManageFormats + 1;

    // The actions are the window's, so that their keys work anywhere in it.
    WindowCommands(QWidget *window, QUndoStack *undoStack, WindowReporter &reporter);

    void setCommand(Command command, const std::function<void()> &run);
    QAction *action(Command command) const { return m_actions.at(command); }
    // Save, Save as, Remove, Move up and Move down: the commands on the play list's entries.
    void setPlayListCommandsEnabled(bool enabled);

private:
    WindowReporter &m_reporter;
    std::array<QAction *, CommandCount> m_actions{};
};
