/*
 * Turns twip measures into pixel geometry for the window and its controls. Horizontal layout flows
 * from the file view's width to the column, label and play list, and is left alone at narrow
 * widths; heights are set on each layOut call. The minimum height depends on the frame's current
 * size.
 */
#include "windowlayout.h"

#include "buttoncolumn.h"
#include "controltable.h"
#include "listpane.h"
#include "reportcolumns.h"
#include "statusline.h"

#include <QLabel>
#include <QTableView>

#include <algorithm>

namespace {

int px(double twips)
{
    return twipsToPixels(twips);
}

} // namespace

WindowLayout::WindowLayout(QWidget *window, ListPane *fileView, ListPane *playListView,
                           ButtonColumn *column, QLabel *playListLabel, StatusLine *statusLine)
    : m_window(window), m_fileView(fileView), m_playListView(playListView), m_column(column),
      m_playListLabel(playListLabel), m_statusLine(statusLine),
      m_reportColumns(new ReportColumns(playListView->reportView()))
{}

void WindowLayout::layOut(int clientWidth, int clientHeight)
{
    const int sw = clientWidth;
    const int sh = clientHeight;
    if (sw > Layout::NarrowWidth) {
        m_fileView->resize(std::max(0, px((sw - Layout::ColumnWidth) / 2.0)), m_fileView->height());
        // The width is read back because rounding to whole pixels, or the widget's own limits, may
        // change what was asked for; the controls to the right follow the real width.
        const int w = pixelsToTwips(m_fileView->width());
        const int backLeft = w + Layout::ColumnGap;
        m_column->moveTo(backLeft);
        m_playListLabel->move(px(backLeft + Layout::LabelOffset), 0);
        m_playListView->setGeometry(px(w + Layout::ColumnWidth), m_playListView->y(), px(w),
                                    m_playListView->height());
        const int p = pixelsToTwips(m_playListView->width());
        m_reportColumns->share(std::max(0, px(p - Layout::ColumnsMargin)));
        m_window->update();
    }
    m_fileView->resize(m_fileView->width(), std::max(0, px(sh - Layout::ListsBottomMargin)));
    m_playListView->resize(m_playListView->width(), m_fileView->height());
    const int statusHeight = controlRow(Control::StatusHolder).height;
    // The top is px(sh) less the same rounded height, so the two add up to px(sh) and the bar ends
    // exactly at the bottom edge.
    m_statusLine->place({0, px(sh) - px(statusHeight), px(sw), px(statusHeight)});
}

void WindowLayout::placeWindow()
{
    // The row's left and top are the frame's, its size the client area's.
    const QRect geometry = rowGeometry(Control::MainWin);
    m_window->resize(geometry.size());
    m_window->move(geometry.topLeft());
}

bool WindowLayout::keepMinimumHeight()
{
    const int outerExtra = m_window->frameGeometry().height() - m_window->height();
    // A minimum applies to the client area, so the frame's share comes off: 300 outer pixels with
    // 30 of frame leave 270.
    const int minimum = std::max(0, px(Layout::MinimumOuterHeight) - outerExtra);
    if (m_window->minimumHeight() != minimum)
        m_window->setMinimumHeight(minimum);
    if (m_window->height() >= minimum)
        return false;
    m_window->resize(m_window->width(), minimum);
    return true;
}
