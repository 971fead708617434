#include "playlisteditor.h"

#include "naturalorder.h"
#include "pathhelpers.h"
#include "playlistmodel.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

QList<RowRange> rangesOf(const PlayListModel::Runs &runs)
{
    QList<RowRange> ranges;
    ranges.reserve(runs.size());
    for (const auto &run : runs)
        ranges.append({run.first, run.first + run.count - 1});
    return ranges;
}

class InsertCommand : public QUndoCommand
{
public:
    InsertCommand(PlayListModel *model, int row, PlayList entries, const QString &text)
        : QUndoCommand(text), m_model(model), m_row(row), m_entries(std::move(entries))
    {}

    void redo() override { m_model->insert(m_row, m_entries); }
    void undo() override { m_model->removeRanges({{m_row, m_row + int(m_entries.size()) - 1}}); }

private:
    PlayListModel *m_model;
    int m_row;
    PlayList m_entries;
};

class RemoveCommand : public QUndoCommand
{
public:
    RemoveCommand(PlayListModel *model, QList<RowRange> ranges, const QString &text)
        : QUndoCommand(text), m_model(model), m_ranges(std::move(ranges))
    {}

    void redo() override
    {
        m_removed = m_model->takeRanges(m_ranges, m_runs);
        // Later redos find the very rows: the ones taken, merged.
        m_ranges = rangesOf(m_runs);
        setObsolete(m_removed.isEmpty());
    }
    void undo() override { m_model->insertRuns(m_runs, m_removed); }

private:
    PlayListModel *m_model;
    QList<RowRange> m_ranges;
    PlayListModel::Runs m_runs;
    PlayList m_removed;
};

class MoveCommand : public QUndoCommand
{
public:
    // rows ascending, without duplicates; the first of them goes to target().
    MoveCommand(PlayListModel *model, QList<int> rows, int destination, const QString &text)
        : QUndoCommand(text), m_model(model), m_rows(std::move(rows)), m_destination(destination),
          m_target(destination - int(std::lower_bound(m_rows.begin(), m_rows.end(), destination) -
                                     m_rows.begin()))
    {}

    int target() const { return m_target; }

    void redo() override
    {
        const int count = int(m_rows.size());
        if (contiguous()) {
            setObsolete(!m_model->moveRun(m_rows.front(), count, m_destination));
            return;
        }
        QList<RowRange> ranges;
        for (int row : m_rows)
            ranges.append({row, row});
        m_moved = m_model->takeRanges(ranges, m_runs);
        m_model->insert(m_target, m_moved);
    }

    void undo() override
    {
        const int count = int(m_rows.size());
        const int first = m_rows.front();
        if (contiguous()) {
            m_model->moveRun(m_target, count, first < m_target ? first : first + count);
            return;
        }
        m_model->removeRanges({{m_target, m_target + count - 1}});
        m_model->insertRuns(m_runs, m_moved);
    }

private:
    bool contiguous() const { return m_rows.back() - m_rows.front() + 1 == m_rows.size(); }

    PlayListModel *m_model;
    QList<int> m_rows;
    int m_destination;
    int m_target;
    PlayListModel::Runs m_runs;
    PlayList m_moved;
};

// Swaps the list with the one it holds, both ways. A load also sets the list's file: its own
// when done, the one before when undone.
class ReplaceCommand : public QUndoCommand
{
public:
    ReplaceCommand(PlayListModel *model, PlayList entries, const QString &text,
                   QString *path = nullptr, const QString &newPath = QString())
        : QUndoCommand(text), m_model(model), m_other(std::move(entries)), m_path(path),
          m_newPath(newPath), m_oldPath(path ? *path : QString())
    {}

    void redo() override
    {
        m_model->swapAll(m_other);
        if (m_path)
            *m_path = m_newPath;
    }
    void undo() override
    {
        m_model->swapAll(m_other);
        if (m_path)
            *m_path = m_oldPath;
    }

private:
    PlayListModel *m_model;
    PlayList m_other;
    QString *m_path;
    QString m_newPath;
    QString m_oldPath;
};

// Puts the entries in a new order, the one at order[i] to row i; undone, each goes back.
class ReorderCommand : public QUndoCommand
{
public:
    ReorderCommand(PlayListModel *model, std::vector<int> order, const QString &text)
        : QUndoCommand(text), m_model(model), m_order(std::move(order)), m_back(m_order.size())
    {
        for (size_t i = 0; i < m_order.size(); ++i)
            m_back[size_t(m_order[i])] = int(i);
    }

    void redo() override { m_model->reorder(m_order); }
    void undo() override { m_model->reorder(m_back); }

private:
    PlayListModel *m_model;
    std::vector<int> m_order;
    std::vector<int> m_back;
};

template <typename Set> bool insertedNew(Set &set, const typename Set::value_type &key)
{
    const qsizetype before = set.size();
    set.insert(key);
    return set.size() != before;
}

bool isIdentity(const std::vector<int> &order)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != int(i))
            return false;
    return true;
}

bool sameEntry(const PlayList &entries, qsizetype a, qsizetype b)
{
    return entries.folderNumber(a) == entries.folderNumber(b) &&
           entries.fileNameUtf8(a) == entries.fileNameUtf8(b);
}

// Units of a name compared at once, four to a number.
constexpr qsizetype ChunkUnits = 32;
using Chunk = std::array<quint64, ChunkUnits / 4>;

// The case-folded key units of a stored name (NaturalOrder) from unit from on, packed so that
// comparing the numbers in order compares the units; missing units count as 0. more tells
// whether the key goes on after them.
Chunk foldedChunk(QByteArrayView utf8, qsizetype from, bool &more)
{
    char16_t units[ChunkUnits];
    qsizetype n = 0;
    more = NaturalOrder::foldedKeyUnits(utf8, from, units, ChunkUnits, &n);
    Chunk packed{};
    for (qsizetype k = 0; k < n; ++k)
        packed[size_t(k / 4)] |= quint64(units[k]) << (16 * (3 - k % 4));
    return packed;
}

// The folders' places in name order, one number per entry.
std::vector<int> folderRanks(const PlayList &entries)
{
    // Folder numbers are places in the folders' storage, not counts: each distinct folder gets
    // a small index first, so that the work follows the folders, not their length.
    QHash<quint32, int> indexOfNumber;
    std::vector<QString> texts;
    std::vector<int> rank(size_t(entries.size()));
    quint32 lastNumber = 0;
    int lastIndex = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const quint32 number = entries.folderNumber(i);
        if (lastIndex < 0 || number != lastNumber) {
            auto found = indexOfNumber.constFind(number);
            if (found == indexOfNumber.constEnd()) {
                found = indexOfNumber.insert(number, int(texts.size()));
                texts.push_back(entries.Folder(i));
            }
            lastNumber = number;
            lastIndex = *found;
        }
        rank[size_t(i)] = lastIndex;
    }
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&texts](int a, int b) { return compareNames(texts[a], texts[b]) < 0; });
    std::vector<int> rankOf(texts.size());
    for (size_t place = 0; place < order.size(); ++place)
        rankOf[size_t(order[place])] = int(place);
    for (int &value : rank)
        value = rankOf[size_t(value)];
    return rank;
}

struct SortKey
{
    int rank; // the folder's place, when the folder comes first; else 0
    Chunk chunk;
    int index;
    bool more; // the name's key goes on after the chunk
};
using SortKeys = std::vector<SortKey>::iterator;

// Sorts keys by rank, then by the chunk of the names from offset. Keys alike in both go on to
// the next chunk, read once for each of them; names alike in every chunk read, or for too many
// chunks, go to whole, which compares them whole.
template <typename Whole>
void sortByChunks(SortKeys begin, SortKeys end, qsizetype offset, const PlayList &entries,
                  const Whole &whole)
{
    constexpr qsizetype ChunksRead = 8;
    for (SortKeys key = begin; key != end; ++key)
        key->chunk = foldedChunk(entries.fileNameUtf8(key->index), offset, key->more);
    const auto alike = [](const SortKey &a, const SortKey &b) {
        return a.rank == b.rank && a.chunk == b.chunk;
    };
    std::sort(begin, end, [](const SortKey &a, const SortKey &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.chunk < b.chunk;
    });
    const auto longer = [](const SortKey &key) { return key.more; };
    for (SortKeys from = begin; from != end;) {
        SortKeys to = from + 1;
        while (to != end && alike(*from, *to))
            ++to;
        if (to - from > 1) {
            if (offset < ChunksRead * ChunkUnits && std::any_of(from, to, longer))
                sortByChunks(from, to, offset + ChunkUnits, entries, whole);
            else
                std::sort(from, to, whole);
        }
        from = to;
    }
}

// The positions of the entries in name order of file name then folder, or of folder then file
// name; entries equal in both keep their order. A million names compared by their texts cost
// seconds, nearly all of it in fetching texts strewn over memory: they are sorted by numbers
// held beside them (the folder's place, a few dozen units of the name at a time), and only names
// alike in those are compared whole.
std::vector<int> sortedOrder(const PlayList &entries, bool byFolder)
{
    const int count = int(entries.size());
    std::vector<SortKey> keys(static_cast<size_t>(count));
    if (byFolder) {
        const std::vector<int> folderRank = folderRanks(entries);
        for (int i = 0; i < count; ++i)
            keys[size_t(i)] = {folderRank[size_t(i)], Chunk{}, i, false};
    } else {
        for (int i = 0; i < count; ++i)
            keys[size_t(i)] = {0, Chunk{}, i, false};
    }
    const auto whole = [&](const SortKey &a, const SortKey &b) {
        const int x = a.index;
        const int y = b.index;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        // Names alike in their first units are often the same name: one quick look tells.
        if (entries.fileNameUtf8(x) != entries.fileNameUtf8(y)) {
            if (int c = NaturalOrder::compareUtf8(entries.fileNameUtf8(x), entries.fileNameUtf8(y)))
                return c < 0;
        }
        // By folder, the ranks told the folders apart already.
        if (!byFolder && entries.folderNumber(x) != entries.folderNumber(y)) {
            if (int c = compareNames(entries.Folder(x), entries.Folder(y)))
                return c < 0;
        }
        return x < y;
    };
    sortByChunks(keys.begin(), keys.end(), 0, entries, whole);
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = keys[size_t(i)].index;
    return order;
}

} // namespace

PlayListEditor::PlayListEditor(PlayListModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::cleanChanged, this, &PlayListEditor::documentChanged);
    connect(m_stack, &QUndoStack::indexChanged, this, &PlayListEditor::documentChanged);
}

void PlayListEditor::setSavedAs(const QString &path)
{
    m_path = path;
    m_stack->setClean();
    emit documentChanged();
}

bool PlayListEditor::hasUnsavedChanges() const
{
    if (m_path.isEmpty())
        return m_model->rowCount() > 0;
    return !m_stack->isClean();
}

void PlayListEditor::add(const PlayList &entries, const QString &text)
{
    if (!entries.isEmpty())
        m_stack->push(new InsertCommand(m_model, m_model->rowCount(), entries, text));
}

void PlayListEditor::remove(const QList<RowRange> &ranges, const QString &text)
{
    if (!ranges.isEmpty())
        m_stack->push(new RemoveCommand(m_model, ranges, text));
}

int PlayListEditor::move(QList<int> rows, int destination, const QString &text)
{
    const int count = m_model->rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return -1;
    destination = std::clamp(destination, 0, count);
    auto *command = new MoveCommand(m_model, std::move(rows), destination, text);
    const int target = command->target();
    const int before = m_stack->index();
    m_stack->push(command); // deleted here when it moved nothing
    return m_stack->index() == before ? -1 : target;
}

void PlayListEditor::replace(PlayList entries, const QString &text)
{
    m_stack->push(new ReplaceCommand(m_model, std::move(entries), text));
}

void PlayListEditor::open(PlayList entries, const QString &path)
{
    m_stack->push(
        new ReplaceCommand(m_model, std::move(entries), QStringLiteral("Open"), &m_path, path));
    m_stack->setClean();
}

void PlayListEditor::sortByName()
{
    sort(false, QStringLiteral("Sort by name"));
}

void PlayListEditor::sortByFolder()
{
    sort(true, QStringLiteral("Sort by folder"));
}

void PlayListEditor::sort(bool byFolder, const QString &text)
{
    std::vector<int> order = sortedOrder(m_model->entries(), byFolder);
    if (!isIdentity(order))
        m_stack->push(new ReorderCommand(m_model, std::move(order), text));
}

void PlayListEditor::shuffle(QRandomGenerator &random)
{
    // A shuffle that leaves the list as it was would look like no shuffle at all: it goes on
    // until the list differs, which a list of one entry, or of one entry many times, never does.
    const PlayList &entries = m_model->entries();
    const qsizetype count = entries.size();
    qsizetype other = 1;
    while (other < count && sameEntry(entries, 0, other))
        ++other;
    if (other >= count)
        return;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const auto unchanged = [&] {
        for (qsizetype i = 0; i < count; ++i)
            if (!sameEntry(entries, order[size_t(i)], i))
                return false;
        return true;
    };
    do
        std::shuffle(order.begin(), order.end(), random);
    while (unchanged());
    m_stack->push(new ReorderCommand(m_model, std::move(order), QStringLiteral("Shuffle")));
}

void PlayListEditor::shuffle()
{
    shuffle(*QRandomGenerator::global());
}

void PlayListEditor::removeDuplicates()
{
    // Full paths compared as (folder, name after the last separator), the folder by its number
    // in the list: joining a million paths to compare them costs more than the comparing. A
    // name that holds a separator takes its folder part over; a folder the list does not hold
    // as such is compared by the whole path.
    const PlayList &entries = m_model->entries();
    const qsizetype count = entries.size();
    QSet<std::pair<quint32, QByteArray>> seen;
    seen.reserve(count);
    QSet<QString> otherPaths;
    QHash<QString, quint32> folderNumbers; // made when a name holds a separator
    QList<RowRange> duplicates;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArrayView name = entries.fileNameUtf8(i);
        const qsizetype cut = name.lastIndexOf(PathSeparator.toLatin1());
        bool fresh = true;
        if (cut < 0) {
            fresh = insertedNew(seen, {entries.folderNumber(i), name.toByteArray()});
        } else {
            if (folderNumbers.isEmpty()) {
                QSet<quint32> numbered;
                for (qsizetype k = 0; k < count; ++k) {
                    const quint32 number = entries.folderNumber(k);
                    if (!numbered.contains(number)) {
                        numbered.insert(number);
                        folderNumbers.insert(entries.Folder(k), number);
                    }
                }
            }
            const QString folder =
                fullPathOf(entries.Folder(i), QString::fromUtf8(name.first(cut)));
            const QByteArray rest = name.sliced(cut + 1).toByteArray();
            const auto known = folderNumbers.constFind(folder);
            if (known != folderNumbers.constEnd())
                fresh = insertedNew(seen, {*known, rest});
            else
                fresh = insertedNew(otherPaths, fullPathOf(folder, QString::fromUtf8(rest)));
        }
        if (!fresh)
            duplicates.append({int(i), int(i)});
    }
    remove(duplicates, QStringLiteral("Remove duplicates"));
}
