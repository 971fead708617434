#pragma once

#include <QObject>

#include <functional>
#include <memory>

class FileListModel;
class FilterBox;
class ListPane;
class PlayListEditor;
class PlayListModel;
class QMimeData;
class QWidget;
class WindowReporter;

// What a drop on the play list adds or moves: rows of the list itself, text, files, folders,
// and the file view's selection as a drop of it. The entries get the window's folder, and the
// files of folders its filter, both as they are at the moment of the drop.
class PlayListDrops : public QObject
{
    Q_OBJECT

public:
    // folder gives the displayed folder, read at each drop; window owns the folders' progress.
    PlayListDrops(PlayListModel *playList, PlayListEditor *editor, ListPane *playListView,
                  std::function<QString()> folder, const FilterBox *filter,
                  WindowReporter &reporter, QWidget *window);

    // Adds the file view's selected files to the end of the play list, as a drop of them does.
    void addSelectedFiles(const ListPane *fileView, const FileListModel *files);

signals:
    // A drop was taken; the list may have entries now.
    void added();

private:
    bool takeDrop(const QMimeData *data, int row);
    void addDroppedFolders(const std::shared_ptr<QMimeData> &data, const QString &folder,
                           const QString &filter);
    void selectRows(int first, int count);

    PlayListModel *m_playList;
    PlayListEditor *m_editor;
    ListPane *m_playListView;
    std::function<QString()> m_folder;
    const FilterBox *m_filter;
    WindowReporter &m_reporter;
    QWidget *m_window;
};
