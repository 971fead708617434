#pragma once

#include "playlist.h"
#include "rowrange.h"
#include "rowrun.h"
#include "tagreader.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QMimeData;

// The play list as a table: column 0 "Filename" (the row's text), column 1 "Folder", then
// "Title", "Artist" and "Length" from the files' tags (or the list's), also in the row's tooltip.
// A file found missing is shown grey with a mark.
// Accepts drops of text (one entry per line) and of local files; a drag of its rows offers their
// names as text, their file URIs and the rows themselves. The views are given at most
// MaxShownLength characters of a name or folder; the entries keep their whole texts.
class PlayListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        FileNameColumn = 0,
        FolderColumn = 1,
        TitleColumn = 2,
        ArtistColumn = 3,
        LengthColumn = 4,
        ColumnCount = 5
    };
    // Runs of rows in ascending order of rows.
    using Runs = QList<RowRun>;
    // Takes a drop of data aimed before row (-1: no row); true when the drop was taken.
    using DropHandler = std::function<bool(const QMimeData *data, int row)>;
    // Adds the files inside a folder to entries; false when the user stopped it.
    using FolderReader = std::function<bool(const QString &folder, PlayList &entries)>;

    // Past this length a name or folder is shown cut in the middle: a view elides the whole
    // text on every paint, which for a name of megabytes stalls the window.
    static constexpr qsizetype MaxShownLength = 4096;

    explicit PlayListModel(QObject *parent = nullptr);

    // The text as the views show it: whole up to MaxShownLength, else its start and its end
    // (where the extension stands) around an ellipsis, MaxShownLength characters in all.
    static QString shownText(const QString &text);
    // The same of a stored UTF-8 text, decoding only what is shown.
    static QString shownText(QByteArrayView utf8);

    const PlayList &entries() const { return m_entries; }
    // One reset, for a load.
    void replaceAll(PlayList &&entries);
    void append(const PlayList &entries);
    void insert(int row, const PlayListEntry &entry);
    void insert(int row, const PlayList &entries);
    // Swaps the whole list with entries, in one reset.
    void swapAll(PlayList &entries);
    // Entry order[i] to row i, for every row, in one reset.
    void reorder(const std::vector<int> &order);
    // Moves count rows from first to before destination (a row number from before the move),
    // as QAbstractItemModel::moveRows does; false when that is no move.
    bool moveRun(int first, int count, int destination);
    void remove(int row);
    // Removes the rows of the given ranges (any order, overlaps allowed), one
    // remove per contiguous run, from the bottom up.
    void removeRanges(QList<RowRange> ranges);
    // Removes as removeRanges does (ranges outside the list left out), and gives what it removed,
    // in order, with the runs of rows it stood in.
    PlayList takeRanges(QList<RowRange> ranges, Runs &runs);
    // Puts back what takeRanges took: each run's first row is its place in the list that
    // results. One insert per run, or past a few runs one reset.
    void insertRuns(const Runs &runs, const PlayList &entries);

    // What reading the files of rows found (see PlayList::setFileTags): one change for each
    // group of rows near one another.
    void setFileTags(const std::vector<std::pair<qsizetype, TagReader::FileTags>> &found);
    // The rows whose files were found missing, as ranges.
    QList<RowRange> missingRuns() const;

    // The folder a drop gives its entries: the displayed folder at the moment of the drop.
    void setDropFolder(std::function<QString()> folder) { m_dropFolder = std::move(folder); }
    // Takes the drops in place of the model's own appending.
    void setDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    // The entries a drop of data gives, or none when the data offers neither local files nor
    // text. Local files keep their own folder; text pieces get folder. Dropped folders give
    // what readFolder finds in them (without it, one entry each); once it is stopped, the
    // rest of the drop is left out.
    static PlayList entriesFromDrop(const QMimeData *data, const QString &folder,
                                    bool *accepted = nullptr,
                                    const FolderReader &readFolder = FolderReader());
    // True when a drop of data would take files from a folder.
    static bool dropHasFolders(const QMimeData *data);
    // The rows that a drag out of this model carries, in ascending order; none for any other
    // data, a drag out of another list or program included.
    std::optional<QList<int>> draggedRows(const QMimeData *data) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // A drop was taken (its entries, possibly none, are appended).
    void dropped();

private:
    // Inserts count entries of entries from first on, before row.
    void insertPart(int row, const PlayList &entries, qsizetype first, qsizetype count);

    PlayList m_entries;
    QIcon m_icon;
    QIcon m_missingIcon;
    std::function<QString()> m_dropFolder;
    DropHandler m_dropHandler;
};
