#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

// Places and sizes of the layout are in twips; the screen works in logical pixels.
inline constexpr int TwipsPerPixel = 15;

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
QPoint TwipsToPixels(QPoint twips);
QSize TwipsToPixels(QSize twips);
QRect TwipsToPixels(const QRect &twips);

// A colour in the toolkit's notation: &H00BBGGRR& for a fixed colour, &H800000nn& for a system
// colour (only &H80000005&, the window background, is used: the palette's Base).
QColor ColourFromCode(quint32 code);
