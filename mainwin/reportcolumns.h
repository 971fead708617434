#pragma once

#include <QObject>

#include <array>

class QTableView;

// The play list's report columns share the width the layout gives them, so that every column
// shows: Filename and Folder two to one, as they always did, and Title and Artist beside them;
// Length as wide as its longest text. A width the user sets is kept, by that column alone, until
// the window closes: loads, which reset the view's columns, and resizes leave it as it is.
class ReportColumns : public QObject
{
    Q_OBJECT

public:
    explicit ReportColumns(QTableView *report);

    // Shares width (pixels) between the columns the user has not sized.
    void share(int width);

private:
    void apply();

    QTableView *m_report;
    int m_width = 0;
    std::array<int, 5> m_userWidths{}; // 0: not set by the user
    bool m_sizing = false;
};
