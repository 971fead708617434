#include "playlistmodel.h"

#include "dragformats.h"
#include "pathhelpers.h"
#include "pictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

// Past this many separate runs, inserting or removing them one by one (each moving every row
// behind it, and the views and the selection with it) costs more than one pass under a reset.
constexpr qsizetype MaxSeparateRuns = 32;

// The ranges (first, last) sorted, with overlapping and touching ones joined.
QList<std::pair<int, int>> MergedRuns(QList<std::pair<int, int>> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    QList<std::pair<int, int>> runs;
    for (const auto &range : ranges) {
        if (!runs.isEmpty() && range.first <= runs.back().second + 1)
            runs.back().second = std::max(runs.back().second, range.second);
        else
            runs.append(range);
    }
    return runs;
}

// Who made a drag of rows: this process and the model in it.
QByteArray DragOwner(const PlayListModel *model)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(reinterpret_cast<quintptr>(model), 16);
}

} // namespace

PlayListModel::PlayListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_icon.addPixmap(Pictures::SmallIcon());
    m_icon.addPixmap(Pictures::LargeIcon());
}

void PlayListModel::ReplaceAll(PlayList &&entries)
{
    beginResetModel();
    m_entries.swap(entries);
    endResetModel();
}

void PlayListModel::Append(const PlayList &entries)
{
    if (entries.isEmpty())
        return;
    const int first = int(m_entries.size());
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    m_entries.append(entries);
    endInsertRows();
}

void PlayListModel::Insert(int row, const PlayListEntry &entry)
{
    row = std::clamp(row, 0, int(m_entries.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(row, entry);
    endInsertRows();
}

void PlayListModel::Insert(int row, const PlayList &entries)
{
    if (entries.isEmpty())
        return;
    row = std::clamp(row, 0, int(m_entries.size()));
    beginInsertRows(QModelIndex(), row, row + int(entries.size()) - 1);
    m_entries.insert(row, entries.size(), PlayListEntry());
    std::copy(entries.begin(), entries.end(), m_entries.begin() + row);
    endInsertRows();
}

void PlayListModel::SwapAll(PlayList &entries)
{
    beginResetModel();
    m_entries.swap(entries);
    endResetModel();
}

bool PlayListModel::MoveRows(int first, int count, int destination)
{
    const int size = int(m_entries.size());
    if (count <= 0 || first < 0 || first + count > size || destination < 0 || destination > size ||
        (destination >= first && destination <= first + count))
        return false;
    beginMoveRows(QModelIndex(), first, first + count - 1, QModelIndex(), destination);
    const auto begin = m_entries.begin();
    if (destination > first)
        std::rotate(begin + first, begin + first + count, begin + destination);
    else
        std::rotate(begin + destination, begin + first, begin + first + count);
    endMoveRows();
    return true;
}

void PlayListModel::Remove(int row)
{
    removeRows(row, 1);
}

void PlayListModel::RemoveRows(QList<int> rows)
{
    QList<std::pair<int, int>> ranges;
    ranges.reserve(rows.size());
    for (int row : rows)
        ranges.append({row, row});
    RemoveRanges(std::move(ranges));
}

void PlayListModel::RemoveRanges(QList<std::pair<int, int>> ranges)
{
    const QList<std::pair<int, int>> runs = MergedRuns(std::move(ranges));
    if (runs.size() > MaxSeparateRuns) {
        beginResetModel();
        PlayListEntry *entries = m_entries.data();
        qsizetype kept = runs.front().first;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const qsizetype nextRun = i + 1 < runs.size() ? runs[i + 1].first : m_entries.size();
            for (qsizetype row = runs[i].second + 1; row < nextRun; ++row)
                entries[kept++] = std::move(entries[row]);
        }
        m_entries.resize(kept);
        endResetModel();
        return;
    }
    // From the bottom, so that the rows still to go keep their numbers.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        removeRows(run->first, run->second - run->first + 1);
}

PlayListModel::EntryRuns PlayListModel::TakeRanges(QList<std::pair<int, int>> ranges)
{
    const int size = int(m_entries.size());
    QList<std::pair<int, int>> valid;
    valid.reserve(ranges.size());
    for (const auto &range : ranges) {
        const int first = std::max(range.first, 0);
        const int last = std::min(range.second, size - 1);
        if (first <= last)
            valid.append({first, last});
    }
    const QList<std::pair<int, int>> runs = MergedRuns(std::move(valid));
    EntryRuns taken;
    taken.reserve(runs.size());
    for (const auto &run : runs)
        taken.append({run.first, m_entries.mid(run.first, run.second - run.first + 1)});
    RemoveRanges(runs);
    return taken;
}

void PlayListModel::InsertRuns(const EntryRuns &runs)
{
    if (runs.size() <= MaxSeparateRuns) {
        // Upwards: each run's place counts the runs before it, already back.
        for (const auto &run : runs)
            Insert(run.first, run.second);
        return;
    }
    qsizetype added = 0;
    for (const auto &run : runs)
        added += run.second.size();
    beginResetModel();
    PlayList merged;
    merged.reserve(m_entries.size() + added);
    qsizetype from = 0;
    for (const auto &run : runs) {
        while (merged.size() < run.first && from < m_entries.size())
            merged.append(std::move(m_entries[from++]));
        merged.append(run.second);
    }
    while (from < m_entries.size())
        merged.append(std::move(m_entries[from++]));
    m_entries.swap(merged);
    endResetModel();
}

PlayList PlayListModel::EntriesFromDrop(const QMimeData *data, const QString &folder,
                                        bool *accepted, const FolderReader &readFolder)
{
    PlayList entries;
    if (accepted)
        *accepted = false;
    if (!data)
        return entries;

    // Files dragged from a file manager: each with its own folder. The file view's own drag
    // is taken by its names, which go with the displayed folder as it is written.
    if (data->hasUrls() && !data->hasFormat(FileViewDragFormat)) {
        bool taken = false;
        for (const QUrl &url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            taken = true;
            const QFileInfo file(url.toLocalFile());
            const QString path = file.absoluteFilePath();
            if (readFolder && file.isDir()) {
                if (!readFolder(path, entries))
                    break;
                continue;
            }
            entries.append({FileNameOfPath(path), FolderOfPath(path)});
        }
        if (taken) {
            if (accepted)
                *accepted = true;
            return entries;
        }
    }

    if (!data->hasText())
        return entries;
    if (accepted)
        *accepted = true;
    QString s = data->text();
    const QString lineBreak = QStringLiteral("\r\n");
    if (!s.contains(lineBreak)) {
        entries.append({s, folder});
        return entries;
    }
    qsizetype from = 0;
    while (from < s.size()) {
        const qsizetype p = s.indexOf(lineBreak, from);
        if (p < 0) {
            // A rest after the last line break is one more name.
            entries.append({s.mid(from), folder});
            break;
        }
        entries.append({s.mid(from, p - from), folder});
        from = p + 2;
    }
    return entries;
}

bool PlayListModel::DropHasFolders(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->hasFormat(FileViewDragFormat))
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) {
        return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
    });
}

std::optional<QList<int>> PlayListModel::DraggedRows(const QMimeData *data) const
{
    if (!data || !data->hasFormat(PlayListRowsFormat))
        return std::nullopt;
    const QList<QByteArray> words = data->data(PlayListRowsFormat).split(' ');
    const QByteArray owner = DragOwner(this);
    if (words.size() < 2 || words[0] + ' ' + words[1] != owner)
        return std::nullopt;
    QList<int> rows;
    rows.reserve(words.size() - 2);
    for (qsizetype i = 2; i < words.size(); ++i) {
        bool ok = false;
        const int row = words[i].toInt(&ok);
        // Rows that are gone since the drag began make it no drag of these rows.
        if (!ok || row < 0 || row >= m_entries.size() || (!rows.isEmpty() && row <= rows.back()))
            return std::nullopt;
        rows.append(row);
    }
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

int PlayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int PlayListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlayListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlayListEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return index.column() == FileNameColumn ? entry.fileName : entry.folder;
    case Qt::DecorationRole:
        if (index.column() == FileNameColumn)
            return m_icon;
        break;
    default:
        break;
    }
    return {};
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == FileNameColumn)
        return QStringLiteral("Filename");
    if (section == FolderColumn)
        return QStringLiteral("Folder");
    return {};
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex &index) const
{
    // Drops go between rows, never onto one: the list has no tree.
    if (index.isValid())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
               Qt::ItemNeverHasChildren;
    return Qt::ItemIsDropEnabled;
}

bool PlayListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count > m_entries.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_entries.remove(row, count);
    endRemoveRows();
    return true;
}

QStringList PlayListModel::mimeTypes() const
{
    return {QStringLiteral("text/plain"), QStringLiteral("text/uri-list"), PlayListRowsFormat};
}

QMimeData *PlayListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.row() < m_entries.size())
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString text;
    QList<QUrl> urls;
    QByteArray rowList = DragOwner(this);
    for (int row : rows) {
        const PlayListEntry &entry = m_entries.at(row);
        text += entry.fileName + QStringLiteral("\r\n");
        const QUrl url = FileUrlOf(entry.folder, entry.fileName);
        if (!url.isEmpty())
            urls.append(url);
        rowList += ' ' + QByteArray::number(row);
    }
    auto *data = new QMimeData;
    data->setText(text);
    if (!urls.isEmpty())
        data->setUrls(urls);
    data->setData(PlayListRowsFormat, rowList);
    return data;
}

Qt::DropActions PlayListModel::supportedDragActions() const
{
    // A copy, never a move: a file manager that took a move would take the files away.
    return Qt::CopyAction;
}

Qt::DropActions PlayListModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool PlayListModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                    const QModelIndex &) const
{
    return data && action == Qt::CopyAction &&
           (data->hasText() || data->hasUrls() || DraggedRows(data));
}

bool PlayListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                 const QModelIndex &parent)
{
    if (action != Qt::CopyAction)
        return false;
    if (m_dropHandler) {
        if (row < 0 && parent.isValid())
            row = parent.row();
        if (!m_dropHandler(data, row))
            return false;
        emit dropped();
        return true;
    }
    bool accepted = false;
    const PlayList entries =
        EntriesFromDrop(data, m_dropFolder ? m_dropFolder() : QString(), &accepted);
    if (!accepted)
        return false;
    Append(entries);
    emit dropped();
    return true;
}
