#pragma once

#include "viewmode.h"

#include <QModelIndex>
#include <QStackedWidget>

#include <functional>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QDropEvent;
class QItemSelectionModel;
class QListView;
class QTableView;

// One model shown in the four view modes: large icons, small icons, a list in columns flowing
// top to bottom and a report with column headers. The modes share the model and the
// selection; switching copies nothing. Items are of uniform size, so that a million rows show
// at once. Delete, Backspace, Enter, Insert, a double click and a popup asked for (the release of
// the right mouse button, the Menu key, Shift+F10) are passed on as signals. Drops are taken with
// the copy action whenever the drag offers it, whatever action it proposes.
class ListPane : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ListPane(QAbstractItemModel *model, QWidget *parent = nullptr);

    ViewMode viewMode() const { return m_mode; }
    // A value outside the four is taken as SmallIcons.
    void setViewMode(ViewMode mode);
    // Lays the icons out afresh along the top, as the icon modes flow.
    void arrangeTop();

    // A quick way to the length of a row's text, for models that hold their texts at hand:
    // the item size is measured from the longest names, and asking the model for every row's
    // text costs more than the load itself.
    void setTextLength(std::function<qsizetype(int row)> length)
    {
        m_textLength = std::move(length);
    }
    // Quicker still, for models that can tell their longest texts at once: the rows of the
    // count longest texts from first to last, in any order. Rows with texts of one length may
    // be any of them.
    using LongestRowsFinder = std::function<std::vector<qsizetype>(int first, int last, int count)>;
    void setLongestRows(LongestRowsFinder longest) { m_longestRows = std::move(longest); }
    // How many of the longest texts the pane measures.
    static constexpr int MeasuredTexts = 24;

    // Either or both: a pane that is both takes its own rows dropped back, shown between rows
    // by the drop marker, for the model to reorder.
    void setDragSource();
    void setDropTarget();
    // For screen readers: the pane and each of its views.
    void setAccessibleNames(const QString &name);

    QItemSelectionModel *selectionModel() const;
    QAbstractItemView *currentView() const;
    // The first and last rows in view, or (0, -1) when none is.
    std::pair<int, int> visibleRows() const;
    QListView *listView() const { return m_list; }
    QTableView *reportView() const { return m_report; }
    // The view that shows the items in the given mode's widget: its viewport takes the pointer.
    QWidget *viewport() const;
    int currentRow() const;
    // Makes row the current row and the only selected one, or, when keepSelection, selects it
    // beside the rows already selected.
    void setCurrentRow(int row, bool keepSelection = false);

signals:
    void deleteKeyPressed();
    // At the pointer for the right mouse button; at the current row for the keys.
    void popupRequested(QPoint globalPosition);
    // Enter, Return or Insert in the pane, or a double click on an item.
    void itemsActivated();
    // Either view was scrolled: other rows may be in view.
    void scrolled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void measureRows(int first, int last);
    std::vector<qsizetype> findLongestRows(int first, int last) const;
    void applyGrid();
    void applyDragAndDrop();
    void attachReportRows(bool attach);
    bool filterDrag(QWidget *viewport, QDropEvent *event);
    // Where a popup asked for by key comes up: below the start of the current row, or at the
    // view's top left corner when there is none, on screen.
    QPoint currentRowPopupPosition() const;

    QAbstractItemModel *m_model;
    QListView *m_list;
    QTableView *m_report;
    ViewMode m_mode = ViewMode(-1); // none, until the constructor sets the first
    int m_textWidth = 0;
    std::function<qsizetype(int row)> m_textLength;
    LongestRowsFinder m_longestRows;
    bool m_dragSource = false;
    bool m_dropTarget = false;
    bool m_deliveringRelease = false;
    bool m_deliveringDrag = false;
    bool m_reportRows = true;
};
