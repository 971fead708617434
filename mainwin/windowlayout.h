#pragma once

class ButtonColumn;
class ListPane;
class QLabel;
class ReportColumns;
class QWidget;
class StatusLine;

// Lays the window's controls out for its client area: above a narrow width the two lists share
// what the column leaves, the column and the play list's label following the file view's
// right edge; the lists and the status bar follow the height.
class WindowLayout
{
public:
    WindowLayout(QWidget *window, ListPane *fileView, ListPane *playListView, ButtonColumn *column,
                 QLabel *playListLabel, StatusLine *statusLine);

    // The window at its row's place and size.
    void placeWindow();
    // For a client area of the given size, in twips.
    void layOut(int clientWidth, int clientHeight);
    // Keeps the window's outer height at its least; true when the window had to grow.
    bool keepMinimumHeight();

private:
    QWidget *m_window;
    ListPane *m_fileView;
    ListPane *m_playListView;
    ButtonColumn *m_column;
    QLabel *m_playListLabel;
    StatusLine *m_statusLine;
    ReportColumns *m_reportColumns; // owned by the play list's report view
};
