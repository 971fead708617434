#pragma once

#include <QHeaderView>
#include <QList>
#include <QTimer>

// A table's row header for millions of rows of one height. QHeaderView keeps an item per row and
// fills them all when the model is reset, some 40 ms for 10,000,000 rows in one step: this one
// takes the rows of a reset in batches, the first at once and the others at the turns of the
// event loop, each for a few milliseconds, as a batched QListView lays out its items. A row asked
// for before its batch (a far jump) is placed at once with every row before it; a change of the
// model's rows while batches wait places them all first, so that the header always counts the
// model's rows from the top.
class RowHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RowHeader(QWidget *parent = nullptr);

    // A reset of at most this many batches is counted whole.
    static constexpr int WholeBatches = 4;
    // Rows counted at once on a reset (enough to fill a screen), and the step of a later batch,
    // which counts steps for a few milliseconds; at least 1.
    void setBatchSize(int rows);
    int batchSize() const { return m_batchSize; }
    // The model has rows that the header does not count yet.
    bool isPlacing() const { return m_batches.isActive(); }
    // Counts the rows up to row, and all of them when row is -1 or past the last.
    void placeUpTo(int row = -1);

    void setModel(QAbstractItemModel *model) override;

public slots:
    void reset() override;
    void doItemsLayout() override;

private:
    int modelRows() const;
    void placeNextBatch();

    int m_batchSize = 10000;
    QTimer m_batches;
    QList<QMetaObject::Connection> m_changes;
};
