#include "playlistdrops.h"

#include "filelistmodel.h"
#include "filterbox.h"
#include "folderdropprogress.h"
#include "folderscanner.h"
#include "listpane.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "windowreporter.h"

#include <QItemSelectionModel>
#include <QMimeData>

#include <utility>

PlayListDrops::PlayListDrops(PlayListModel *playList, PlayListEditor *editor,
                             ListPane *playListView, std::function<QString()> folder,
                             const FilterBox *filter, WindowReporter &reporter, QWidget *window)
    : QObject(window), m_playList(playList), m_editor(editor), m_playListView(playListView),
      m_folder(std::move(folder)), m_filter(filter), m_reporter(reporter), m_window(window)
{
    m_playList->setDropFolder(m_folder);
    m_playList->setDropHandler(
        [this](const QMimeData *data, int row) { return takeDrop(data, row); });
    connect(m_playList, &PlayListModel::dropped, this, &PlayListDrops::added);
}

void PlayListDrops::addSelectedFiles(const ListPane *fileView, const FileListModel *files)
{
    const QModelIndexList selected = fileView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const std::unique_ptr<QMimeData> data(files->mimeData(selected));
    m_playList->dropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex());
}

bool PlayListDrops::takeDrop(const QMimeData *data, int row)
{
    if (const std::optional<QList<int>> rows = m_playList->draggedRows(data)) {
        const int destination = row < 0 ? m_playList->rowCount() : row;
        const int first = m_editor->move(*rows, destination, QStringLiteral("Move"));
        if (first >= 0)
            selectRows(first, int(rows->size()));
        return true;
    }
    if (PlayListModel::dropHasFolders(data)) {
        // Reading folders can take long, with a progress dialog: after the drop is over, so
        // that the program the files came from is not kept waiting. The filter and folder are
        // those of the moment of the drop.
        auto copy = std::make_shared<QMimeData>();
        copy->setUrls(data->urls());
        if (data->hasText())
            copy->setText(data->text());
        QMetaObject::invokeMethod(
            this,
            [this, copy, folder = m_folder(), filter = m_filter->text()] {
                m_reporter.Guarded([&] { addDroppedFolders(copy, folder, filter); });
            },
            Qt::QueuedConnection);
        return true;
    }
    bool accepted = false;
    const PlayList entries = PlayListModel::entriesFromDrop(data, m_folder(), &accepted);
    if (!accepted)
        return false;
    m_editor->add(entries, QStringLiteral("Add"));
    return true;
}

void PlayListDrops::addDroppedFolders(const std::shared_ptr<QMimeData> &data, const QString &folder,
                                      const QString &filter)
{
    FolderDropProgress progress(m_window);
    FolderScanner scanner(FileListModel::patternFor(filter),
                          [&progress](qsizetype found) { return progress(found); });
    const PlayList entries = PlayListModel::entriesFromDrop(
        data.get(), folder, nullptr, [&scanner](const QString &dropped, PlayList &found) {
            return scanner.Scan(dropped, found);
        });
    m_editor->add(entries, QStringLiteral("Add"));
    emit added();
}

void PlayListDrops::selectRows(int first, int count)
{
    const QModelIndex top = m_playList->index(first, 0);
    const QModelIndex bottom = m_playList->index(first + count - 1, PlayListModel::ColumnCount - 1);
    QItemSelectionModel *selection = m_playListView->selectionModel();
    selection->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
    selection->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
}
