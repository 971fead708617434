#pragma once

#include "playlist.h"
#include "rowrange.h"

#include <QList>
#include <QObject>

#include <utility>

class PlayListModel;
class QRandomGenerator;
class QUndoStack;

// The changes of the play list, each one step of an undo stack, and the file the list belongs
// to. The steps change the list through the model's public operations alone. A change that
// changes nothing adds no step.
class PlayListEditor : public QObject
{
    Q_OBJECT

public:
    explicit PlayListEditor(PlayListModel *model, QObject *parent = nullptr);

    QUndoStack *undoStack() const { return m_stack; }
    PlayListModel *model() const { return m_model; }

    // The file the list was last opened from or saved to; empty for a new list.
    const QString &path() const { return m_path; }
    // The list is now as in the file at path (opened or saved), or a new list without one.
    void setSavedAs(const QString &path);
    // True while the list differs from its file, or is a new list with entries: closing would
    // lose something.
    bool hasUnsavedChanges() const;

    // Appends entries.
    void add(const PlayList &entries, const QString &text);
    // Removes the rows of the ranges (first, last; any order, overlaps allowed).
    void remove(const QList<RowRange> &ranges, const QString &text);
    // Moves the rows (any order) together, in their order, to before destination (a row number
    // from before the move; the row count for the end). Gives the row the first of them is at
    // afterwards, or -1 when nothing moved.
    int move(QList<int> rows, int destination, const QString &text);
    // Puts entries in the place of the whole list.
    void replace(PlayList entries, const QString &text);
    // Puts the entries read from the file at path in the place of the whole list; undone, the
    // list before comes back with its own file.
    void open(PlayList entries, const QString &path);

    // By file name, then folder; letter case ignored, as the file view orders names.
    void sortByName();
    // By folder, then file name.
    void sortByFolder();
    void shuffle(QRandomGenerator &random);
    void shuffle();
    // Of entries with the same full path the first stays.
    void removeDuplicates();

signals:
    // The path or whether there are unsaved changes may have changed.
    void documentChanged();

private:
    void sort(bool byFolder, const QString &text);

    PlayListModel *m_model;
    QUndoStack *m_stack;
    QString m_path;
};
