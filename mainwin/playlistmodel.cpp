#include "playlistmodel.h"

#include "filenamesmimedata.h"
#include "pathhelpers.h"
#include "pictures.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace {

bool IsContinuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

// UTF-16 units of the character whose sequence starts with this byte.
qsizetype UnitsOf(char lead)
{
    return uchar(lead) >= 0xF0 ? 2 : 1;
}

QString Decoded(QByteArrayView utf8)
{
    // A leading U+FEFF is part of the name, as the play list keeps it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

} // namespace

PlayListModel::PlayListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_icon.addPixmap(Pictures::SmallIcon());
    m_icon.addPixmap(Pictures::LargeIcon());
}

QString PlayListModel::ShownText(const QString &text)
{
    if (text.size() <= MaxShownLength)
        return text;
    qsizetype head = (MaxShownLength - 1) / 2;
    qsizetype tail = text.size() - (MaxShownLength - 1 - head);
    // A cut never splits a surrogate pair.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

QString PlayListModel::ShownText(QByteArrayView utf8)
{
    // Every character takes one to four bytes and one or two units.
    if (utf8.size() <= MaxShownLength)
        return Decoded(utf8);
    if (utf8.size() <= 4 * MaxShownLength) {
        qsizetype units = 0;
        for (char byte : utf8)
            units += IsContinuation(byte) ? 0 : UnitsOf(byte);
        if (units <= MaxShownLength)
            return Decoded(utf8);
    }
    // Whole characters from the start and from the end, as many units as the text's own cut.
    const qsizetype headUnits = (MaxShownLength - 1) / 2;
    const qsizetype tailUnits = MaxShownLength - 1 - headUnits;
    qsizetype head = 0;
    for (qsizetype units = 0; head < utf8.size();) {
        const qsizetype next = units + UnitsOf(utf8[head]);
        if (next > headUnits)
            break;
        units = next;
        do
            ++head;
        while (head < utf8.size() && IsContinuation(utf8[head]));
    }
    qsizetype tail = utf8.size();
    for (qsizetype units = 0; tail > head;) {
        qsizetype start = tail - 1;
        while (start > head && IsContinuation(utf8[start]))
            --start;
        const qsizetype next = units + UnitsOf(utf8[start]);
        if (next > tailUnits)
            break;
        units = next;
        tail = start;
    }
    return Decoded(utf8.first(head)) + QChar(0x2026) + Decoded(utf8.sliced(tail));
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

void PlayListModel::Remove(int row)
{
    removeRows(row, 1);
}

void PlayListModel::RemoveRanges(QList<std::pair<int, int>> ranges)
{
    std::sort(ranges.begin(), ranges.end());
    QList<std::pair<int, int>> runs;
    for (const auto &range : ranges) {
        if (!runs.isEmpty() && range.first <= runs.back().second + 1)
            runs.back().second = std::max(runs.back().second, range.second);
        else
            runs.append(range);
    }
    // Each removal moves every row behind it and has the views and the selection follow, which
    // costs the list's length per run: past a few runs, the rows go in one pass and one reset.
    constexpr qsizetype MaxSeparateRemovals = 32;
    if (runs.size() > MaxSeparateRemovals) {
        beginResetModel();
        qsizetype kept = runs.front().first;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const qsizetype nextRun = i + 1 < runs.size() ? runs[i + 1].first : m_entries.size();
            for (qsizetype row = runs[i].second + 1; row < nextRun; ++row)
                m_entries.Move(kept++, row);
        }
        m_entries.Truncate(kept);
        endResetModel();
        return;
    }
    // From the bottom, so that the rows still to go keep their numbers.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        removeRows(run->first, run->second - run->first + 1);
}

PlayList PlayListModel::EntriesFromDrop(const QMimeData *data, const QString &folder,
                                        bool *accepted)
{
    PlayList entries;
    if (accepted)
        *accepted = false;
    if (!data)
        return entries;

    if (const auto *own = qobject_cast<const FileNamesMimeData *>(data)) {
        for (const QString &name : own->Names())
            entries.append({name, folder});
        if (accepted)
            *accepted = true;
        return entries;
    }

    // Files dragged from a file manager: each with its own folder.
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
            entries.append({FileNameOfPath(path), FolderOfPath(path)});
        }
        if (!entries.isEmpty()) {
            if (accepted)
                *accepted = true;
            return entries;
        }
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
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ShownText(index.column() == FileNameColumn ? m_entries.FileNameUtf8(row)
                                                          : m_entries.FolderUtf8(row));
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
        return tr("Filename");
    if (section == FolderColumn)
        return tr("Folder");
    return {};
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex &index) const
{
    // Drops land at the end wherever they are dropped, also on a row.
    Qt::ItemFlags flags = Qt::ItemIsDropEnabled;
    if (index.isValid())
        flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return flags;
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
    return {QStringLiteral("text/plain"), QStringLiteral("text/uri-list")};
}

Qt::DropActions PlayListModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool PlayListModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                    const QModelIndex &) const
{
    return data && action == Qt::CopyAction && (data->hasText() || data->hasUrls());
}

bool PlayListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                 const QModelIndex &)
{
    if (action != Qt::CopyAction)
        return false;
    bool accepted = false;
    const PlayList entries =
        EntriesFromDrop(data, m_dropFolder ? m_dropFolder() : QString(), &accepted);
    if (!accepted)
        return false;
    Append(entries);
    emit dropped();
    return true;
}
