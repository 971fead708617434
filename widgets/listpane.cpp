#include "listpane.h"

#include "rowheader.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int LargeIconSize = 32;
constexpr int SmallIconSize = 16;
constexpr int MaxTextWidth = 360;
constexpr int LargeCellWidth = 88;
constexpr int LayoutBatch = 20000;
constexpr int FirstLayoutBatch = 500;

// Every item gets the one size the pane measured: with uniform item sizes the list asks the
// size of a single item, whichever, and uses it for all.
class UniformDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize itemSize;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return itemSize.isValid() ? itemSize : QStyledItemDelegate::sizeHint(option, index);
    }
};

// Repaints what is in sight for a selection change of many rows, and selects a block of rows at
// once. Where the list wraps into
// columns, QListView finds the region of a selection row by row, and for a selection of a
// million rows that takes far longer than painting the whole viewport.
class ColumnListView : public QListView
{
public:
    using QListView::QListView;

    // A layout at the next turn of the event loop, or sooner when something asks where an
    // item is: one layout however often the items change before it.
    void scheduleLayout() { scheduleDelayedItemsLayout(); }

    // A batched layout's first batch is the rows that fill the view twice over: they show at
    // once, and the rest follow in full batches between which the window answers.
    void doItemsLayout() override
    {
        if (layoutMode() != Batched) {
            QListView::doItemsLayout();
            return;
        }
        setBatchSize(rowsInSight());
        QListView::doItemsLayout();
        setBatchSize(LayoutBatch);
    }

    // A row that the batches have not placed yet is placed now, with every row before it, for
    // scrolling to it or moving to it by key.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override
    {
        if (index.isValid())
            placeUpTo(index.row());
        QListView::scrollTo(index, hint);
    }

    // All rows as one block: QListView looks at every row to leave out hidden ones, 20 ms for
    // a million rows, and the pane hides none.
    void selectAll() override
    {
        const QAbstractItemModel *list = model();
        const SelectionMode mode = selectionMode();
        if (!selectionModel() || !list || list->rowCount(rootIndex()) == 0 ||
            (mode != ExtendedSelection && mode != MultiSelection)) {
            QListView::selectAll();
            return;
        }
        selectionModel()->select(
            QItemSelection(list->index(0, 0, rootIndex()),
                           list->index(list->rowCount(rootIndex()) - 1,
                                       list->columnCount(rootIndex()) - 1, rootIndex())),
            QItemSelectionModel::ClearAndSelect);
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (model())
            placeUpTo(model()->rowCount(rootIndex()) - 1);
        return QListView::moveCursor(action, modifiers);
    }

    // All items have the one size: a change of their data moves none of them, and QListView
    // would lay the whole list out afresh for every change (a tag found, a file missing).
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override
    {
        if (viewMode() == ListMode)
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        else
            QListView::dataChanged(topLeft, bottomRight, roles);
    }

    QRegion visualRegionForSelection(const QItemSelection &selection) const override
    {
        constexpr qsizetype RowsWorthFinding = 1000;
        qsizetype rows = 0;
        for (const QItemSelectionRange &range : selection) {
            rows += range.height();
            if (rows > RowsWorthFinding)
                return viewport()->rect();
        }
        return QListView::visualRegionForSelection(selection);
    }

    // A Shift+click selects the items from the anchor to the clicked one in the order of the
    // flow, which in a static list is one block of rows. QListView gathers the items of the
    // columns in between one by one: 30 ms for 400,000 rows.
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndex from = indexAt(rect.topLeft());
        const QModelIndex to = indexAt(rect.bottomRight());
        if (state() == DragSelectingState || viewMode() != ListMode || movement() != Static ||
            !selectionModel() || !from.isValid() || !to.isValid() || from == to ||
            !(from.flags() & Qt::ItemIsEnabled) || !(to.flags() & Qt::ItemIsEnabled)) {
            QListView::setSelection(rect, command);
            return;
        }
        QAbstractItemModel *const list = model();
        selectionModel()->select(
            QItemSelection(list->index(std::min(from.row(), to.row()), modelColumn()),
                           list->index(std::max(from.row(), to.row()), modelColumn())),
            command);
    }

private:
    int rowsInSight() const
    {
        // The pane's delegate, once it has measured the items.
        const auto *uniform = dynamic_cast<const UniformDelegate *>(itemDelegate());
        if (!uniform || uniform->itemSize.isEmpty())
            return LayoutBatch;
        const QSize item = uniform->itemSize;
        const QSize area = viewport()->size();
        const qsizetype rows =
            qsizetype(area.width() / item.width() + 1) * (area.height() / item.height() + 1);
        return int(std::clamp<qsizetype>(2 * rows, FirstLayoutBatch, LayoutBatch));
    }

    void placeUpTo(int row)
    {
        if (row < 0 || layoutMode() != Batched ||
            rectForIndex(model()->index(row, modelColumn(), rootIndex())).isValid())
            return;
        setLayoutMode(SinglePass);
        doItemsLayout();
        setLayoutMode(Batched);
    }
};

// Home and End go to the first and the last entry, as in the list modes; a table would move
// along the row, which has only the two columns. The rows of a reset come to the row header in
// batches: a row not counted yet is counted now, with every row before it, for scrolling to it,
// moving to it by key or selecting it.
class ReportTableView : public QTableView
{
public:
    explicit ReportTableView(QWidget *parent) : QTableView(parent)
    {
        auto *rows = new RowHeader(this);
        // As the table's own row header is made.
        rows->setSectionsClickable(true);
        rows->setHighlightSections(true);
        setVerticalHeader(rows);
    }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override
    {
        if (index.isValid())
            rowHeader()->placeUpTo(index.row());
        QTableView::scrollTo(index, hint);
    }

    void selectAll() override
    {
        rowHeader()->placeUpTo();
        QTableView::selectAll();
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        rowHeader()->placeUpTo();
        if (action != MoveHome && action != MoveEnd)
            return QTableView::moveCursor(action, modifiers);
        const QModelIndex row = QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
        const QModelIndex current = currentIndex();
        return current.isValid() && row.isValid() ? row.siblingAtColumn(current.column()) : row;
    }

private:
    RowHeader *rowHeader() const { return static_cast<RowHeader *>(verticalHeader()); }
};

} // namespace

ListPane::ListPane(QAbstractItemModel *model, QWidget *parent)
    : QStackedWidget(parent), m_model(model), m_list(new ColumnListView(this)),
      m_report(new ReportTableView(this))
{
    m_list->setModel(model);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setItemDelegate(new UniformDelegate(m_list));
    m_list->setUniformItemSizes(true);
    // QListView places every row by itself, some 40 ms for a million rows: in batches, the
    // rows in sight show at once and the window answers between the batches.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(LayoutBatch);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_report->setModel(model);
    QItemSelectionModel *own = m_report->selectionModel();
    m_report->setSelectionModel(m_list->selectionModel());
    delete own;
    // A table keeps no item of its own per row, as a tree does: a row's place is its number
    // times the one row height, which a far jump (End) needs and a million rows afford.
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_report->setShowGrid(false);
    m_report->setWordWrap(false);
    m_report->setTextElideMode(Qt::ElideRight);
    m_report->setIconSize(QSize(SmallIconSize, SmallIconSize));
    m_report->setCornerButtonEnabled(false);
    // Tab leaves the list, as from the other modes, rather than walking its cells.
    m_report->setTabKeyNavigation(false);
    QHeaderView *rows = m_report->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = std::max(SmallIconSize, m_report->fontMetrics().height()) + 4;
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
    QHeaderView *columns = m_report->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);

    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_report)}) {
        addWidget(view);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->viewport()->setMouseTracking(true);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (index.isValid())
                emit itemsActivated();
        });
        for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &ListPane::scrolled);
    }

    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_textWidth = 0;
        measureRows(0, m_model->rowCount() - 1);
    });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { measureRows(first, last); });
    setViewMode(ViewMode::SmallIcons);
}

void ListPane::setViewMode(ViewMode mode)
{
    if (int(mode) < int(ViewMode::LargeIcons) || int(mode) > int(ViewMode::Details))
        mode = ViewMode::SmallIcons;
    if (mode == m_mode)
        return;
    const bool hadFocus = currentView()->hasFocus();
    m_mode = mode;
    attachReportRows(mode == ViewMode::Details);
    if (mode == ViewMode::Details) {
        setCurrentWidget(m_report);
    } else {
        m_list->setViewMode(mode == ViewMode::LargeIcons ? QListView::IconMode
                                                         : QListView::ListMode);
        // Icon mode would let the user drag items about; the order is the list's own.
        // Static movement also switches dragging and dropping off: they are set again below.
        m_list->setMovement(QListView::Static);
        m_list->setResizeMode(QListView::Adjust);
        m_list->setWrapping(true);
        m_list->setFlow(mode == ViewMode::List ? QListView::TopToBottom : QListView::LeftToRight);
        m_list->setIconSize(mode == ViewMode::LargeIcons ? QSize(LargeIconSize, LargeIconSize)
                                                         : QSize(SmallIconSize, SmallIconSize));
        m_list->setWordWrap(mode == ViewMode::LargeIcons);
        m_list->setSpacing(mode == ViewMode::LargeIcons ? 6 : 0);
        applyGrid();
        applyDragAndDrop();
        setCurrentWidget(m_list);
    }
    setFocusProxy(currentView());
    if (hadFocus)
        currentView()->setFocus();
    if (selectionModel()->currentIndex().isValid())
        currentView()->scrollTo(selectionModel()->currentIndex());
}

void ListPane::arrangeTop()
{
    if (m_mode != ViewMode::Details)
        m_list->doItemsLayout();
}

// The report's row header keeps an item for every row (8 MB for a million): only a report in
// sight needs it, and the rows are counted afresh when it comes back.
void ListPane::attachReportRows(bool attach)
{
    if (attach == m_reportRows)
        return;
    m_reportRows = attach;
    QHeaderView *rows = m_report->verticalHeader();
    QItemSelectionModel *const before = rows->selectionModel();
    rows->setModel(attach ? m_model : nullptr);
    // Setting a model makes the header a selection model of its own, which it does not free.
    QItemSelectionModel *const made = rows->selectionModel();
    if (attach)
        rows->setSelectionModel(selectionModel());
    for (QItemSelectionModel *own : {before, made}) {
        if (own && own != selectionModel() && own != rows->selectionModel())
            delete own;
    }
    if (attach)
        m_report->doItemsLayout();
}

void ListPane::setDragSource()
{
    m_dragSource = true;
    applyDragAndDrop();
}

void ListPane::setDropTarget()
{
    m_dropTarget = true;
    applyDragAndDrop();
}

void ListPane::setAccessibleNames(const QString &name)
{
    setAccessibleName(name);
    m_list->setAccessibleName(name);
    m_report->setAccessibleName(name);
}

void ListPane::applyDragAndDrop()
{
    const QAbstractItemView::DragDropMode mode = m_dragSource && m_dropTarget
                                                     ? QAbstractItemView::DragDrop
                                                 : m_dragSource ? QAbstractItemView::DragOnly
                                                 : m_dropTarget ? QAbstractItemView::DropOnly
                                                                : QAbstractItemView::NoDragDrop;
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_report)}) {
        view->setDragEnabled(m_dragSource);
        view->setAcceptDrops(m_dropTarget);
        view->viewport()->setAcceptDrops(m_dropTarget);
        view->setDragDropMode(mode);
        // Between rows, never onto one (a table would put a drop onto a cell).
        view->setDragDropOverwriteMode(false);
        view->setDropIndicatorShown(false);
        view->setDefaultDropAction(Qt::CopyAction);
    }
}

// A drop is taken as a copy whenever the drag offers one: some file managers propose a move,
// which a list that only copies would refuse. The view's own handling accepts the proposed
// action, so the copy is set again after it: a move reported back would have the file manager
// take the files away. Own rows dropped back show the marker between rows, and in the icon
// mode, which has no marker and would shift the icons about, go straight to the model.
bool ListPane::filterDrag(QWidget *viewport, QDropEvent *event)
{
    QAbstractItemView *const view =
        viewport == m_list->viewport() ? static_cast<QAbstractItemView *>(m_list) : m_report;
    const bool own = event->source() == m_list || event->source() == m_report;
    if (event->type() == QEvent::DragEnter)
        view->setDropIndicatorShown(own && m_dragSource);
    if (!(event->possibleActions() & Qt::CopyAction))
        return false;
    if (own && m_mode == ViewMode::LargeIcons) {
        bool taken = true;
        if (event->type() == QEvent::Drop) {
            const QModelIndex at = view->indexAt(event->position().toPoint());
            taken = m_model->dropMimeData(event->mimeData(), Qt::CopyAction,
                                          at.isValid() ? at.row() : -1, 0, QModelIndex());
        }
        event->setDropAction(Qt::CopyAction);
        event->setAccepted(taken);
        return true;
    }
    if (event->proposedAction() == Qt::CopyAction)
        return false;
    event->setDropAction(Qt::CopyAction);
    m_deliveringDrag = true;
    QCoreApplication::sendEvent(viewport, event);
    m_deliveringDrag = false;
    if (event->isAccepted())
        event->setDropAction(Qt::CopyAction);
    return true;
}

QItemSelectionModel *ListPane::selectionModel() const
{
    return m_list->selectionModel();
}

QAbstractItemView *ListPane::currentView() const
{
    if (m_mode == ViewMode::Details)
        return m_report;
    return m_list;
}

std::pair<int, int> ListPane::visibleRows() const
{
    const QAbstractItemView *view = currentView();
    const QRect area = view->viewport()->rect();
    const int first = view->indexAt(area.topLeft() + QPoint(1, 1)).row();
    if (first < 0)
        return {0, -1};
    const int last = view->indexAt(area.bottomRight() - QPoint(1, 1)).row();
    // Icons flow in rows: a page's worth when the corner holds none.
    return {first, last >= first ? last : first + 500};
}

QWidget *ListPane::viewport() const
{
    return currentView()->viewport();
}

int ListPane::currentRow() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListPane::setCurrentRow(int row, bool keepSelection)
{
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(
        index, (keepSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                   QItemSelectionModel::Rows);
    currentView()->scrollTo(index);
}

bool ListPane::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && (watched == m_list || watched == m_report)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            emit deleteKeyPressed();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert) {
            emit itemsActivated();
            return true;
        }
        const Qt::KeyboardModifiers modifiers =
            static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
        if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
            (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            emit popupRequested(currentRowPopupPosition());
            return true;
        }
    } else if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
               m_dropTarget && !m_deliveringDrag &&
               (watched == m_list->viewport() || watched == m_report->viewport())) {
        if (filterDrag(static_cast<QWidget *>(watched), static_cast<QDropEvent *>(event)))
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease &&
               (watched == m_list->viewport() || watched == m_report->viewport())) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && !m_deliveringRelease) {
            // The view finishes its own handling of the release first (selection, state);
            // then the menu comes up.
            m_deliveringRelease = true;
            QCoreApplication::sendEvent(watched, event);
            m_deliveringRelease = false;
            emit popupRequested(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

QPoint ListPane::currentRowPopupPosition() const
{
    QAbstractItemView *view = currentView();
    QWidget *port = view->viewport();
    const QModelIndex current = view->currentIndex();
    QPoint place(0, 0);
    if (current.isValid()) {
        view->scrollTo(current);
        const QRect row = view->visualRect(current);
        if (row.isValid())
            place = QPoint(row.left() + 4, row.bottom());
    }
    const QRect inside = port->rect();
    place.setX(std::clamp(place.x(), inside.left(), inside.right()));
    place.setY(std::clamp(place.y(), inside.top(), inside.bottom()));
    return port->mapToGlobal(place);
}

std::vector<qsizetype> ListPane::findLongestRows(int first, int last) const
{
    if (m_longestRows)
        return m_longestRows(first, last, MeasuredTexts);
    QList<std::pair<qsizetype, int>> longest; // a min-heap of (length, row)
    for (int row = first; row <= last; ++row) {
        const qsizetype length =
            m_textLength ? m_textLength(row) : m_model->index(row, 0).data().toString().size();
        if (longest.size() < MeasuredTexts) {
            longest.append({length, row});
            std::push_heap(longest.begin(), longest.end(), std::greater<>());
        } else if (length > longest.front().first) {
            std::pop_heap(longest.begin(), longest.end(), std::greater<>());
            longest.back() = {length, row};
            std::push_heap(longest.begin(), longest.end(), std::greater<>());
        }
    }
    std::vector<qsizetype> rows;
    for (const auto &entry : longest)
        rows.push_back(entry.second);
    return rows;
}

void ListPane::measureRows(int first, int last)
{
    // The widest of the longest names, measured: a few measurements, whatever the row count.
    int width = std::max(m_textWidth, 40);
    const QFontMetrics metrics(m_list->font());
    if (first <= last)
        for (const qsizetype row : findLongestRows(first, last))
            width = std::max(
                width, metrics.horizontalAdvance(m_model->index(int(row), 0).data().toString()));
    width = std::min(width, MaxTextWidth);
    if (width == m_textWidth)
        return;
    m_textWidth = width;
    applyGrid();
}

void ListPane::applyGrid()
{
    const int lineHeight = m_list->fontMetrics().height();
    auto *delegate = static_cast<UniformDelegate *>(m_list->itemDelegate());
    if (m_mode == ViewMode::LargeIcons)
        delegate->itemSize = QSize(LargeCellWidth, LargeIconSize + 2 * lineHeight + 8);
    else
        delegate->itemSize =
            QSize(SmallIconSize + m_textWidth + 28, std::max(SmallIconSize, lineHeight) + 4);
    // A new layout measures the item size afresh. A reset has already asked for one: this is
    // the same one, so the list is laid out once, and not at all while the report shows.
    static_cast<ColumnListView *>(m_list)->scheduleLayout();
}
