/*
 * Repeats a label's word wrap in a separate QTextLayout.
 */
#include "labellines.h"

#include <QLabel>
#include <QTextLayout>

LabelLines::LabelLines(const QLabel &label)
{
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it is set before the range is read.
        line.setLineWidth(label.contentsRect().width());
        lines.append(label.text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    height = layout.boundingRect().height();
}
