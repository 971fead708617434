#pragma once

#include <QString>

// Where a load or save takes its format and its bytes when the path alone does not say: a
// format chosen by name, and an open descriptor (standard input or output) in place of the
// file. The path then only names the play list in messages.
struct PlayListChannel
{
    QString formatName;  // a stored format's name; empty: the path's extension selects one
    int descriptor = -1; // -1: the file at the path
};
