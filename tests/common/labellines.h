#pragma once

#include <QStringList>

class QLabel;

// A word-wrapped label's text laid out as the label lays it out.
struct LabelLines
{
    explicit LabelLines(const QLabel &label);

    QStringList lines; // each trimmed
    double height = 0; // of all lines together, in pixels
};
