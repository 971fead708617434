#include "rowheader.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// A later batch places steps for this long; its last step may end past it.
constexpr qint64 BatchMs = 4;

} // namespace

RowHeader::RowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    m_batches.setInterval(0);
    connect(&m_batches, &QTimer::timeout, this, &RowHeader::placeNextBatch);
}

void RowHeader::setBatchSize(int rows)
{
    m_batchSize = std::max(rows, 1);
}

int RowHeader::modelRows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

void RowHeader::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    m_batches.stop();
    for (const QMetaObject::Connection &change : std::as_const(m_changes))
        disconnect(change);
    m_changes.clear();
    // Connected before the header's own handling, which then finds every row counted.
    if (model) {
        const auto placeAll = [this] { placeUpTo(); };
        m_changes = {
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, placeAll),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, placeAll),
            connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, placeAll),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, placeAll),
            connect(model, &QAbstractItemModel::modelAboutToBeReset, &m_batches, &QTimer::stop),
        };
    }
    QHeaderView::setModel(model);
    // Setting a model counts all its rows.
    m_batches.stop();
}

void RowHeader::reset()
{
    // Placing from here on: a layout that the header's getters run would count every row.
    m_batches.start();
    const int rows = modelRows();
    const int counted = count();
    // A few batches' worth is counted at once, as QHeaderView does: batches would only delay
    // the scroll range.
    if (rows - counted <= qsizetype(WholeBatches) * m_batchSize) {
        m_batches.stop();
        QHeaderView::reset();
        return;
    }
    // What QHeaderView::reset does, but for the rows past the first batch. The rows counted
    // before stay, as there: all rows have the one height.
    QAbstractItemView::reset();
    initializeSections(counted, counted + m_batchSize - 1);
}

void RowHeader::doItemsLayout()
{
    // QHeaderView's layout counts all the model's rows.
    if (isPlacing())
        QAbstractItemView::doItemsLayout();
    else
        QHeaderView::doItemsLayout();
}

void RowHeader::placeUpTo(int row)
{
    if (!isPlacing())
        return;
    const int rows = modelRows();
    const int last = row < 0 || row >= rows ? rows - 1 : row;
    if (last >= count())
        initializeSections(count(), last);
    if (count() >= rows)
        m_batches.stop();
}

void RowHeader::placeNextBatch()
{
    // Steps of a batch's rows, for a few milliseconds: the time of a step is mostly the
    // system's for the memory its rows take, which differs from machine to machine. Each paint
    // between the batches finds the places of all rows counted afresh, so a batch is as large
    // as the time allows.
    QElapsedTimer clock;
    clock.start();
    const int rows = modelRows();
    do {
        const int counted = count();
        if (counted >= rows)
            break;
        initializeSections(counted,
                           int(std::min<qsizetype>(rows, qsizetype(counted) + m_batchSize)) - 1);
    } while (clock.elapsed() < BatchMs);
    if (count() >= rows)
        m_batches.stop();
}
