#include "playlisteditor.h"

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

QList<std::pair<int, int>> RangesOf(const PlayListModel::EntryRuns &runs)
{
    QList<std::pair<int, int>> ranges;
    ranges.reserve(runs.size());
    for (const auto &run : runs)
        ranges.append({run.first, run.first + int(run.second.size()) - 1});
    return ranges;
}

class InsertCommand : public QUndoCommand
{
public:
    InsertCommand(PlayListModel *model, int row, PlayList entries, const QString &text)
        : QUndoCommand(text), m_model(model), m_row(row), m_entries(std::move(entries))
    {}

    void redo() override { m_model->Insert(m_row, m_entries); }
    void undo() override { m_model->RemoveRanges({{m_row, m_row + int(m_entries.size()) - 1}}); }

private:
    PlayListModel *m_model;
    int m_row;
    PlayList m_entries;
};

class RemoveCommand : public QUndoCommand
{
public:
    RemoveCommand(PlayListModel *model, QList<std::pair<int, int>> ranges, const QString &text)
        : QUndoCommand(text), m_model(model), m_ranges(std::move(ranges))
    {}

    void redo() override
    {
        m_removed = m_model->TakeRanges(m_ranges);
        // Later redos find the very rows: the ones taken, merged.
        m_ranges = RangesOf(m_removed);
        setObsolete(m_removed.isEmpty());
    }
    void undo() override { m_model->InsertRuns(m_removed); }

private:
    PlayListModel *m_model;
    QList<std::pair<int, int>> m_ranges;
    PlayListModel::EntryRuns m_removed;
};

class MoveCommand : public QUndoCommand
{
public:
    // rows ascending, without duplicates; target is where the first of them goes.
    MoveCommand(PlayListModel *model, QList<int> rows, int destination, const QString &text)
        : QUndoCommand(text), m_model(model), m_rows(std::move(rows)), m_destination(destination),
          m_target(destination - int(std::lower_bound(m_rows.begin(), m_rows.end(), destination) -
                                     m_rows.begin()))
    {}

    int Target() const { return m_target; }

    void redo() override
    {
        const int count = int(m_rows.size());
        if (Contiguous()) {
            setObsolete(!m_model->MoveRows(m_rows.front(), count, m_destination));
            return;
        }
        QList<std::pair<int, int>> ranges;
        for (int row : m_rows)
            ranges.append({row, row});
        m_taken = m_model->TakeRanges(ranges);
        PlayList moved;
        moved.reserve(count);
        for (const auto &run : m_taken)
            moved.append(run.second);
        m_model->Insert(m_target, moved);
    }

    void undo() override
    {
        const int count = int(m_rows.size());
        const int first = m_rows.front();
        if (Contiguous()) {
            m_model->MoveRows(m_target, count, first < m_target ? first : first + count);
            return;
        }
        m_model->RemoveRanges({{m_target, m_target + count - 1}});
        m_model->InsertRuns(m_taken);
    }

private:
    bool Contiguous() const { return m_rows.back() - m_rows.front() + 1 == m_rows.size(); }

    PlayListModel *m_model;
    QList<int> m_rows;
    int m_destination;
    int m_target;
    PlayListModel::EntryRuns m_taken;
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
        m_model->SwapAll(m_other);
        if (m_path)
            *m_path = m_newPath;
    }
    void undo() override
    {
        m_model->SwapAll(m_other);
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

// Puts the entries in a new order: the entry at order[i] goes to row i. The entries are moved,
// not copied: copying a million touches every name and folder, strewn over memory.
class ReorderCommand : public QUndoCommand
{
public:
    ReorderCommand(PlayListModel *model, std::vector<int> order, const QString &text)
        : QUndoCommand(text), m_model(model), m_order(std::move(order))
    {}

    void redo() override { Reorder(false); }
    void undo() override { Reorder(true); }

private:
    void Reorder(bool back)
    {
        PlayList entries;
        m_model->SwapAll(entries);
        PlayList reordered(entries.size());
        for (size_t i = 0; i < m_order.size(); ++i) {
            if (back)
                reordered[m_order[i]] = std::move(entries[i]);
            else
                reordered[i] = std::move(entries[m_order[i]]);
        }
        m_model->SwapAll(reordered);
    }

    PlayListModel *m_model;
    std::vector<int> m_order;
};

bool IsIdentity(const std::vector<int> &order)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != int(i))
            return false;
    return true;
}

// The unit at i of text with letter case folded as QString::compare ignoring case folds it: a
// surrogate pair as one character.
char16_t FoldedUnit(const QString &text, qsizetype i)
{
    const char16_t unit = text.at(i).unicode();
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::highSurrogate(
            QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text.at(i + 1).unicode())));
    if (QChar::isLowSurrogate(unit) && i > 0 && text.at(i - 1).isHighSurrogate())
        return QChar::lowSurrogate(
            QChar::toCaseFolded(QChar::surrogateToUcs4(text.at(i - 1).unicode(), unit)));
    return QChar::toCaseFolded(unit);
}

// Units of a name compared at once, four to a number.
constexpr qsizetype ChunkUnits = 32;
using Chunk = std::array<quint64, ChunkUnits / 4>;

// The folded units of text from position from, packed so that comparing the numbers in order
// compares the units; missing units count as 0.
Chunk FoldedChunk(const QString &text, qsizetype from)
{
    Chunk packed{};
    for (qsizetype i = 0; i < ChunkUnits; ++i) {
        const qsizetype at = from + i;
        const char16_t unit = at < text.size() ? FoldedUnit(text, at) : 0;
        packed[i / 4] = packed[i / 4] << 16 | unit;
    }
    return packed;
}

// The folders' places in name order, one number per entry. Entries of one folder mostly come
// together and share it, so the lookup is skipped for a folder like the one before.
std::vector<int> FolderRanks(const PlayList &entries)
{
    QHash<QString, int> numbers;
    QStringList folders;
    std::vector<int> number(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &folder = entries.at(i).folder;
        if (i > 0 && folder == entries.at(i - 1).folder) {
            number[i] = number[i - 1];
            continue;
        }
        const auto found = numbers.constFind(folder);
        if (found != numbers.constEnd()) {
            number[i] = *found;
        } else {
            number[i] = int(folders.size());
            numbers.insert(folder, number[i]);
            folders.append(folder);
        }
    }
    std::vector<int> byName(folders.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(),
              [&folders](int a, int b) { return CompareNames(folders.at(a), folders.at(b)) < 0; });
    std::vector<int> rank(folders.size());
    for (size_t place = 0; place < byName.size(); ++place)
        rank[byName[place]] = int(place);
    for (int &n : number)
        n = rank[n];
    return number;
}

struct SortKey
{
    int rank; // the folder's place, when the folder comes first; else 0
    Chunk chunk;
    int index;
};
using SortKeys = std::vector<SortKey>::iterator;

// Sorts keys by rank, then by the chunk of the names from offset. Keys alike in both go on to
// the next chunk, read once for each of them; names alike in every chunk read, or for too many
// chunks, go to whole, which compares them whole.
template <typename Whole>
void SortByChunks(SortKeys begin, SortKeys end, qsizetype offset, const PlayList &entries,
                  const Whole &whole)
{
    constexpr qsizetype ChunksRead = 8;
    for (SortKeys key = begin; key != end; ++key)
        key->chunk = FoldedChunk(entries.at(key->index).fileName, offset);
    const auto alike = [](const SortKey &a, const SortKey &b) {
        return a.rank == b.rank && a.chunk == b.chunk;
    };
    std::sort(begin, end, [](const SortKey &a, const SortKey &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.chunk < b.chunk;
    });
    for (SortKeys from = begin; from != end;) {
        SortKeys to = from + 1;
        bool longer = entries.at(from->index).fileName.size() > offset + ChunkUnits;
        for (; to != end && alike(*from, *to); ++to)
            longer = longer || entries.at(to->index).fileName.size() > offset + ChunkUnits;
        if (to - from > 1) {
            if (longer && offset < ChunksRead * ChunkUnits)
                SortByChunks(from, to, offset + ChunkUnits, entries, whole);
            else
                std::sort(from, to, whole);
        }
        from = to;
    }
}

// The positions of the entries in name order of file name then folder, or of folder then file
// name; entries equal in both keep their order. A million names compared by their texts cost
// seconds, nearly all of it in fetching texts strewn over memory: they are sorted by numbers
// held beside them (the folder's place, a dozen units of the name at a time), and only names
// alike in those are compared whole.
std::vector<int> SortedOrder(const PlayList &entries, bool byFolder)
{
    const int count = int(entries.size());
    std::vector<SortKey> keys(count);
    if (byFolder) {
        const std::vector<int> folderRank = FolderRanks(entries);
        for (int i = 0; i < count; ++i)
            keys[i] = {folderRank[i], Chunk{}, i};
    } else {
        for (int i = 0; i < count; ++i)
            keys[i] = {0, Chunk{}, i};
    }
    const auto whole = [&](const SortKey &a, const SortKey &b) {
        const int x = a.index;
        const int y = b.index;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        // Names alike in their first units are often the same name: one quick look tells.
        const QString &nameX = entries.at(x).fileName;
        const QString &nameY = entries.at(y).fileName;
        if (nameX != nameY)
            return CompareNames(nameX, nameY) < 0;
        // By folder, the ranks told the folders apart already.
        if (!byFolder) {
            if (int c = CompareNames(entries.at(x).folder, entries.at(y).folder))
                return c < 0;
        }
        return x < y;
    };
    SortByChunks(keys.begin(), keys.end(), 0, entries, whole);
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[i] = keys[i].index;
    return order;
}

} // namespace

PlayListEditor::PlayListEditor(PlayListModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::cleanChanged, this, &PlayListEditor::documentChanged);
    connect(m_stack, &QUndoStack::indexChanged, this, &PlayListEditor::documentChanged);
}

void PlayListEditor::SetSavedAs(const QString &path)
{
    m_path = path;
    m_stack->setClean();
    emit documentChanged();
}

bool PlayListEditor::HasUnsavedChanges() const
{
    if (m_path.isEmpty())
        return m_model->rowCount() > 0;
    return !m_stack->isClean();
}

void PlayListEditor::Add(const PlayList &entries, const QString &text)
{
    if (!entries.isEmpty())
        m_stack->push(new InsertCommand(m_model, m_model->rowCount(), entries, text));
}

void PlayListEditor::Remove(const QList<std::pair<int, int>> &ranges, const QString &text)
{
    if (!ranges.isEmpty())
        m_stack->push(new RemoveCommand(m_model, ranges, text));
}

int PlayListEditor::Move(QList<int> rows, int destination, const QString &text)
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
    const int target = command->Target();
    const int before = m_stack->index();
    m_stack->push(command); // deleted here when it moved nothing
    return m_stack->index() == before ? -1 : target;
}

void PlayListEditor::Replace(PlayList entries, const QString &text)
{
    m_stack->push(new ReplaceCommand(m_model, std::move(entries), text));
}

void PlayListEditor::Open(PlayList entries, const QString &path)
{
    m_stack->push(
        new ReplaceCommand(m_model, std::move(entries), QStringLiteral("Open"), &m_path, path));
    m_stack->setClean();
}

void PlayListEditor::SortByName()
{
    Sort(false, QStringLiteral("Sort by name"));
}

void PlayListEditor::SortByFolder()
{
    Sort(true, QStringLiteral("Sort by folder"));
}

void PlayListEditor::Sort(bool byFolder, const QString &text)
{
    std::vector<int> order = SortedOrder(m_model->Entries(), byFolder);
    if (!IsIdentity(order))
        m_stack->push(new ReorderCommand(m_model, std::move(order), text));
}

void PlayListEditor::Shuffle(QRandomGenerator &random)
{
    // A shuffle that leaves the list as it was would look like no shuffle at all: it goes on
    // until the list differs, which a list of one entry, or of one entry many times, never does.
    const PlayList &entries = m_model->Entries();
    if (std::all_of(entries.begin(), entries.end(),
                    [&entries](const PlayListEntry &entry) { return entry == entries.front(); }))
        return;
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    const auto unchanged = [&] {
        for (size_t i = 0; i < order.size(); ++i)
            if (entries.at(order[i]) != entries.at(i))
                return false;
        return true;
    };
    do
        std::shuffle(order.begin(), order.end(), random);
    while (unchanged());
    m_stack->push(new ReorderCommand(m_model, std::move(order), QStringLiteral("Shuffle")));
}

void PlayListEditor::Shuffle()
{
    Shuffle(*QRandomGenerator::global());
}

void PlayListEditor::RemoveDuplicates()
{
    // Full paths compared as (folder, name after the last separator), the folder by number:
    // joining a million paths to compare them costs more than the comparing.
    const PlayList &entries = m_model->Entries();
    QHash<QString, int> folderNumbers;
    QSet<std::pair<int, QString>> seen;
    seen.reserve(entries.size());
    QList<std::pair<int, int>> duplicates;
    int folderNumber = -1;
    bool plainBefore = false;
    for (int i = 0; i < entries.size(); ++i) {
        const PlayListEntry &entry = entries.at(i);
        QString folder = entry.folder;
        QString name = entry.fileName;
        const qsizetype cut = name.lastIndexOf(PathSeparator);
        const bool plain = cut < 0;
        if (!plain) {
            folder = FullPathOf(folder, name.left(cut));
            name = name.mid(cut + 1);
        }
        if (!(plain && plainBefore && entry.folder == entries.at(i - 1).folder)) {
            const auto found = folderNumbers.constFind(folder);
            folderNumber = found != folderNumbers.constEnd() ? *found : int(folderNumbers.size());
            if (found == folderNumbers.constEnd())
                folderNumbers.insert(folder, folderNumber);
        }
        plainBefore = plain;
        const qsizetype before = seen.size();
        seen.insert({folderNumber, name});
        if (seen.size() == before)
            duplicates.append({i, i});
    }
    Remove(duplicates, QStringLiteral("Remove duplicates"));
}
