#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Places and sizes of the layout are in twips; the screen works in logical pixels.
inline constexpr int TwipsPerPixel = 15;

int twipsToPixels(int twips);
int twipsToPixels(double twips);
int pixelsToTwips(int pixels);
QPoint twipsToPixels(QPoint twips);
QSize twipsToPixels(QSize twips);
QRect twipsToPixels(const QRect &twips);
