#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

class FileListModel;
class FilterBox;
class FolderDropProgress;
class ListPane;
class PlayListEditor;
class PlayListModel;
class QMimeData;
class QTimer;
class QWidget;
class WindowReporter;

// What a drop on the play list adds or moves: rows of the list itself, text, files, folders,
// and the file view's selection as a drop of it. The entries get the window's folder, and the
// files of folders its filter, both as they are at the moment of the drop. The files of folders
// are found on a thread of their own, one drop after the other, and added when found.
class PlayListDrops : public QObject
{
    Q_OBJECT

public:
    // folder gives the displayed folder, read at each drop; window owns the folders' progress.
    PlayListDrops(PlayListModel *playList, PlayListEditor *editor, ListPane *playListView,
                  std::function<QString()> folder, const FilterBox *filter,
                  WindowReporter &reporter, QWidget *window);
    ~PlayListDrops() override;

    // Adds the file view's selected files to the end of the play list, as a drop of them does.
    void addSelectedFiles(const ListPane *fileView, const FileListModel *files);

signals:
    // A drop was taken; the list may have entries now.
    void added();

private:
    struct FolderWalk;

    bool takeDrop(const QMimeData *data, int row);
    void startWalk();
    void showWalk();
    void openWalkGate();
    void finishWalk();
    void selectRows(int first, int count);

    PlayListModel *m_playList;
    PlayListEditor *m_editor;
    ListPane *m_playListView;
    std::function<QString()> m_folder;
    const FilterBox *m_filter;
    WindowReporter &m_reporter;
    QWidget *m_window;
    std::shared_ptr<FolderWalk> m_walk; // the folder drop being read
    std::deque<std::shared_ptr<FolderWalk>> m_waitingWalks;
    std::thread m_walker;
    std::unique_ptr<FolderDropProgress> m_progress;
    QTimer *m_progressTimer;
};
