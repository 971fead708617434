#pragma once

#include <QObject>

class ListPane;
class PlayListEditor;
class PlayListModel;

// The window's commands on the play list's rows as its view shows them: the selected rows
// removed, the current row moved, the missing files removed. Each is one step of the editor;
// afterwards the view's current row is where the next command of the kind goes on.
class PlayListOperations : public QObject
{
    Q_OBJECT

public:
    PlayListOperations(PlayListEditor *editor, ListPane *playListView, QObject *parent);

    void RemoveSelectedEntries();
    void MoveEntryUp();
    void MoveEntryDown();
    // Removes the entries whose files were found missing.
    void removeMissingFiles();

private:
    PlayListEditor *m_editor;
    PlayListModel *m_playList;
    ListPane *m_playListView;
};
