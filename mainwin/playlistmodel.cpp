/*
 * Keeps the entries in one PlayList and turns them into cells for the views, cutting long texts on
 * the way. A change of rows stands between a begin and an end call of QAbstractItemModel, so the
 * row numbers are settled and checked before the begin call and the entries are touched only after
 * it. Changes to scattered rows are first merged into ascending runs, which then go through one by
 * one or, when there are many, under a single reset. takeRanges and insertRuns are a pair: the
 * runs that the first reports are what the second needs to put the same rows back.
 */
#include "playlistmodel.h"

#include "pictures.h"
#include "tooltiptext.h"
#include "tracklength.h"

#include <QPainter>
#include <QStringDecoder>

#include <algorithm>
#include <tuple>

namespace {

// Past this many separate runs, inserting or removing them one by one (each moving every row
// behind it, and the views and the selection with it) costs more than one pass under a reset.
constexpr qsizetype MaxSeparateRuns = 32;

// The ranges sorted, with overlapping and touching ones joined.
QList<RowRange> mergedRuns(QList<RowRange> ranges)
{
    // Ascending order lets one pass do the joining: a range can only meet the last run gathered,
    // never an earlier one.
    std::sort(ranges.begin(), ranges.end(), [](const RowRange &a, const RowRange &b) {
        return std::tie(a.first, a.last) < std::tie(b.first, b.last);
    });
    QList<RowRange> runs;
    for (const auto &range : ranges) {
        // The + 1 joins ranges that merely touch: {2,4} and {5,6} become {2,6}. The maximum below
        // keeps the longer end when one range lies inside another, as {3,4} does in {2,9}.
        if (!runs.isEmpty() && range.first <= runs.back().last + 1)
            runs.back().last = std::max(runs.back().last, range.last);
        else
            runs.append(range);
    }
    return runs;
}

bool isContinuation(char byte)
{
    // Bytes after the first of a UTF-8 sequence have the top bits 10. In C3 A9, A9 masked gives 80
    // and is a continuation, while C3 gives C0 and starts the character.
    return (uchar(byte) & 0xC0) == 0x80;
}

// UTF-16 units of the character whose sequence starts with this byte.
qsizetype unitsOf(char lead)
{
    // Four-byte sequences, whose lead is F0 or more, encode characters past U+FFFF, which UTF-16
    // writes as a surrogate pair.
    return uchar(lead) >= 0xF0 ? 2 : 1;
}

QString decoded(QByteArrayView utf8)
{
    // A leading U+FEFF is part of the name, as the play list keeps it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

// The row's picture, faded, with a small cross in its lower right corner.
QPixmap missingPicture(const QPixmap &picture)
{
    QPixmap marked(picture.size());
    // With the same ratio as the source, the painter below works in device independent units, so
    // the cross has the same apparent size on a high resolution screen.
    marked.setDevicePixelRatio(picture.devicePixelRatio());
    marked.fill(Qt::transparent);
    QPainter painter(&marked);
    painter.setOpacity(0.45);
    painter.drawPixmap(0, 0, picture);
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = picture.deviceIndependentSize();
    // For a picture 16 wide the cross has a side of 6.4 and, since 6.4 / 5 is only 1.28, the
    // minimum pen of 1.5; the minimums keep it visible on small pictures.
    const qreal side = std::max<qreal>(5, size.width() * 0.4);
    const QRectF mark(size.width() - side, size.height() - side, side, side);
    painter.setPen(QPen(QColor(0xB0, 0x20, 0x20), std::max<qreal>(1.5, side / 5)));
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.drawLine(mark.topRight(), mark.bottomLeft());
    return marked;
}

} // namespace

PlayListModel::PlayListModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Both icons are built once here, in both sizes, so that data() only hands them out while a
    // view paints.
    for (const QPixmap &picture : {Pictures::smallIcon(), Pictures::largeIcon()}) {
        m_icon.addPixmap(picture);
        m_missingIcon.addPixmap(missingPicture(picture));
    }
}

void PlayListModel::setFileTags(const std::vector<std::pair<qsizetype, TagReader::FileTags>> &found)
{
    std::vector<qsizetype> rows;
    rows.reserve(found.size());
    for (const auto &[row, tags] : found) {
        // A row number may come from before the list shrank or be otherwise out of range; such a
        // result is dropped, and the rest still count.
        if (row < 0 || row >= m_entries.size())
            continue;
        m_entries.setFileTags(row, tags.metadata, tags.missing);
        rows.push_back(row);
    }
    // Names and sizes stay: the list's layout is left alone. A view looks at every row of a
    // change: rows in view and rows far from them are changes of their own.
    constexpr qsizetype Near = 256;
    std::sort(rows.begin(), rows.end());
    // The gap is measured between neighbours, not from the start of the group. Rows 10, 200 and
    // 600 give two changes, 10 to 200 and 600 alone, because 190 is within Near and 400 is not. A
    // row found twice has a gap of 0 and stays in its group.
    for (size_t i = 0; i < rows.size();) {
        size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1] - rows[last] <= Near)
            ++last;
        emit dataChanged(
            index(int(rows[i]), 0), index(int(rows[last]), ColumnCount - 1),
            {Qt::DisplayRole, Qt::ToolTipRole, Qt::DecorationRole, Qt::ForegroundRole});
        i = last + 1;
    }
}

// Goes through the rows upwards and stretches the last run while rows follow on: missing rows 2, 3
// and 5 give {2,3} and {5,5}. The runs are therefore ascending and apart.
QList<RowRange> PlayListModel::missingRuns() const
{
    QList<RowRange> runs;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (!m_entries.isMissing(row))
            continue;
        if (!runs.isEmpty() && runs.back().last == row - 1)
            runs.back().last = row;
        else
            runs.append({row, row});
    }
    return runs;
}

QString PlayListModel::shownText(const QString &text)
{
    if (text.size() <= MaxShownLength)
        return text;
    // One character is kept for the ellipsis. With a limit of 4096, the head has 2047 units and
    // the tail 2048, which makes 4096 together; moving a cut off a surrogate pair shortens the
    // result by one.
    qsizetype head = (MaxShownLength - 1) / 2;
    qsizetype tail = text.size() - (MaxShownLength - 1 - head);
    // A cut never splits a surrogate pair.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

QString PlayListModel::shownText(QByteArrayView utf8)
{
    // Every character takes one to four bytes and one or two units.
    if (utf8.size() <= MaxShownLength)
        return decoded(utf8);
    // Between one and four times the limit in bytes, only counting tells whether the text fits:
    // 5000 bytes of two-byte letters are 2500 units and stay whole. Beyond that, well-formed text
    // has too many units anyway, so the count is spared for very long texts.
    if (utf8.size() <= 4 * MaxShownLength) {
        qsizetype units = 0;
        for (char byte : utf8)
            units += isContinuation(byte) ? 0 : unitsOf(byte);
        if (units <= MaxShownLength)
            return decoded(utf8);
    }
    // Whole characters from the start and from the end, as many units as the text's own cut.
    const qsizetype headUnits = (MaxShownLength - 1) / 2;
    const qsizetype tailUnits = MaxShownLength - 1 - headUnits;
    qsizetype head = 0;
    // Steps over whole sequences, the lead byte and then its continuations, so the cut never falls
    // inside a character. The do loop takes at least one byte, which keeps the scan moving even on
    // a stray continuation byte. A two-unit character that would pass the limit is left out.
    for (qsizetype units = 0; head < utf8.size();) {
        const qsizetype next = units + unitsOf(utf8[head]);
        if (next > headUnits)
            break;
        units = next;
        do
            ++head;
        while (head < utf8.size() && isContinuation(utf8[head]));
    }
    qsizetype tail = utf8.size();
    // The same from the end: walks back over continuation bytes to the lead before counting the
    // character. Stopping at head keeps the two parts from overlapping.
    for (qsizetype units = 0; tail > head;) {
        qsizetype start = tail - 1;
        while (start > head && isContinuation(utf8[start]))
            --start;
        const qsizetype next = units + unitsOf(utf8[start]);
        if (next > tailUnits)
            break;
        units = next;
        tail = start;
    }
    return decoded(utf8.first(head)) + QChar(0x2026) + decoded(utf8.sliced(tail));
}

// Swaps rather than copies, so the caller's list holds the former entries afterwards.
void PlayListModel::replaceAll(PlayList &&entries)
{
    beginResetModel();
    m_entries.swap(entries);
    endResetModel();
}

void PlayListModel::append(const PlayList &entries)
{
    // An empty insert would announce a last row before the first, which beginInsertRows does not
    // accept.
    if (entries.isEmpty())
        return;
    const int first = int(m_entries.size());
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    m_entries.append(entries);
    endInsertRows();
}

void PlayListModel::insert(int row, const PlayListEntry &entry)
{
    row = std::clamp(row, 0, int(m_entries.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(row, entry);
    endInsertRows();
}

void PlayListModel::remove(int row)
{
    removeRows(row, 1);
}

void PlayListModel::insert(int row, const PlayList &entries)
{
    insertPart(row, entries, 0, entries.size());
}

void PlayListModel::insertPart(int row, const PlayList &entries, qsizetype first, qsizetype count)
{
    if (count <= 0)
        return;
    // Clamped before the announcement, so that the row told to the views is the row where the
    // entries really land; a row past the end appends.
    row = std::clamp(row, 0, int(m_entries.size()));
    const qsizetype end = m_entries.size();
    beginInsertRows(QModelIndex(), row, row + int(count) - 1);
    // Appends first, then rotates the new block into place. Two entries put before row 1 of a list
    // of 5 arrive as rows 5 and 6, and rotating 1 to 7 around 5 brings them to rows 1 and 2, with
    // the old rows behind them.
    m_entries.appendFrom(entries, first, count);
    m_entries.rotate(row, end, end + count);
    endInsertRows();
}

void PlayListModel::swapAll(PlayList &entries)
{
    beginResetModel();
    m_entries.swap(entries);
    endResetModel();
}

void PlayListModel::reorder(const std::vector<int> &order)
{
    beginResetModel();
    m_entries.reorder(order);
    endResetModel();
}

bool PlayListModel::moveRun(int first, int count, int destination)
{
    // A destination from first to first + count would leave the rows where they are, and
    // beginMoveRows refuses it. So it is turned away before anything is announced.
    const int size = int(m_entries.size());
    if (count <= 0 || first < 0 || first + count > size || destination < 0 || destination > size ||
        (destination >= first && destination <= first + count))
        return false;
    // The destination counts rows as they stand before the move, so a run moved down ends just
    // before it: row 2 moved to destination 4 becomes row 3.
    beginMoveRows(QModelIndex(), first, first + count - 1, QModelIndex(), destination);
    if (destination > first)
        m_entries.rotate(first, first + count, destination);
    else
        m_entries.rotate(destination, first, first + count);
    endMoveRows();
    return true;
}

void PlayListModel::removeRanges(QList<RowRange> ranges)
{
    const QList<RowRange> runs = mergedRuns(std::move(ranges));
    if (runs.size() > MaxSeparateRuns) {
        beginResetModel();
        qsizetype kept = runs.front().first;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            // Closes the gaps in one pass by moving the rows between this run and the next down to
            // kept. Of 8 rows with runs {2,3} and {6,6}, rows 4 and 5 go to 2 and 3, row 7 goes to
            // 4, and 5 rows remain. The target is below the source, so no row still needed is
            // overwritten.
            const qsizetype nextRun = i + 1 < runs.size() ? runs[i + 1].first : m_entries.size();
            for (qsizetype row = runs[i].last + 1; row < nextRun; ++row)
                m_entries.move(kept++, row);
        }
        m_entries.truncate(kept);
        endResetModel();
        return;
    }
    // From the bottom, so that the rows still to go keep their numbers.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        removeRows(run->first, run->last - run->first + 1);
}

PlayList PlayListModel::takeRanges(QList<RowRange> ranges, Runs &runs)
{
    const int size = int(m_entries.size());
    QList<RowRange> valid;
    valid.reserve(ranges.size());
    for (const auto &range : ranges) {
        // Clips to the list, since the entries are copied by these numbers. In a list of 10,
        // {8,20} becomes {8,9}, while {12,15} ends up with first past last and is left out.
        const int first = std::max(range.first, 0);
        const int last = std::min(range.last, size - 1);
        if (first <= last)
            valid.append({first, last});
    }
    const QList<RowRange> merged = mergedRuns(std::move(valid));
    PlayList taken;
    runs.clear();
    runs.reserve(merged.size());
    // The rows are copied out while their numbers still hold; the removal comes after the last
    // copy.
    for (const auto &run : merged) {
        taken.appendFrom(m_entries, run.first, run.last - run.first + 1);
        runs.append({run.first, run.last - run.first + 1});
    }
    removeRanges(merged);
    return taken;
}

// Needs the runs in ascending order, with counts that add up to the size of entries, as takeRanges
// gives them.
void PlayListModel::insertRuns(const Runs &runs, const PlayList &entries)
{
    if (runs.size() <= MaxSeparateRuns) {
        // Upwards: each run's place counts the runs before it, already back.
        qsizetype from = 0;
        for (const auto &run : runs) {
            insertPart(run.first, entries, from, run.count);
            from += run.count;
        }
        return;
    }
    // All to the end, then every row to its place.
    beginResetModel();
    const int kept = int(m_entries.size());
    m_entries.appendFrom(entries, 0, entries.size());
    std::vector<int> order;
    order.reserve(size_t(m_entries.size()));
    int keptNext = 0;
    int addedNext = kept;
    // Builds the old row for each new one. With 4 rows kept and runs of 2 at row 1 and 1 at row 5,
    // the added rows are 4 to 6 and the order becomes 0, 4, 5, 1, 2, 6, 3.
    for (const auto &run : runs) {
        while (int(order.size()) < run.first && keptNext < kept)
            order.push_back(keptNext++);
        for (int k = 0; k < run.count; ++k)
            order.push_back(addedNext++);
    }
    while (keptNext < kept)
        order.push_back(keptNext++);
    m_entries.reorder(order);
    endResetModel();
}

int PlayListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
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
    const bool missing = m_entries.isMissing(row);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case FileNameColumn:
            return shownText(m_entries.fileNameUtf8(row));
        case FolderColumn:
            return shownText(m_entries.folderUtf8(row));
        case TitleColumn:
            return shownText(m_entries.titleUtf8(row));
        case ArtistColumn:
            return shownText(m_entries.artistUtf8(row));
        default:
            // Without metadata the length is unknown, and the cell stays empty.
            return m_entries.hasMetadata(row) ? lengthText(m_entries.seconds(row)) : QString();
        }
    case Qt::ToolTipRole: {
        if (index.column() == FolderColumn)
            return toolTipText(shownText(m_entries.folderUtf8(row)));
        // Outside the folder column, the tooltip starts with the name and adds a line for each tag
        // that is present; a negative length counts as absent.
        QString tip = shownText(m_entries.fileNameUtf8(row));
        if (const EntryMetadataUtf8 metadata = m_entries.metadataUtf8(row); !metadata.isEmpty()) {
            if (!metadata.title.isEmpty())
                tip += u'\n' + tr("Title: %1").arg(shownText(metadata.title));
            if (!metadata.artist.isEmpty())
                tip += u'\n' + tr("Artist: %1").arg(shownText(metadata.artist));
            if (metadata.seconds >= 0)
                tip += u'\n' + tr("Length: %1").arg(lengthText(metadata.seconds));
        }
        if (missing)
            tip += u'\n' + tr("The file is missing.");
        return toolTipText(tip);
    }
    case Qt::DecorationRole:
        if (index.column() == FileNameColumn)
            return missing ? m_missingIcon : m_icon;
        break;
    case Qt::ForegroundRole:
        if (missing)
            return QColor(0x80, 0x80, 0x80);
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == LengthColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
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
    if (section == TitleColumn)
        return tr("Title");
    if (section == ArtistColumn)
        return tr("Artist");
    if (section == LengthColumn)
        return tr("Length");
    return {};
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex &index) const
{
    // Drops go between rows, never onto one: the list has no tree.
    if (index.isValid())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
               Qt::ItemNeverHasChildren;
    // The invalid index stands for the list itself, where drops between rows and below the last
    // one arrive.
    return Qt::ItemIsDropEnabled;
}

bool PlayListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Refuses the whole request when part of it lies outside the list, instead of removing what
    // would fit.
    if (parent.isValid() || count <= 0 || row < 0 || row + count > m_entries.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_entries.remove(row, count);
    endRemoveRows();
    return true;
}
