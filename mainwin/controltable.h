#pragma once

#include "palette.h"
#include "twips.h"

#include <QtGlobal>

// The main window's controls as they are created. Places and sizes in twips; a size of 0
// means sized to the control's contents.
enum class Control {
    MainWin, // its client area
    FileView,
    PlayListView,
    TButton, // TButton(0); the others below it, ButtonTopStep apart
    BackPic,
    FileType,
    Label1,
    Label2,
    PlayListLabel,
    TopShape,
    Backshape,
    StatusHolder,
};

struct ControlRow
{
    Control control;
    int left;
    int top;
    int width;
    int height;
    quint32 colour; // back colour
};

// No back colour of the program's: the toolkit's own, or (image buttons) what lies behind the
// hover margin round the picture.
inline constexpr quint32 OwnColour = 0xFFFFFFFF;

inline constexpr ControlRow ControlTable[] = {
    {Control::MainWin, 1575, 1350, 8085, 6900, Colour::FormGrey},
    {Control::FileView, 0, 240, 3720, 6390, OwnColour},
    {Control::PlayListView, 4365, 240, 3720, 6390, OwnColour},
    {Control::TButton, 3735, 0, 615, 375, OwnColour},
    {Control::BackPic, 3735, 2880, 615, 3750, Colour::WindowBackground},
    {Control::FileType, 840, 0, 495, 225, Colour::LightBlue},
    {Control::Label1, 120, 0, 0, 0, Colour::FormGrey},
    {Control::Label2, 1440, 0, 0, 0, Colour::FormGrey},
    {Control::PlayListLabel, 4560, 0, 0, 0, Colour::FormGrey},
    {Control::TopShape, 3720, 0, 975, 255, Colour::FormGrey},
    {Control::Backshape, 3735, 6600, 630, 10000, Colour::Teal},
    {Control::StatusHolder, 0, 6645, 8085, 255, Colour::FormGrey},
};

constexpr const ControlRow &controlRow(Control control)
{
    for (const ControlRow &row : ControlTable)
        if (row.control == control)
            return row;
    return ControlTable[0];
}

// A control's place and size, in pixels.
inline QRect rowGeometry(Control control)
{
    const ControlRow &row = controlRow(control);
    return twipsToPixels(QRect(row.left, row.top, row.width, row.height));
}

inline constexpr int ButtonTopStep = 480;

// The layout's constants, in twips.
namespace Layout {
// Taken out of the client width for the two lists: the button column and a gap each side.
inline constexpr int ColumnWidth = 645;
inline constexpr int ColumnGap = 15;
// Taken out of the play list's width before its two columns share the rest.
inline constexpr int ColumnsMargin = 650;
// PlayListLabel's left from BackPic's.
inline constexpr int LabelOffset = 855;
// The lists end this far above the client area's bottom.
inline constexpr int ListsBottomMargin = 450;
// Up to this client width only the heights follow the window.
inline constexpr int NarrowWidth = 700;
inline constexpr int MinimumOuterHeight = 3630;
// The filter box counts as under the pointer in this area of its own, a little below its edge.
inline constexpr int FileTypeHoverWidth = 495;
inline constexpr int FileTypeHoverHeight = 255;
} // namespace Layout
