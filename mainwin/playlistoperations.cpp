/*
 * Turns the view's selection or current row into row numbers, has the editor make the change, and
 * then sets the current row where needed. The rows are read before the editor is called, as its
 * change renumbers them. Commands with nothing to act on return before reaching the editor.
 */
#include "playlistoperations.h"

#include "listpane.h"
#include "playlisteditor.h"
#include "playlistmodel.h"

#include <QItemSelectionModel>

#include <algorithm>

PlayListOperations::PlayListOperations(PlayListEditor *editor, ListPane *playListView,
                                       QObject *parent)
    : QObject(parent), m_editor(editor), m_playList(editor->model()), m_playListView(playListView)
{}

void PlayListOperations::RemoveSelectedEntries()
{
    QList<RowRange> ranges;
    for (const QItemSelectionRange &range : m_playListView->selectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    if (ranges.isEmpty())
        return;
    // Selection ranges come in no set order, so the topmost row is searched for. After removing
    // the last two of 9 rows, first is 7 and the current row becomes 6.
    const int first =
        std::min_element(ranges.cbegin(), ranges.cend(), [](const RowRange &a, const RowRange &b) {
            return a.first < b.first;
        })->first;
    m_editor->remove(ranges, QStringLiteral("Remove"));
    // The row that takes their place, so that a second Delete goes on.
    if (const int rows = m_playList->rowCount(); rows > 0)
        m_playListView->setCurrentRow(std::min(first, rows - 1));
}

void PlayListOperations::MoveEntryUp()
{
    const int i = m_playListView->currentRow();
    if (i < 1)
        return;
    m_editor->move({i}, i - 1, QStringLiteral("Move up"));
    // The other selected rows stay selected.
    m_playListView->setCurrentRow(i - 1, true);
}

void PlayListOperations::MoveEntryDown()
{
    const int i = m_playListView->currentRow();
    const int n = m_playList->rowCount();
    if (i < 0 || i >= n - 1)
        return;
    // The destination is counted before the move: row 3 goes before row 5 to pass row 4, and
    // becomes row 4.
    m_editor->move({i}, i + 2, QStringLiteral("Move down"));
    m_playListView->setCurrentRow(i + 1, true);
}

void PlayListOperations::removeMissingFiles()
{
    QList<RowRange> runs = m_playList->missingRuns();
    if (runs.isEmpty())
        return;
    m_editor->remove(runs, tr("Remove missing files"));
}
