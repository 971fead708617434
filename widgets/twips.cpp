/*
 * Converts layout twips to whole pixels and back; points, sizes and rectangles have each of their
 * numbers rounded separately.
 */
#include "twips.h"

#include <cmath>

int TwipsToPixels(int twips)
{
    return TwipsToPixels(double(twips));
}

int TwipsToPixels(double twips)
{
    // Rounds to the nearest pixel: 22 twips give 1, 23 give 2.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QPoint TwipsToPixels(QPoint twips)
{
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y())};
}

QSize TwipsToPixels(QSize twips)
{
    return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())};
}

QRect TwipsToPixels(const QRect &twips)
{
    return {TwipsToPixels(twips.topLeft()), TwipsToPixels(twips.size())};
}
