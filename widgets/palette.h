#pragma once

#include <QColor>
#include <QPalette>
#include <QSize>

class QWidget;

// Colours in the toolkit's notation: &H00BBGGRR& for a fixed colour, &H800000nn& for a system
// colour (only &H80000005&, the window background, is used: the palette's Base).
namespace Colour {
inline constexpr quint32 FormGrey = 0x00C0C0C0;
inline constexpr quint32 LightGrey = 0x00E0E0E0;
inline constexpr quint32 LightBlue = 0x00FFC0C0;
inline constexpr quint32 Teal = 0x00808000;
inline constexpr quint32 DarkRed = 0x00000080;
inline constexpr quint32 WindowBackground = 0x80000005;
} // namespace Colour

QColor ColourFromCode(quint32 code);

// Fills the widget's background (or the given role) with the colour of code.
void SetBackground(QWidget *widget, quint32 code, QPalette::ColorRole role = QPalette::Window);
// Sets the colour of one role without filling the background.
void SetColour(QWidget *widget, QPalette::ColorRole role, quint32 code);

// Moves a window of the given outer size in twips to the middle of its parent's screen (the
// primary screen when it has no parent).
void CentreOnScreen(QWidget *window, QSize twips);
