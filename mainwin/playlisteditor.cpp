#include "playlisteditor.h"

#include "pathhelpers.h"
#include "playlistmodel.h"

#include <QRandomGenerator>
#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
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

// Swaps the list with the one it holds, both ways.
class ReplaceCommand : public QUndoCommand
{
public:
    ReplaceCommand(PlayListModel *model, PlayList entries, const QString &text)
        : QUndoCommand(text), m_model(model), m_other(std::move(entries))
    {}

    void redo() override { m_model->SwapAll(m_other); }
    void undo() override { m_model->SwapAll(m_other); }

private:
    PlayListModel *m_model;
    PlayList m_other;
};

// The entries in the given order of positions.
PlayList Reordered(const PlayList &entries, const std::vector<int> &order)
{
    PlayList result;
    result.reserve(entries.size());
    for (int i : order)
        result.append(entries.at(i));
    return result;
}

bool IsIdentity(const std::vector<int> &order)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != int(i))
            return false;
    return true;
}

} // namespace

PlayListEditor::PlayListEditor(PlayListModel *model, QObject *parent)
    : QObject(parent), m_model(model), m_stack(new QUndoStack(this))
{}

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
    const PlayList &entries = m_model->Entries();
    const int count = int(entries.size());
    // Name order compares letter case folded first: folded once per entry here, not twice per
    // comparison. Folding a name that is already folded shares it.
    std::vector<QString> names(count), folders(count);
    for (int i = 0; i < count; ++i) {
        names[i] = entries.at(i).fileName.toCaseFolded();
        folders[i] = entries.at(i).folder.toCaseFolded();
    }
    const std::vector<QString> &first = byFolder ? folders : names;
    const std::vector<QString> &second = byFolder ? names : folders;
    const auto raw = [&entries, byFolder](int i, bool primary) -> const QString & {
        return primary == byFolder ? entries.at(i).folder : entries.at(i).fileName;
    };
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (int c = first[a].compare(first[b]))
            return c < 0;
        if (int c = raw(a, true).compare(raw(b, true)))
            return c < 0;
        if (int c = second[a].compare(second[b]))
            return c < 0;
        return raw(a, false).compare(raw(b, false)) < 0;
    });
    if (!IsIdentity(order))
        Replace(Reordered(entries, order), text);
}

void PlayListEditor::Shuffle(QRandomGenerator &random)
{
    std::vector<int> order(m_model->rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    if (!IsIdentity(order))
        Replace(Reordered(m_model->Entries(), order), QStringLiteral("Shuffle"));
}

void PlayListEditor::Shuffle()
{
    Shuffle(*QRandomGenerator::global());
}

void PlayListEditor::RemoveDuplicates()
{
    const PlayList &entries = m_model->Entries();
    QSet<QString> seen;
    seen.reserve(entries.size());
    QList<std::pair<int, int>> duplicates;
    for (int i = 0; i < entries.size(); ++i) {
        const PlayListEntry &entry = entries.at(i);
        const qsizetype before = seen.size();
        seen.insert(FullPathOf(entry.folder, entry.fileName));
        if (seen.size() == before)
            duplicates.append({i, i});
    }
    Remove(duplicates, QStringLiteral("Remove duplicates"));
}
