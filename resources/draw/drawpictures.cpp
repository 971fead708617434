// Paints the program's pictures and writes them as PNG files.
//
//   drawpictures OUTDIR [PREVIEWDIR]
//
// OUTDIR receives the pictures that resources/pictures.qrc compiles in (run it with
// resources/pictures). With PREVIEWDIR it also writes every picture enlarged four times, and
// sheets of the button pictures, to judge them at pixel level.
//
// Small pictures are drawn without antialiasing, pixel by pixel where it matters, so that they
// stay crisp at their real size; only the program icon is drawn as a scaled vector picture.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QColor Face(0xC0, 0xC0, 0xC0); // the window's grey; the button column stands on it
const QColor Teal(0x00, 0x80, 0x80);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor DarkShadow(0x40, 0x40, 0x40);

enum class Look { Normal, Hover, Pressed };

QImage NewImage(int width, int height, const QColor &fill = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

QFont PixelFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A crisp outlined shape: `paintMask` paints the shape in any opaque colour without
// antialiasing; every shape pixel with a 4-neighbour outside the shape becomes `edge`, the rest
// takes `fill`.
void PaintShape(QImage &image, const std::function<void(QPainter &)> &paintMask, const QBrush &fill,
                const QColor &edge)
{
    QImage mask = NewImage(image.width(), image.height());
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        paintMask(painter);
    }
    QImage filled = NewImage(image.width(), image.height());
    {
        QPainter painter(&filled);
        painter.fillRect(filled.rect(), fill);
    }
    const auto inside = [&mask](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() &&
               qAlpha(mask.pixel(x, y)) > 127;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside(x, y))
                continue;
            const bool rim =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            image.setPixel(x, y, rim ? edge.rgba() : filled.pixel(x, y));
        }
    }
}

QBrush VerticalShade(int top, int bottom, const QColor &upper, const QColor &lower)
{
    QLinearGradient gradient(0, top, 0, bottom + 1);
    gradient.setColorAt(0, upper);
    gradient.setColorAt(1, lower);
    return gradient;
}

void Pixel(QImage &image, int x, int y, const QColor &colour)
{
    if (image.rect().contains(x, y))
        image.setPixel(x, y, colour.rgba());
}

void HLine(QImage &image, int x1, int x2, int y, const QColor &colour)
{
    for (int x = x1; x <= x2; ++x)
        Pixel(image, x, y, colour);
}

void VLine(QImage &image, int x, int y1, int y2, const QColor &colour)
{
    for (int y = y1; y <= y2; ++y)
        Pixel(image, x, y, colour);
}

// ---- Glyphs of the seven buttons, drawn in colour on a transparent 41 x 25 image -----------

const QColor FolderEdge(0x7A, 0x52, 0x00);
const QColor FolderLight(0xFF, 0xE0, 0x70);
const QColor FolderMid(0xF0, 0xC0, 0x38);
const QColor FolderDark(0xC8, 0x92, 0x18);

void GlyphOpenFolder(QImage &image)
{
    // Back of the folder with its tab.
    PaintShape(
        image,
        [](QPainter &p) {
            p.drawRect(10, 5, 7, 3);
            p.drawRect(10, 7, 18, 13);
        },
        VerticalShade(5, 19, FolderMid, FolderDark), FolderEdge);
    // A sheet standing in it.
    PaintShape(
        image, [](QPainter &p) { p.drawRect(13, 9, 13, 6); }, White, Shadow);
    // The front flap, opened towards the viewer.
    PaintShape(
        image,
        [](QPainter &p) {
            p.drawPolygon(QPolygonF({{15, 12}, {33, 12}, {28, 20}, {10, 20}}));
        },
        VerticalShade(12, 19, FolderLight, FolderMid), FolderEdge);
}

void GlyphClosedFolder(QImage &image)
{
    PaintShape(
        image,
        [](QPainter &p) {
            p.drawRect(11, 5, 8, 3);
            p.drawRect(11, 7, 19, 13);
        },
        VerticalShade(5, 19, FolderLight, FolderMid), FolderEdge);
    HLine(image, 12, 29, 8, FolderDark); // the top edge of the front, under the tab
    HLine(image, 12, 17, 6, FolderLight.lighter(108));
}

void GlyphDiskette(QImage &image)
{
    const QColor body(0x30, 0x60, 0xB8);
    const QColor bodyDark(0x20, 0x40, 0x88);
    const QColor edge(0x10, 0x20, 0x48);
    PaintShape(
        image,
        [](QPainter &p) {
            p.drawPolygon(QPolygonF({{12, 4}, {27, 4}, {30, 7}, {30, 21}, {12, 21}}));
        },
        VerticalShade(4, 20, body, bodyDark), edge);
    // Metal shutter with its window.
    PaintShape(
        image, [](QPainter &p) { p.drawRect(16, 4, 10, 6); },
        VerticalShade(4, 9, QColor(0xF0, 0xF0, 0xF0), QColor(0xB0, 0xB0, 0xB8)), edge);
    PaintShape(
        image, [](QPainter &p) { p.drawRect(22, 5, 2, 4); }, edge, edge);
    // Label.
    PaintShape(
        image, [](QPainter &p) { p.drawRect(15, 12, 12, 9); }, White, edge);
    HLine(image, 17, 24, 14, QColor(0x90, 0x90, 0xC0));
    HLine(image, 17, 24, 16, QColor(0x90, 0x90, 0xC0));
    HLine(image, 17, 22, 18, QColor(0x90, 0x90, 0xC0));
}

void GlyphCross(QImage &image)
{
    const QColor red(0xE0, 0x18, 0x18);
    const QColor redDark(0xA0, 0x00, 0x00);
    const QColor edge(0x60, 0x00, 0x00);
    // Two strokes, five pixels wide on every row, 45 degrees, crossing at (20.5, 12.5).
    PaintShape(
        image,
        [](QPainter &p) {
            for (int i = 0; i < 15; ++i) {
                p.drawRect(11 + i, 5 + i, 5, 1);
                p.drawRect(25 - i, 5 + i, 5, 1);
            }
        },
        VerticalShade(5, 19, red, redDark), edge);
}

void GlyphArrow(QImage &image, bool up)
{
    const QColor green(0x40, 0xC0, 0x40);
    const QColor greenDark(0x18, 0x88, 0x18);
    const QColor edge(0x00, 0x48, 0x00);
    // Head: rows widening by one pixel on each side; shaft seven pixels wide.
    const auto row = [up](int i) { return up ? 3 + i : 21 - i; };
    PaintShape(
        image,
        [&](QPainter &p) {
            for (int i = 0; i <= 9; ++i)
                p.drawRect(20 - i, row(i), 2 * i + 1, 1);
            for (int i = 10; i <= 18; ++i)
                p.drawRect(17, row(i), 7, 1);
        },
        up ? VerticalShade(3, 21, green, greenDark) : VerticalShade(3, 21, greenDark, green), edge);
}

void GlyphFormWithGear(QImage &image)
{
    // The sheet with a dog-ear.
    PaintShape(
        image,
        [](QPainter &p) {
            p.drawPolygon(QPolygonF({{10, 2}, {21, 2}, {25, 6}, {25, 23}, {10, 23}}));
        },
        White, DarkShadow);
    HLine(image, 21, 21, 3, DarkShadow);
    VLine(image, 21, 3, 5, DarkShadow);
    HLine(image, 22, 24, 6, DarkShadow);
    // Form fields: a caption and a box on each row.
    const QColor caption(0x30, 0x50, 0xA0);
    const QColor box(0x90, 0xA8, 0xD8);
    for (int y : {6, 10, 14, 18}) {
        HLine(image, 12, 14, y, caption);
        HLine(image, 16, y == 6 ? 19 : 22, y, box);
        HLine(image, 16, y == 6 ? 19 : 22, y + 1, box);
    }
    // The gear, lower right, over the sheet.
    const QColor gear(0xF0, 0xA0, 0x20);
    const QColor gearDark(0xB8, 0x68, 0x00);
    const QColor gearEdge(0x58, 0x30, 0x00);
    const QPointF centre(27.5, 15.5);
    // Decided per pixel: a ring with a hole, and eight teeth of constant width, so that
    // the teeth stay square at this size.
    PaintShape(
        image,
        [&](QPainter &p) {
            for (int y = 0; y < 25; ++y) {
                for (int x = 0; x < 41; ++x) {
                    const double dx = x + 0.5 - centre.x(), dy = y + 0.5 - centre.y();
                    const double distance = std::hypot(dx, dy);
                    if (distance < 1.9 || distance > 7.8)
                        continue;
                    bool solid = distance <= 5.6;
                    for (int t = 0; t < 8 && !solid; ++t) {
                        const double angle = t * M_PI / 4;
                        const double across = -dx * std::sin(angle) + dy * std::cos(angle);
                        const double along = dx * std::cos(angle) + dy * std::sin(angle);
                        solid = along > 0 && std::abs(across) < 1.9;
                    }
                    if (solid)
                        p.drawRect(x, y, 1, 1);
                }
            }
        },
        VerticalShade(9, 24, gear, gearDark), gearEdge);
}

void PaintGlyph(QImage &image, int button)
{
    switch (button) {
    case 0:
        GlyphOpenFolder(image);
        break;
    case 1:
        GlyphDiskette(image);
        break;
    case 2:
        GlyphCross(image);
        break;
    case 3:
        GlyphArrow(image, true);
        break;
    case 4:
        GlyphArrow(image, false);
        break;
    case 5:
        GlyphClosedFolder(image);
        break;
    default:
        GlyphFormWithGear(image);
        break;
    }
}

// The normal look shows the glyph in greys with its contrast softened, so that it reads as
// inactive against the face.
QImage Greyed(const QImage &glyph)
{
    QImage grey = glyph;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = grey.pixel(x, y);
            // The plain mean keeps yellows darker than luminance would, so folders stand off the
            // face.
            const int mean = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
            const int value = 16 + mean * 4 / 5;
            grey.setPixel(x, y, qRgba(value, value, value, qAlpha(pixel)));
        }
    }
    return grey;
}

QImage ButtonPicture(int button, Look look)
{
    QImage glyph = NewImage(41, 25);
    PaintGlyph(glyph, button);

    QImage image = NewImage(41, 25, Face);
    {
        QPainter painter(&image);
        switch (look) {
        case Look::Normal:
            painter.drawImage(0, 0, Greyed(glyph));
            break;
        case Look::Hover:
            painter.drawImage(0, 0, glyph);
            break;
        case Look::Pressed:
            painter.drawImage(1, 1, glyph); // pressed in: the glyph moves down and right
            break;
        }
    }
    const int r = 40, b = 24;
    if (look == Look::Hover) {
        HLine(image, 0, r - 1, 0, White);
        VLine(image, 0, 0, b - 1, White);
        HLine(image, 1, r - 1, b - 1, Shadow);
        VLine(image, r - 1, 1, b - 1, Shadow);
        HLine(image, 0, r, b, DarkShadow);
        VLine(image, r, 0, b, DarkShadow);
    } else if (look == Look::Pressed) {
        HLine(image, 0, r, 0, DarkShadow);
        VLine(image, 0, 0, b, DarkShadow);
        HLine(image, 1, r - 1, 1, Shadow);
        VLine(image, 1, 1, b - 1, Shadow);
        HLine(image, 1, r, b, White);
        VLine(image, r, 1, b, White);
    }
    return image;
}

// ---- List icons -----------------------------------------------------------------------------

// A page with a dog-ear, outlined; `right` and `bottom` are its last pixels.
void PaintPage(QImage &image, int left, int top, int right, int bottom, int ear)
{
    PaintShape(
        image,
        [=](QPainter &p) {
            p.drawPolygon(QPolygonF({{double(left), double(top)},
                                     {double(right + 1 - ear), double(top)},
                                     {double(right + 1), double(top + ear)},
                                     {double(right + 1), double(bottom + 1)},
                                     {double(left), double(bottom + 1)}}));
        },
        VerticalShade(top, bottom, White, QColor(0xE8, 0xEC, 0xF0)), DarkShadow);
    // The folded corner.
    const QColor fold(0xC8, 0xC8, 0xC8);
    for (int i = 1; i < ear; ++i)
        HLine(image, right + 1 - ear, right + 1 - ear + i - 1, top + i, fold);
    VLine(image, right + 1 - ear, top, top + ear, DarkShadow);
    HLine(image, right + 1 - ear, right, top + ear, DarkShadow);
}

// Pixel art: every '#' of `rows` becomes a pixel of `colour`, row 0 at `top`.
void Bitmap(QImage &image, int left, int top, const QStringList &rows, const QColor &colour)
{
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == QLatin1Char('#'))
                Pixel(image, left + x, top + y, colour);
}

QImage LargeIcon()
{
    QImage image = NewImage(32, 32);
    PaintPage(image, 4, 1, 27, 30, 6);
    const QColor staff(0x60, 0x60, 0x60);
    const QColor ink(0x00, 0x30, 0x80);
    for (int i = 0; i < 5; ++i)
        HLine(image, 6, 25, 9 + 4 * i, staff);
    // Two beamed quavers, stems up, and a crotchet with its stem down; each head sits on a line.
    const QStringList head = {QStringLiteral(".####"), QStringLiteral("#####"),
                              QStringLiteral("####.")};
    Bitmap(image, 7, 20, head, ink);
    VLine(image, 11, 6, 20, ink);
    Bitmap(image, 13, 16, head, ink);
    VLine(image, 17, 6, 16, ink);
    HLine(image, 11, 17, 6, ink);
    HLine(image, 11, 17, 7, ink);
    Bitmap(image, 19, 12, head, ink);
    VLine(image, 19, 13, 24, ink);
    return image;
}

QImage SmallIcon()
{
    QImage image = NewImage(16, 16);
    PaintPage(image, 2, 0, 13, 15, 4);
    // A quaver: head, stem and flag.
    Bitmap(image, 3, 4,
           {QStringLiteral(".....##"), QStringLiteral(".....###"), QStringLiteral(".....#.##"),
            QStringLiteral(".....#..#"), QStringLiteral(".....#..#"), QStringLiteral(".....#.#"),
            QStringLiteral(".....#"), QStringLiteral("..####"), QStringLiteral(".#####"),
            QStringLiteral(".####"), QStringLiteral("..##")},
           QColor(0x00, 0x30, 0x80));
    return image;
}

// ---- Strip, About picture, banners ----------------------------------------------------------

// Text written upwards (bottom to top), centred on `centre`.
void DrawUpwardText(QPainter &painter, const QPointF &centre, const QString &text,
                    const QFont &font, const QColor &colour, const QColor &shadow)
{
    painter.save();
    painter.setFont(font);
    painter.translate(centre);
    painter.rotate(-90);
    const QFontMetricsF metrics(font);
    const QRectF box(-metrics.horizontalAdvance(text) / 2, -metrics.height() / 2,
                     metrics.horizontalAdvance(text), metrics.height());
    if (shadow.isValid()) {
        painter.setPen(shadow);
        painter.drawText(box.translated(-1, 1), Qt::AlignCenter, text); // down-right on screen
    }
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

QImage BackPicture()
{
    QImage image = NewImage(41, 250);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), VerticalShade(0, 249, Face, Teal));
    }
    // Exact end colours, so that the strip meets the grey above and the teal below seamlessly.
    HLine(image, 0, 40, 0, Face);
    HLine(image, 0, 40, 249, Teal);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawUpwardText(painter, QPointF(20.5, 196), QStringLiteral("Tallomir"), PixelFont(17, true),
                   White, QColor(0x00, 0x40, 0x40));
    return image;
}

void PaintEnvelope(QImage &image, int left, int top, int right, int bottom)
{
    const QColor edge(0x30, 0x40, 0x60);
    PaintShape(
        image, [=](QPainter &p) { p.drawRect(left, top, right - left + 1, bottom - top + 1); },
        VerticalShade(top, bottom, White, QColor(0xD8, 0xDC, 0xE8)), edge);
    // The flap: two diagonals from the upper corners, meeting a little below the middle.
    const int half = (right - left) / 2;
    const int depth = (bottom - top) * 3 / 5;
    for (int i = 0; i <= half; ++i) {
        const int y = top + (i * depth + half / 2) / half;
        Pixel(image, left + i, y, edge);
        Pixel(image, right - i, y, edge);
    }
    // The folds from the lower corners, fainter.
    const QColor fold(0x98, 0xA0, 0xB8);
    for (int i = 1; i < half - 2; ++i) {
        const int y = bottom - (i * (bottom - top - depth - 1) + half / 2) / (half - 2);
        Pixel(image, left + i, y, fold);
        Pixel(image, right - i, y, fold);
    }
}

void PaintHouse(QImage &image, int left, int top, int right, int bottom)
{
    const int middle = (left + right) / 2;
    const int eaves = top + (right - left) / 2;
    // Walls, then the roof over them.
    PaintShape(
        image,
        [=](QPainter &p) { p.drawRect(left + 3, eaves, right - left - 5, bottom - eaves + 1); },
        QColor(0xF4, 0xE8, 0xC8), QColor(0x60, 0x40, 0x20));
    PaintShape(
        image,
        [=](QPainter &p) {
            for (int i = 0; middle - i >= left; ++i)
                p.drawRect(middle - i, top + i, 2 * i + 1, 1);
            p.drawRect(left, eaves, right - left + 1, 2);
        },
        VerticalShade(top, eaves + 1, QColor(0xE0, 0x40, 0x30), QColor(0xA8, 0x20, 0x10)),
        QColor(0x60, 0x08, 0x00));
    // Door and window.
    PaintShape(
        image, [=](QPainter &p) { p.drawRect(middle - 2, bottom - 6, 5, 7); },
        QColor(0x90, 0x58, 0x20), QColor(0x50, 0x28, 0x00));
    PaintShape(
        image, [=](QPainter &p) { p.drawRect(right - 8, eaves + 4, 4, 4); },
        QColor(0x80, 0xC8, 0xF0), QColor(0x40, 0x40, 0x60));
    // Chimney.
    PaintShape(
        image, [=](QPainter &p) { p.drawRect(right - 6, top + 2, 3, 5); }, QColor(0xB0, 0x40, 0x30),
        QColor(0x60, 0x08, 0x00));
}

void PaintFolderIcon(QImage &image, int left, int top)
{
    // 22 x 16
    PaintShape(
        image,
        [=](QPainter &p) {
            p.drawRect(left, top, 9, 4);
            p.drawRect(left, top + 2, 22, 14);
        },
        VerticalShade(top, top + 15, FolderLight, FolderMid), FolderEdge);
    HLine(image, left + 1, left + 20, top + 4, FolderDark);
}

// A form sheet with a pencil, 20 x 22.
void PaintFormIcon(QImage &image, int left, int top)
{
    PaintPage(image, left, top, left + 15, top + 21, 5);
    for (int i = 0; i < 4; ++i) {
        HLine(image, left + 2, left + 4, top + 6 + 4 * i, QColor(0x30, 0x50, 0xA0));
        HLine(image, left + 6, left + 12, top + 6 + 4 * i, QColor(0x90, 0xA8, 0xD8));
        HLine(image, left + 6, left + 12, top + 7 + 4 * i, QColor(0x90, 0xA8, 0xD8));
    }
    // The pencil, lying diagonally over the lower right corner.
    const QColor pencil(0xF0, 0xC0, 0x20), pencilEdge(0x60, 0x40, 0x00);
    PaintShape(
        image,
        [=](QPainter &p) {
            for (int i = 0; i < 10; ++i)
                p.drawRect(left + 9 + i, top + 21 - i, 3, 1);
        },
        pencil, pencilEdge);
    Pixel(image, left + 8, top + 22, QColor(0x30, 0x30, 0x30));
}

QImage Banner(int height, const QStringList &lines, bool folderIcon)
{
    QImage image = NewImage(48, height);
    {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 48, 0);
        gradient.setColorAt(0, QColor(0x00, 0x90, 0x90));
        gradient.setColorAt(1, QColor(0x00, 0x60, 0x60));
        painter.fillRect(image.rect(), gradient);
    }
    // Frame: light at the top and left, dark at the bottom and right.
    HLine(image, 0, 47, 0, QColor(0x60, 0xC0, 0xC0));
    VLine(image, 0, 0, height - 1, QColor(0x60, 0xC0, 0xC0));
    HLine(image, 0, 47, height - 1, QColor(0x00, 0x30, 0x30));
    VLine(image, 47, 0, height - 1, QColor(0x00, 0x30, 0x30));

    if (folderIcon)
        PaintFolderIcon(image, 13, 6);
    else
        PaintFormIcon(image, 15, 5);

    // The words run upwards in the space below the icon, one column per line.
    const int textTop = 32, textBottom = height - 6;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    int pixels = 17;
    const auto fits = [&](int size) {
        const QFontMetrics metrics(PixelFont(size, true));
        for (const QString &line : lines)
            if (metrics.horizontalAdvance(line) > textBottom - textTop)
                return false;
        return true;
    };
    while (pixels > 8 && !fits(pixels))
        --pixels;
    const QFont font = PixelFont(pixels, true);
    const double column = 48.0 / (lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i)
        DrawUpwardText(painter, QPointF(column * (i + 1) + 1, (textTop + textBottom) / 2.0),
                       lines[i], font, White, QColor(0x00, 0x30, 0x30));
    return image;
}

QImage AboutPicture()
{
    QImage image = NewImage(268, 156, Face);
    {
        QPainter painter(&image);
        // The title panel.
        QLinearGradient gradient(0, 0, 0, 92);
        gradient.setColorAt(0, QColor(0x00, 0x60, 0x60));
        gradient.setColorAt(1, Teal);
        painter.fillRect(QRect(0, 0, 268, 92), gradient);
    }
    HLine(image, 0, 267, 92, QColor(0x00, 0x40, 0x40));
    HLine(image, 0, 267, 93, White);

    // A staff with notes across the panel, behind the title.
    const QColor staff(0x40, 0xA8, 0xA8);
    for (int i = 0; i < 5; ++i)
        HLine(image, 8, 259, 14 + 6 * i, staff);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x50, 0xB8, 0xB8));
        const auto note = [&painter](double x, double y) {
            painter.save();
            painter.translate(x, y);
            painter.rotate(-20);
            painter.drawEllipse(QPointF(0, 0), 4.2, 3.0);
            painter.restore();
            painter.fillRect(QRectF(x + 3, y - 20, 1.3, 20), painter.brush());
        };
        note(20, 38);
        note(34, 32);
        note(234, 29);
        note(248, 35);

        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont title = PixelFont(36, true);
        const QRect titleBox(0, 10, 268, 44);
        painter.setFont(title);
        painter.setPen(QColor(0x00, 0x30, 0x30));
        painter.drawText(titleBox.translated(2, 2), Qt::AlignCenter, QStringLiteral("Tallomir"));
        painter.setPen(White);
        painter.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Tallomir"));

        painter.setFont(PixelFont(12, false));
        painter.setPen(QColor(0xE0, 0xF4, 0xF4));
        painter.drawText(QRect(0, 56, 268, 16), Qt::AlignCenter,
                         QStringLiteral("the play-list builder"));
        painter.setFont(PixelFont(11, false));
        painter.setPen(QColor(0xC8, 0xE8, 0xE8));
        painter.drawText(QRect(0, 73, 268, 15), Qt::AlignCenter,
                         QStringLiteral("by the Tallomir developers"));

        // Below the icons, a hint: the box has no close button.
        painter.setFont(PixelFont(10, false));
        painter.setPen(QColor(0x50, 0x50, 0x50));
        painter.drawText(QRect(0, 134, 268, 14), Qt::AlignCenter,
                         QStringLiteral("Click elsewhere to close"));
    }
    // The icons, inside their hot spots (x 28..53 and 216..241, y 102..127).
    PaintEnvelope(image, 30, 107, 51, 123);
    PaintHouse(image, 218, 104, 240, 126);

    // The frame of the borderless box.
    HLine(image, 0, 267, 0, QColor(0x40, 0xA0, 0xA0));
    VLine(image, 0, 0, 155, QColor(0x40, 0xA0, 0xA0));
    HLine(image, 0, 267, 155, DarkShadow);
    VLine(image, 267, 0, 155, DarkShadow);
    return image;
}

// ---- Marks beside the template boxes ----------------------------------------------------------

const QColor MarkInk(0x00, 0x70, 0x70);
const QColor MarkLine(0xB0, 0xB8, 0xC0);

// A piece of page between x 9 and 35; `topEdge` / `bottomEdge` < 0 leave it open there.
void PaintPagePiece(QImage &image, int topEdge, int bottomEdge)
{
    const int left = 9, right = 35;
    const int top = topEdge < 0 ? 0 : topEdge;
    const int bottom = bottomEdge < 0 ? image.height() - 1 : bottomEdge;
    for (int y = top; y <= bottom; ++y)
        HLine(image, left, right, y, White);
    VLine(image, left, top, bottom, DarkShadow);
    VLine(image, right, top, bottom, DarkShadow);
    if (topEdge >= 0)
        HLine(image, left, right, top, DarkShadow);
    if (bottomEdge >= 0)
        HLine(image, left, right, bottom, DarkShadow);
    // Fade the open ends, so the piece reads as part of a longer page.
    const auto fade = [&](int y, double alpha) {
        for (int x = left; x <= right; ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            image.setPixel(x, y, qRgba(c.red(), c.green(), c.blue(), int(255 * alpha)));
        }
    };
    if (topEdge < 0) {
        fade(0, 0.35);
        fade(1, 0.7);
    }
    if (bottomEdge < 0) {
        fade(image.height() - 1, 0.35);
        fade(image.height() - 2, 0.7);
    }
}

void MarkBlock(QImage &image, int top, int rows)
{
    for (int i = 0; i < rows; ++i) {
        HLine(image, 12, 32, top + 2 * i, MarkInk);
    }
}

QImage HeaderMark()
{
    QImage image = NewImage(43, 20);
    PaintPagePiece(image, 1, -1);
    for (int y = 3; y <= 8; ++y)
        HLine(image, 10, 34, y, QColor(0xC8, 0xF0, 0xF0));
    MarkBlock(image, 4, 3);
    HLine(image, 12, 26, 4, MarkInk.darker(150));
    HLine(image, 12, 30, 12, MarkLine);
    HLine(image, 12, 28, 15, MarkLine);
    HLine(image, 12, 31, 18, MarkLine);
    return image;
}

QImage BodyMark()
{
    QImage image = NewImage(45, 25);
    PaintPagePiece(image, -1, -1);
    HLine(image, 12, 30, 3, MarkLine);
    for (int y = 7; y <= 17; ++y)
        HLine(image, 10, 34, y, QColor(0xC8, 0xF0, 0xF0));
    // Three entries of the same shape: number, name.
    for (int i = 0; i < 3; ++i) {
        const int y = 8 + 4 * i;
        HLine(image, 12, 13, y, MarkInk.darker(150));
        HLine(image, 12, 13, y + 1, MarkInk.darker(150));
        HLine(image, 16, 32, y, MarkInk);
        HLine(image, 16, 32, y + 1, MarkInk);
    }
    HLine(image, 12, 29, 21, MarkLine);
    return image;
}

QImage FooterMark()
{
    QImage image = NewImage(45, 29);
    PaintPagePiece(image, -1, 27);
    HLine(image, 12, 31, 3, MarkLine);
    HLine(image, 12, 28, 6, MarkLine);
    HLine(image, 12, 30, 9, MarkLine);
    HLine(image, 12, 27, 12, MarkLine);
    for (int y = 17; y <= 25; ++y)
        HLine(image, 10, 34, y, QColor(0xC8, 0xF0, 0xF0));
    MarkBlock(image, 19, 3);
    HLine(image, 12, 22, 23, MarkInk.darker(150));
    return image;
}

// ---- Program icon -----------------------------------------------------------------------------

// A play-list page, its rows numbered, with a note in front; designed on a 256 grid.
// The 16-pixel icon, pixel by pixel: a scaled drawing blurs at this size.
QImage SmallProgramIcon()
{
    QImage image = NewImage(16, 16);
    PaintPage(image, 1, 0, 12, 15, 4);
    for (const auto &[y, end] : {std::pair(4, 10), std::pair(8, 8), std::pair(12, 7)}) {
        for (int row = y; row <= y + 1; ++row) {
            HLine(image, 3, 4, row, Teal);
            HLine(image, 6, end, row, QColor(0x80, 0x90, 0xA0));
        }
    }
    const QStringList note = {
        QStringLiteral("....##."), QStringLiteral("....###"), QStringLiteral("....#.#"),
        QStringLiteral("....#.#"), QStringLiteral("....#.."), QStringLiteral("....#.."),
        QStringLiteral("....#.."), QStringLiteral(".####.."), QStringLiteral("#####.."),
        QStringLiteral("####..."), QStringLiteral(".##....")};
    // A white rim first, so the note stands off the page.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            Bitmap(image, 9 + dx, 4 + dy, note, White);
    Bitmap(image, 9, 4, note, QColor(0x00, 0x40, 0xA0));
    return image;
}

QImage ProgramIcon(int size)
{
    if (size <= 16)
        return SmallProgramIcon();
    QImage image = NewImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);
    const bool tiny = size < 32;
    const double line = tiny ? 14 : 8;

    QPainterPath page;
    page.moveTo(36, 12);
    page.lineTo(166, 12);
    page.lineTo(214, 60);
    page.lineTo(214, 244);
    page.lineTo(36, 244);
    page.closeSubpath();
    QLinearGradient paper(0, 12, 0, 244);
    paper.setColorAt(0, White);
    paper.setColorAt(1, QColor(0xDC, 0xE6, 0xEC));
    painter.setPen(
        QPen(QColor(0x40, 0x48, 0x50), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(paper);
    painter.drawPath(page);
    QPainterPath ear;
    ear.moveTo(166, 12);
    ear.lineTo(166, 60);
    ear.lineTo(214, 60);
    ear.closeSubpath();
    painter.setBrush(QColor(0xC8, 0xD0, 0xD8));
    painter.drawPath(ear);

    // The rows of the list.
    painter.setPen(Qt::NoPen);
    const int rows = tiny ? 3 : 5;
    const double pitch = tiny ? 52 : 34;
    for (int i = 0; i < rows; ++i) {
        const double y = 62 + pitch * i + (tiny ? 10 : 0);
        painter.setBrush(Teal);
        painter.drawRect(QRectF(60, y, tiny ? 26 : 18, tiny ? 24 : 16));
        painter.setBrush(QColor(0x80, 0x90, 0xA0));
        const double end = (i >= rows - 2) ? 120 : (i % 2 ? 170 : 186);
        painter.drawRect(QRectF(tiny ? 98 : 90, y, end - (tiny ? 98 : 90), tiny ? 24 : 16));
    }

    // The note: a quaver with a white rim so that it stands off the page.
    QPainterPath note;
    note.addEllipse(QPointF(0, 0), 38, 27);
    QTransform turn;
    turn.translate(168, 206);
    turn.rotate(-22);
    QPainterPath head = turn.map(note);
    QPainterPath stem;
    stem.addRect(QRectF(193, 92, 14, 112));
    QPainterPath flag;
    flag.moveTo(193, 92);
    flag.cubicTo(205, 126, 250, 128, 236, 176);
    flag.cubicTo(232, 150, 222, 136, 200, 130);
    flag.closeSubpath();
    const QPainterPath symbol = head.united(stem).united(flag);
    painter.setPen(QPen(White, tiny ? 18 : 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(symbol);
    QLinearGradient ink(0, 92, 0, 236);
    ink.setColorAt(0, QColor(0x10, 0x60, 0xC0));
    ink.setColorAt(1, QColor(0x00, 0x38, 0x80));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(symbol);
    return image;
}

// ---- Output -----------------------------------------------------------------------------------

bool Save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage Enlarged(const QImage &image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Pictures side by side on the window's grey, enlarged.
QImage Sheet(const std::vector<QImage> &images, int factor)
{
    const int gap = 8;
    int width = gap, height = 0;
    for (const QImage &image : images) {
        width += image.width() * factor + gap;
        height = std::max(height, image.height() * factor);
    }
    QImage sheet = NewImage(width, height + 2 * gap, Face);
    QPainter painter(&sheet);
    int x = gap;
    for (const QImage &image : images) {
        painter.drawImage(x, gap, Enlarged(image, factor));
        x += image.width() * factor + gap;
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: drawpictures OUTDIR [PREVIEWDIR]\n");
        return 2;
    }
    QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
        return 1;
    }

    std::vector<std::pair<QString, QImage>> pictures;
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 7; ++k)
            pictures.emplace_back(
                QStringLiteral("button%1.png").arg(k + 1 + 7 * l, 2, 10, QLatin1Char('0')),
                ButtonPicture(k, looks[l]));
    pictures.emplace_back(QStringLiteral("largeicon.png"), LargeIcon());
    pictures.emplace_back(QStringLiteral("smallicon.png"), SmallIcon());
    pictures.emplace_back(QStringLiteral("backpic.png"), BackPicture());
    pictures.emplace_back(QStringLiteral("about.png"), AboutPicture());
    pictures.emplace_back(
        QStringLiteral("modifyformats.png"),
        Banner(152, {QStringLiteral("Modify"), QStringLiteral("Formats")}, false));
    pictures.emplace_back(QStringLiteral("changefolder.png"),
                          Banner(112, {QStringLiteral("Change"), QStringLiteral("Folder")}, true));
    pictures.emplace_back(QStringLiteral("headermark.png"), HeaderMark());
    pictures.emplace_back(QStringLiteral("bodymark.png"), BodyMark());
    pictures.emplace_back(QStringLiteral("footermark.png"), FooterMark());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        pictures.emplace_back(QStringLiteral("tallomir-%1.png").arg(size), ProgramIcon(size));

    bool ok = true;
    for (const auto &[name, image] : pictures)
        ok = Save(image, out, name) && ok;

    if (args.size() > 2) {
        QDir preview(args[2]);
        preview.mkpath(QStringLiteral("."));
        for (const auto &[name, image] : pictures)
            if (image.width() <= 64)
                ok = Save(Enlarged(image, image.width() <= 16   ? 16
                                          : image.width() <= 32 ? 10
                                                                : 6),
                          preview, name) &&
                     ok;
            else
                ok = Save(Enlarged(image, 2), preview, name) && ok;
        const auto find = [&pictures](const QString &name) {
            for (const auto &picture : pictures)
                if (picture.first == name)
                    return picture.second;
            return QImage();
        };
        ok = Save(Sheet({find(QStringLiteral("backpic.png")),
                         find(QStringLiteral("modifyformats.png")),
                         find(QStringLiteral("changefolder.png"))},
                        3),
                  preview, QStringLiteral("strips.png")) &&
             ok;
        ok = Save(Sheet(
                      {find(QStringLiteral("headermark.png")), find(QStringLiteral("bodymark.png")),
                       find(QStringLiteral("footermark.png")),
                       find(QStringLiteral("largeicon.png")), find(QStringLiteral("smallicon.png")),
                       find(QStringLiteral("tallomir-16.png")),
                       find(QStringLiteral("tallomir-24.png")),
                       find(QStringLiteral("tallomir-32.png"))},
                      6),
                  preview, QStringLiteral("small.png")) &&
             ok;
        ok = Save(Sheet({find(QStringLiteral("tallomir-48.png")),
                         find(QStringLiteral("tallomir-64.png")),
                         find(QStringLiteral("tallomir-128.png")),
                         find(QStringLiteral("tallomir-256.png"))},
                        1),
                  preview, QStringLiteral("icons.png")) &&
             ok;
        // The button column as the window shows it: buttons every 32 pixels on the grey, the
        // strip from the seventh button down, teal below.
        {
            QImage column = NewImage(41, 480, Face);
            QPainter painter(&column);
            painter.fillRect(QRect(0, 440, 41, 40), Teal);
            painter.drawImage(0, 192, find(QStringLiteral("backpic.png")));
            for (int k = 0; k < 7; ++k)
                painter.drawImage(0, 32 * k, pictures[std::size_t(k + (k == 2 ? 7 : 0))].second);
            painter.end();
            ok = Save(Sheet({column}, 2), preview, QStringLiteral("column.png")) && ok;
        }
        // All button pictures on the window's grey: one row per look, 4x and 1x.
        for (int factor : {1, 4}) {
            const int gap = 4 * factor;
            QImage sheet =
                NewImage(7 * (41 * factor + gap) + gap, 3 * (25 * factor + gap) + gap, Face);
            QPainter painter(&sheet);
            for (int n = 0; n < 21; ++n)
                painter.drawImage((n % 7) * (41 * factor + gap) + gap,
                                  (n / 7) * (25 * factor + gap) + gap,
                                  Enlarged(pictures[std::size_t(n)].second, factor));
            painter.end();
            ok = Save(sheet, preview, QStringLiteral("buttons-x%1.png").arg(factor)) && ok;
        }
    }
    return ok ? 0 : 1;
}
