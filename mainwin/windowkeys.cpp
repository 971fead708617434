/*
 * Turns a table of shortcuts into actions on the window, kept by their Key, and shows the same
 * keys in the buttons' tool tips. An action does nothing until setCommand gives it a command,
 * which then runs through the reporter's Guarded. The tab order is set by a separate call, since
 * it needs the finished panes and buttons.
 */
#include "windowkeys.h"

#include "buttoncolumn.h"
#include "filterbox.h"
#include "imagebutton.h"
#include "listpane.h"
#include "windowreporter.h"

#include <QAction>
#include <QListView>
#include <QTableView>

#include <iterator>

namespace {

struct KeyRow
{
    WindowKeys::Key key;
    QKeySequence keys;
    // True for an action that is handed to the button column through addFollowingKey.
    bool followsPlayListButtons;
};

QString KeyText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

} // namespace

WindowKeys::WindowKeys(QWidget *window, WindowReporter &reporter, ButtonColumn &buttons)
    : QObject(window), m_reporter(reporter)
{
    const KeyRow rows[] = {
        {Open, QKeySequence(Qt::CTRL | Qt::Key_O), false},
        {Save, QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true},
        {MoveUp, QKeySequence(Qt::ALT | Qt::Key_Up), true},
        {MoveDown, QKeySequence(Qt::ALT | Qt::Key_Down), true},
        {Quit, QKeySequence(Qt::CTRL | Qt::Key_Q), false},
        {CancelLoad, QKeySequence(Qt::Key_Escape), false},
        {About, QKeySequence(Qt::Key_F1), false},
        {Undo, QKeySequence(Qt::CTRL | Qt::Key_Z), false},
        {Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false},
    };
    // A Key without a row would leave a null action in m_actions. Only the number is checked, so
    // each Key must have exactly one row.
    static_assert(std::size(rows) == KeyCount);
    for (const KeyRow &row : rows) {
        auto *action = new QAction(window);
        action->setShortcut(row.keys);
        window->addAction(action);
        if (row.followsPlayListButtons)
            buttons.addFollowingKey(action);
        m_actions[row.key] = action;
    }
    // Only a load in progress can be cancelled.
    m_actions[CancelLoad]->setEnabled(false);

    // Reads the keys back from the actions, so a shortcut changed in the table changes in the tool
    // tips too; this must follow the loop that makes them.
    const auto keys = [this](Key key) { return KeyText(action(key)->shortcut()); };
    buttons.showKeys(ButtonColumn::OpenButton, keys(Open));
    // Names two keys on one button, SaveAs first: with Ctrl+Shift+S and Ctrl+S it reads
    // "Ctrl+Shift+S; Ctrl+S saves it to its own file".
    buttons.showKeys(ButtonColumn::SaveButton,
                     tr("%1; %2 saves it to its own file").arg(keys(SaveAs), keys(Save)));
    // Delete has no action in the table; only its name is shown here.
    buttons.showKeys(ButtonColumn::RemoveButton, KeyText(QKeySequence(Qt::Key_Delete)));
    buttons.showKeys(ButtonColumn::UpButton, keys(MoveUp));
    buttons.showKeys(ButtonColumn::DownButton, keys(MoveDown));
}

void WindowKeys::setCommand(Key key, const std::function<void()> &command)
{
    // The command is copied into the connection. A second call for the same key adds to the first,
    // and both commands would run.
    connect(action(key), &QAction::triggered, this,
            [this, command] { m_reporter.Guarded(command); });
}

void WindowKeys::arrangeTabOrder(ListPane *fileView, FilterBox *fileType,
                                 const ButtonColumn &buttons, ListPane *playListView)
{
    fileView->setAccessibleNames(tr("Files in the folder"));
    playListView->setAccessibleNames(tr("Play list"));
    fileType->setAccessibleName(tr("Extensions of the files listed"));

    // Both views of a pane are in the chain; Tab passes over one that is hidden.
    QList<QWidget *> order{fileView->listView(), fileView->reportView(), fileType};
    for (int k = 0; k < ButtonColumn::ButtonCount; ++k)
        order.append(buttons.imageButton(k));
    order << playListView->listView() << playListView->reportView();
    // Links neighbours from first to last: for a, b, c it sets a to b, then b to c. Each pair
    // builds on the one before, so the order matters.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
