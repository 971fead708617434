#pragma once

// A run of rows: its first row and how many rows it holds.
struct RowRun
{
    int first = 0;
    int count = 0;

    friend bool operator==(const RowRun &a, const RowRun &b)
    {
        return a.first == b.first && a.count == b.count;
    }
    friend bool operator!=(const RowRun &a, const RowRun &b) { return !(a == b); }
};
