#include "twips.h"

#include <cmath>

int twipsToPixels(int twips)
{
    return twipsToPixels(double(twips));
}

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QPoint twipsToPixels(QPoint twips)
{
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y())};
}

QSize twipsToPixels(QSize twips)
{
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

QRect twipsToPixels(const QRect &twips)
{
    return {twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())};
}
