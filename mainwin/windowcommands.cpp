/*
 * Builds the window's actions from a table and the undo stack and registers them with the window.
 * The constructor fills m_actions, indexed by Command, and adds the keys to the tool tips once the
 * shortcuts are set. setCommand() then ties an action to its work, run through the reporter's
 * guarded(), and setPlayListCommandsEnabled() switches the commands that need entries.
 */
#include "windowcommands.h"

#include "windowreporter.h"

#include <QAction>
#include <QCoreApplication>
#include <QUndoStack>
#include <QWidget>

#include <iterator>

namespace {

// The texts keep the translation contexts they have always had.
const char ButtonContext[] = "ButtonColumn";

// One command's fixed data. The strings are untranslated literals that buttonText() translates;
// both are null for a command without an image button.
struct CommandRow
{
    WindowCommands::Command command;
    const char *text;    // the button's accessible name
    const char *toolTip; // before the keys
    QKeySequence keys;
    bool onPlayList;
};

QString keyText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QString buttonText(const char *text)
{
    return QCoreApplication::translate(ButtonContext, text);
}

QString withKeys(const QString &toolTip, const QString &keys)
{
    return QCoreApplication::translate("ButtonColumn", "%1 (%2)").arg(toolTip, keys);
}

} // namespace

WindowCommands::WindowCommands(QWidget *window, QUndoStack *undoStack, WindowReporter &reporter)
    : QObject(window), m_reporter(reporter)
{
    const CommandRow rows[] = {
        {Open, QT_TRANSLATE_NOOP("ButtonColumn", "Open play list"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Open a play list"), QKeySequence(Qt::CTRL | Qt::Key_O),
         false},
        {SaveAs, QT_TRANSLATE_NOOP("ButtonColumn", "Save play list"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Save the play list"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true},
        {Remove, QT_TRANSLATE_NOOP("ButtonColumn", "Remove selected entries"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Remove the selected entries"), QKeySequence(), true},
        {MoveUp, QT_TRANSLATE_NOOP("ButtonColumn", "Move entry up"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Move the entry up"), QKeySequence(Qt::ALT | Qt::Key_Up),
         true},
        {MoveDown, QT_TRANSLATE_NOOP("ButtonColumn", "Move entry down"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Move the entry down"),
         QKeySequence(Qt::ALT | Qt::Key_Down), true},
        {ChooseFolder, QT_TRANSLATE_NOOP("ButtonColumn", "Choose folder"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Choose the folder"), QKeySequence(), false},
        {ManageFormats, QT_TRANSLATE_NOOP("ButtonColumn", "Manage formats"),
         QT_TRANSLATE_NOOP("ButtonColumn", "Manage the formats"), QKeySequence(), false},
        {Save, nullptr, nullptr, QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {Quit, nullptr, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q), false},
        {CancelLoad, nullptr, nullptr, QKeySequence(Qt::Key_Escape), false},
        {About, nullptr, nullptr, QKeySequence(Qt::Key_F1), false},
    };
    // Stops the build when a command added before Undo gets no row, which would leave a null
    // action for the loop at the end to use.
    static_assert(std::size(rows) == Undo);
    for (const CommandRow &row : rows) {
        auto *action = new QAction(window);
        if (row.text) {
            action->setText(buttonText(row.text));
            action->setToolTip(buttonText(row.toolTip));
        }
        action->setShortcut(row.keys);
        // Only a list with entries can be saved or edited.
        action->setEnabled(!row.onPlayList);
        m_actions[row.command] = action;
    }
    // Only a load in progress can be cancelled.
    m_actions[CancelLoad]->setEnabled(false);

    const auto keys = [this](Command command) { return keyText(action(command)->shortcut()); };
    const auto addKeys = [this](Command command, const QString &keys) {
        action(command)->setToolTip(withKeys(action(command)->toolTip(), keys));
    };
    addKeys(Open, keys(Open));
    // Gives a tip such as "Save the play list (Ctrl+Shift+S; Ctrl+S saves it to its own file)",
    // since Save has no button of its own to show its keys.
    addKeys(SaveAs, QCoreApplication::translate("WindowKeys", "%1; %2 saves it to its own file")
                        .arg(keys(SaveAs), keys(Save)));
    // Delete in the play list presses the Remove button; elsewhere it is the control's own key.
    addKeys(Remove, keyText(QKeySequence(Qt::Key_Delete)));
    addKeys(MoveUp, keys(MoveUp));
    addKeys(MoveDown, keys(MoveDown));

    // The stack enables and disables these two itself and keeps their texts up to date, so they
    // need no row in the table.
    m_actions[Undo] = undoStack->createUndoAction(window);
    m_actions[Undo]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_actions[Redo] = undoStack->createRedoAction(window);
    m_actions[Redo]->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

    // Being the window's child is not enough: a shortcut works only once its action is added to a
    // widget.
    for (QAction *action : m_actions)
        window->addAction(action);
}

// Each call adds a connection and replaces none, so setting a command twice would run both
// functions on one trigger.
void WindowCommands::setCommand(Command command, const std::function<void()> &run)
{
    connect(action(command), &QAction::triggered, this, [this, run] { m_reporter.guarded(run); });
}

void WindowCommands::setPlayListCommandsEnabled(bool enabled)
{
    // The same five as the rows with onPlayList true; a new command on the entries has to go into
    // both.
    for (Command command : {SaveAs, Remove, MoveUp, MoveDown, Save})
        m_actions[command]->setEnabled(enabled);
}
