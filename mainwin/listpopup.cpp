/*
 * Builds one menu for both lists and fits it to the list it opens over. A popup request reaches
 * showForFileView or showForPlayList, which notes the list in m_menuTarget and offers that list's
 * modes; the mode picked comes back through modeChosen, which applies it to the noted list. The
 * extra items either act on the editor or the pane directly, or go out as signals for others to
 * carry out.
 */
#include "listpopup.h"

#include "listpane.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "viewmodemenu.h"
#include "windowreporter.h"

#include <QAbstractItemView>
#include <QAction>

#include <functional>

ListPopup::ListPopup(ListPane *fileView, ListPane *playListView, PlayListEditor *editor,
                     WindowReporter &reporter, QWidget *window)
    : QObject(window), m_fileView(fileView), m_playListView(playListView),
      m_playList(editor->model()), m_menu(new ViewModeMenu(window))
{
    connect(m_menu, &ViewModeMenu::chosen, this, &ListPopup::modeChosen);
    connect(fileView, &ListPane::popupRequested, this, &ListPopup::showForFileView);
    connect(playListView, &ListPane::popupRequested, this, &ListPopup::showForPlayList);

    // The rows keep the order of Edit, because editItem uses the enumerator as the item's
    // position: Edit::SelectAll is 4, the fifth row.
    const std::pair<QString, std::function<void()>> edits[int(Edit::Count)] = {
        {tr("Sort by &name"), [editor] { editor->sortByName(); }},
        {tr("Sort by &folder"), [editor] { editor->sortByFolder(); }},
        {tr("S&huffle"), [editor] { editor->shuffle(); }},
        {tr("Remove d&uplicates"), [editor] { editor->removeDuplicates(); }},
        {tr("Select &all"), [playListView] { playListView->currentView()->selectAll(); }},
        {tr("Remove m&issing files"), [this] { emit removeMissingChosen(); }},
        {tr("&Replace folder…"), [this] { emit replaceFolderChosen(); }},
        {tr("Find mi&ssing files…"), [this] { emit findMissingChosen(); }}};
    for (const auto &[text, change] : edits) {
        QAction *item = m_menu->addExtraItem(text);
        // The function is copied into the lambda, as the array is gone once the constructor ends;
        // the reporter is only referred to and must outlive the popup.
        connect(item, &QAction::triggered, this,
                [&reporter, change = change] { reporter.guarded(change); });
    }
    QAction *selectAll = editItem(Edit::SelectAll);
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut answers only while the focus is in the play list, so the action has to belong
    // to that pane too.
    playListView->addAction(selectAll);
}

QMenu *ListPopup::menu() const
{
    return m_menu;
}

QAction *ListPopup::modeItem(ViewMode mode) const
{
    return m_menu->item(mode);
}

QAction *ListPopup::editItem(Edit edit) const
{
    return m_menu->extraItem(int(edit));
}

void ListPopup::showForFileView(QPoint globalPosition)
{
    m_menuTarget = 1;
    m_menu->offer(m_fileView->viewMode(), ViewMode::LargeIcons, ViewMode::List, globalPosition);
    m_fileView->arrangeTop();
}

void ListPopup::showForPlayList(QPoint globalPosition)
{
    m_menuTarget = 2;
    // Judged afresh at each opening, as the list may have changed since the last one.
    editItem(Edit::RemoveMissing)->setEnabled(!m_playList->missingRuns().isEmpty());
    editItem(Edit::ReplaceFolder)->setEnabled(m_playList->rowCount() > 0);
    editItem(Edit::FindMissing)->setEnabled(m_playList->rowCount() > 0);
    m_menu->offer(m_playListView->viewMode(), ViewMode::List, ViewMode::Details, globalPosition,
                  true);
}

void ListPopup::modeChosen(ViewMode mode)
{
    ListPane *target = m_menuTarget == 1   ? m_fileView
                       : m_menuTarget == 2 ? m_playListView
                                           : nullptr;
    if (target) {
        target->setViewMode(mode);
        // Sent after the mode is set, so that receivers find the new view.
        if (target == m_playListView)
            emit playListModeChanged();
        if (mode == ViewMode::SmallIcons && m_menuTarget == 1)
            target->arrangeTop();
    }
}
