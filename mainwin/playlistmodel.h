#pragma once

#include "playlist.h"
#include "tagreader.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <utility>
#include <vector>

class QMimeData;

// The play list as a table: column 0 "Filename" (the row's text), column 1 "Folder", then
// "Title", "Artist" and "Length" from the files' tags (or the list's), also in the row's tooltip.
// A file found missing is shown grey with a mark.
// Accepts drops of text (one entry per line) and of local files. The views are given at most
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

    // Past this length a name or folder is shown cut in the middle: a view elides the whole
    // text on every paint, which for a name of megabytes stalls the window.
    static constexpr qsizetype MaxShownLength = 4096;

    explicit PlayListModel(QObject *parent = nullptr);

    // The text as the views show it: whole up to MaxShownLength, else its start and its end
    // (where the extension stands) around an ellipsis, MaxShownLength characters in all.
    static QString ShownText(const QString &text);
    // The same of a stored UTF-8 text, decoding only what is shown.
    static QString ShownText(QByteArrayView utf8);

    const PlayList &Entries() const { return m_entries; }
    // One reset, for a load.
    void ReplaceAll(PlayList &&entries);
    void Append(const PlayList &entries);
    void Insert(int row, const PlayListEntry &entry);
    void Remove(int row);
    // Removes the rows of the given ranges (first, last; any order, overlaps allowed), one
    // remove per contiguous run, from the bottom up.
    void RemoveRanges(QList<std::pair<int, int>> ranges);

    // What reading the files of rows found (see PlayList::SetFileTags), in one change.
    void SetFileTags(const std::vector<std::pair<qsizetype, TagReader::FileTags>> &found);
    // The rows whose files were found missing, as runs (first, last).
    QList<std::pair<int, int>> MissingRuns() const;

    // The folder a drop gives its entries: the displayed folder at the moment of the drop.
    void SetDropFolder(std::function<QString()> folder) { m_dropFolder = std::move(folder); }
    // The entries a drop of data gives, or none when the data offers neither local files nor
    // text. Local files keep their own folder; text pieces get folder.
    static PlayList EntriesFromDrop(const QMimeData *data, const QString &folder,
                                    bool *accepted = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // A drop was taken (its entries, possibly none, are appended).
    void dropped();

private:
    PlayList m_entries;
    QIcon m_icon;
    QIcon m_missingIcon;
    std::function<QString()> m_dropFolder;
};
