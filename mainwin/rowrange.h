#pragma once

// Rows from first to last, both included.
struct RowRange
{
    int first = 0;
    int last = 0;

    friend bool operator==(const RowRange &a, const RowRange &b)
    {
        return a.first == b.first && a.last == b.last;
    }
    friend bool operator!=(const RowRange &a, const RowRange &b) { return !(a == b); }
};
