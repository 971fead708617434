#include "dragformats.h"
#include "pathhelpers.h"
#include "playlistmodel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

// Who made a drag of rows: this process and the model in it.
QByteArray dragOwner(const PlayListModel *model)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(reinterpret_cast<quintptr>(model), 16);
}

} // namespace

PlayList PlayListModel::entriesFromDrop(const QMimeData *data, const QString &folder,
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
            entries.append({fileNameOfPath(path), FolderOfPath(path)});
        }
        if (taken) {
            if (accepted)
                *accepted = true;
            return entries;
        }
    }

    const QByteArray names = data->data(FileViewDragFormat);
    if (!names.isEmpty()) {
        if (accepted)
            *accepted = true;
        for (const QByteArray &name : names.chopped(names.endsWith('\0') ? 1 : 0).split('\0'))
            entries.append({QString::fromUtf8(name), folder});
        return entries;
    }

    if (!data->hasText())
        return entries;
    if (accepted)
        *accepted = true;
    // Text from terminals and editors ends its lines with LF, from older programs with CR:
    // each break, CR LF, lone LF or lone CR, ends one name.
    const QString s = data->text();
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        entries.append({s.mid(from, i - from), folder});
        if (c == QLatin1Char('\r') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    // A text without a break is one name, and so is a rest after the last break.
    if (from < s.size() || entries.isEmpty())
        entries.append({s.mid(from), folder});
    return entries;
}

bool PlayListModel::dropHasFolders(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->hasFormat(FileViewDragFormat))
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) {
        return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
    });
}

std::optional<QList<int>> PlayListModel::draggedRows(const QMimeData *data) const
{
    if (!data || !data->hasFormat(PlayListRowsFormat))
        return std::nullopt;
    const QList<QByteArray> words = data->data(PlayListRowsFormat).split(' ');
    const QByteArray owner = dragOwner(this);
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
    QByteArray rowList = dragOwner(this);
    for (int row : rows) {
        const PlayListEntry entry = m_entries.at(row);
        text += entry.fileName + QStringLiteral("\r\n");
        const QUrl url = fileUrlOf(entry.folder, entry.fileName);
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
    // Rows are looked at only when dropped: every move of a drag asks this.
    return data && action == Qt::CopyAction &&
           (data->hasText() || data->hasUrls() || data->hasFormat(PlayListRowsFormat));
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
        entriesFromDrop(data, m_dropFolder ? m_dropFolder() : QString(), &accepted);
    if (!accepted)
        return false;
    append(entries);
    emit dropped();
    return true;
}
