#pragma once

#include "viewmode.h"

#include <QObject>

class ListPane;
class PlayListEditor;
class PlayListModel;
class QAction;
class QMenu;
class QPoint;
class QWidget;
class ViewModeMenu;
class WindowReporter;

// The lists' popup on a right-button release: the view modes each list offers, and after them
// the play list's own edits, shown only for the play list. It keeps which list the last popup
// belonged to (1 the file view, 2 the play list).
class ListPopup : public QObject
{
    Q_OBJECT

public:
    enum class Edit {
        SortByName,
        SortByFolder,
        Shuffle,
        RemoveDuplicates,
        SelectAll,
        RemoveMissing,
        ReplaceFolder,
        FindMissing,
        Count
    };

    ListPopup(ListPane *fileView, ListPane *playListView, PlayListEditor *editor,
              WindowReporter &reporter, QWidget *window);

    // The list the popup was opened over last: 1 the file view, 2 the play list, 0 none yet.
    qint16 menuTarget() const { return m_menuTarget; }
    QMenu *menu() const;
    QAction *modeItem(ViewMode mode) const;
    QAction *editItem(Edit edit) const;

signals:
    void removeMissingChosen();
    void replaceFolderChosen();
    void findMissingChosen();
    // The play list shows another view mode, so other rows may be in view.
    void playListModeChanged();

private:
    void showForFileView(QPoint globalPosition);
    void showForPlayList(QPoint globalPosition);
    void modeChosen(ViewMode mode);

    ListPane *m_fileView;
    ListPane *m_playListView;
    PlayListModel *m_playList;
    qint16 m_menuTarget = 0;
    ViewModeMenu *m_menu;
};
