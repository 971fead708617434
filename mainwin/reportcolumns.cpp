/*
 * Splits the width given to share() among the five columns of the table's header. share(), a model
 * reset and a resize by the user all end in apply(), which works the widths out afresh from
 * m_width and m_userWidths. m_sizing marks the resizes made here or by a reset, so that only the
 * user's own are remembered.
 */
#include "reportcolumns.h"

#include "playlistmodel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// Shares of what Length leaves: Filename and Folder keep their two to one.
constexpr std::array<int, 4> Weights = {6, 3, 5, 4};
constexpr int LeastWidth = 16;
// apply() indexes the four weights by column, so Length has to be the one column past their end.
static_assert(PlayListModel::LengthColumn == 4 && PlayListModel::ColumnCount == 5,
              "Length is the last of the five columns");

} // namespace

ReportColumns::ReportColumns(QTableView *report) : QObject(report), m_report(report)
{
    QHeaderView *header = m_report->horizontalHeader();
    header->setMinimumSectionSize(LeastWidth);
    // A reset of the model (a load) gives the view's columns their default widths again.
    connect(m_report->model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_sizing = true; });
    connect(m_report->model(), &QAbstractItemModel::modelReset, this, [this] {
        m_sizing = false;
        apply();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_sizing && column >= 0 && column < int(m_userWidths.size())) {
            // At least 1, because 0 means that the user has not set the column.
            m_userWidths[std::size_t(column)] = std::max(width, 1);
            apply();
        }
    });
}

void ReportColumns::share(int width)
{
    m_width = std::max(0, width);
    apply();
}

void ReportColumns::apply()
{
    if (m_report->model()->columnCount() < int(m_userWidths.size()))
        return;
    std::array<int, 5> widths{};
    const int lengthColumn = PlayListModel::LengthColumn;
    const QFontMetrics metrics = m_report->horizontalHeader()->fontMetrics();
    const int lengthWidth =
        std::max(metrics.horizontalAdvance(
                     m_report->model()->headerData(lengthColumn, Qt::Horizontal).toString()),
                 m_report->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00"))) +
        16;
    int left = m_width;
    int weights = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (m_userWidths[column] > 0)
            widths[column] = m_userWidths[column];
        else if (int(column) == lengthColumn)
            widths[column] = lengthWidth;
        else
            weights += Weights[column];
        left -= widths[column];
    }
    left = std::max(0, left);
    // With 920 pixels left and no widths from the user, the weights add up to 18 and give 306,
    // 153, 255 and 204. With column 0 set to 200, the other 720 are shared by 12 as 180, 300 and
    // 240.
    for (std::size_t column = 0; column + 1 < widths.size(); ++column)
        if (widths[column] == 0)
            widths[column] = std::max(LeastWidth, left * Weights[column] / std::max(1, weights));

    // resizeSection() emits sectionResized at once; without the flag these widths would be stored
    // as the user's.
    m_sizing = true;
    QHeaderView *header = m_report->horizontalHeader();
    for (std::size_t column = 0; column < widths.size(); ++column)
        if (header->sectionSize(int(column)) != widths[column])
            header->resizeSection(int(column), widths[column]);
    m_sizing = false;
}
