#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Places and sizes of the layout are in twips; the screen works in logical pixels.
inline constexpr int TwipsPerPixel = 15;

int TwipsToPixels(int twips);
int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);
QPoint TwipsToPixels(QPoint twips);
QSize TwipsToPixels(QSize twips);
QRect TwipsToPixels(const QRect &twips);
