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

QColor colourFromCode(quint32 code);

// Text with less contrast than this against its ground is hard to read.
inline constexpr double ReadableContrast = 4.5;

// The contrast of two colours, from 1 (the same) to 21 (black and white): the ratio of their
// relative luminances, each raised by 0.05.
double contrastRatio(const QColor &a, const QColor &b);
// A text colour that reads on ground: preferred where it does, else black or white.
QColor readableOn(const QColor &ground, const QColor &preferred);

// Fills the widget's background (or the given role) with the colour of code, and gives the text
// drawn on it a colour that reads there: on a fixed colour the palette's text colour if it
// reads, else black or white; on the system colour the palette's own text colour.
void setBackground(QWidget *widget, quint32 code, QPalette::ColorRole role = QPalette::Window);
// Gives the widget's text a colour that reads on the colour of code, filling nothing: for a
// widget that shows through to a ground of that colour.
void setTextFor(QWidget *widget, quint32 groundCode,
                QPalette::ColorRole textRole = QPalette::WindowText);
// Sets the colour of one role without filling the background.
void setColour(QWidget *widget, QPalette::ColorRole role, quint32 code);

// Moves a window of the given outer size in twips to the middle of its parent's screen (the
// primary screen when it has no parent).
void centreOnScreen(QWidget *window, QSize twips);
// Moves the window, and shrinks it where it is larger, so that its frame lies on the available
// area of the screen under its middle (the primary screen when there is none); its minimum size
// still wins over a smaller screen.
void keepOnScreen(QWidget *window);
