// Draws the program's pictures as SVG files.
//
//   drawpictures OUTDIR [PREVIEWDIR]
//
// OUTDIR receives the SVG files that resources/pictures.qrc compiles in and the program icon's
// PNGs for the desktop's fixed icon sizes, rendered from the same drawings (run it with
// resources/pictures). With PREVIEWDIR it also writes every picture rendered at ratios 1, 2 and
// 4 on the window's grey, to judge them.
//
// Coordinates are the pictures' pixels. An outlined shape is given 0.5 inside its pixel edges
// and stroked 1 wide, so that at ratio 1 its outline covers exactly one row of pixels and the
// shape keeps its size; at higher ratios every edge is drawn at the screen's resolution.
// Text is stored as outlines, so the pictures look the same whatever fonts a machine has.

#include "pictures.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QTransform>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QColor Face(0xC0, 0xC0, 0xC0); // the window's grey; the button column stands on it
const QColor Teal(0x00, 0x80, 0x80);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor DarkShadow(0x40, 0x40, 0x40);

QString number(double value, int decimals = 2)
{
    QString text = QString::number(value, 'f', decimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString point(const QPointF &point, int decimals = 2)
{
    return number(point.x(), decimals) + QLatin1Char(' ') + number(point.y(), decimals);
}

// A closed polygon as path data.
QString polygon(const std::vector<QPointF> &points)
{
    QString d;
    for (std::size_t i = 0; i < points.size(); ++i)
        d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + point(points[i]);
    return d + QStringLiteral(" Z");
}

// Outlines of text take one decimal: a tenth of a pixel is finer than the glyphs' own detail.
QString pathData(const QPainterPath &path, int decimals = 2)
{
    const auto pointAt = [decimals](const QPointF &p) { return point(p, decimals); };
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!d.isEmpty())
                d += QStringLiteral("Z");
            d += QStringLiteral("M") + pointAt(e);
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L") + pointAt(e);
            break;
        case QPainterPath::CurveToElement:
            d += QStringLiteral("C") + pointAt(e) + QLatin1Char(' ') +
                 pointAt(path.elementAt(i + 1)) + QLatin1Char(' ') + pointAt(path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d.isEmpty() ? d : d + QStringLiteral("Z");
}

QFont pixelFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

using Stops = std::vector<std::pair<double, QColor>>;

// One SVG document, written element by element. Every colour passes through the tint, which
// is how the normal button look turns its glyph grey.
class Svg
{
public:
    Svg(int width, int height) : m_width(width), m_height(height) {}

    void setTint(std::function<QColor(const QColor &)> tint) { m_tint = std::move(tint); }

    QString colourText(const QColor &colour) const
    {
        return (m_tint ? m_tint(colour) : colour).name(QColor::HexRgb);
    }

    // A gradient along the line from (x1, y1) to (x2, y2); returns its fill reference.
    QString gradient(QPointF from, QPointF to, const Stops &stops)
    {
        const QString id = QStringLiteral("g%1").arg(++m_gradients);
        m_defs += QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                 "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">")
                      .arg(id, number(from.x()), number(from.y()), number(to.x()), number(to.y()));
        for (const auto &[offset, colour] : stops) {
            m_defs += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"")
                          .arg(number(offset), colourText(colour));
            if (colour.alpha() != 255)
                m_defs += QStringLiteral(" stop-opacity=\"%1\"").arg(number(colour.alphaF()));
            m_defs += QStringLiteral("/>");
        }
        m_defs += QStringLiteral("</linearGradient>\n");
        return QStringLiteral("url(#%1)").arg(id);
    }

    QString vertical(double top, double bottom, const QColor &upper, const QColor &lower)
    {
        return gradient({0, top}, {0, bottom}, {{0, upper}, {1, lower}});
    }

    void rect(double x, double y, double width, double height, const QString &fill)
    {
        m_body +=
            QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                .arg(number(x), number(y), number(width), number(height), fill);
    }
    void rect(double x, double y, double width, double height, const QColor &fill)
    {
        rect(x, y, width, height, colourText(fill));
    }

    // A filled shape; with a valid edge colour, outlined 1 wide along its path.
    void shape(const QString &d, const QString &fill, const QColor &edge = QColor(),
               bool evenOdd = false)
    {
        m_body += QStringLiteral("<path d=\"%1\" fill=\"%2\"").arg(d, fill);
        if (evenOdd)
            m_body += QStringLiteral(" fill-rule=\"evenodd\"");
        if (edge.isValid())
            m_body += QStringLiteral(" stroke=\"%1\" stroke-width=\"1\"").arg(colourText(edge));
        m_body += QStringLiteral("/>\n");
    }
    void shape(const QString &d, const QColor &fill, const QColor &edge = QColor())
    {
        shape(d, colourText(fill), edge);
    }

    // An outlined rectangle covering the pixels x..x+width-1, y..y+height-1.
    void box(int x, int y, int width, int height, const QString &fill, const QColor &edge)
    {
        shape(polygon({{x + 0.5, y + 0.5},
                       {x + width - 0.5, y + 0.5},
                       {x + width - 0.5, y + height - 0.5},
                       {x + 0.5, y + height - 0.5}}),
              fill, edge);
    }
    void box(int x, int y, int width, int height, const QColor &fill, const QColor &edge)
    {
        box(x, y, width, height, colourText(fill), edge);
    }

    void stroke(const QString &d, const QColor &colour, double width,
                const QString &style = QString())
    {
        m_body +=
            QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"%4/>\n")
                .arg(d, colourText(colour), number(width), style);
    }

    void ellipse(QPointF centre, double rx, double ry, double angle, const QColor &fill)
    {
        m_body += QStringLiteral("<ellipse transform=\"translate(%1) rotate(%2)\" rx=\"%3\" "
                                 "ry=\"%4\" fill=\"%5\"/>\n")
                      .arg(point(centre), number(angle), number(rx), number(ry), colourText(fill));
    }

    void begin(const QString &transform)
    {
        m_body += QStringLiteral("<g transform=\"%1\">\n").arg(transform);
    }
    void end() { m_body += QStringLiteral("</g>\n"); }

    QByteArray document() const
    {
        QString svg =
            QStringLiteral(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                "baseProfile=\"tiny\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
                .arg(m_width)
                .arg(m_height);
        if (!m_defs.isEmpty())
            svg += QStringLiteral("<defs>\n") + m_defs + QStringLiteral("</defs>\n");
        return (svg + m_body + QStringLiteral("</svg>\n")).toUtf8();
    }

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    std::function<QColor(const QColor &)> m_tint;
    QString m_defs;
    QString m_body;
    int m_gradients = 0;
};

// Text laid out as QPainter::drawText lays it centred in `box`, placed by `placement`.
QPainterPath textPath(const QString &text, const QFont &font, const QRectF &box,
                      const QTransform &placement = QTransform())
{
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(box.left() + (box.width() - metrics.horizontalAdvance(text)) / 2,
                 box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent(), font, text);
    return placement.map(path);
}

// Text written upwards (bottom to top), centred on `centre`, with a shadow down and right. On
// a ground that shades from light to dark no one colour reads everywhere: there `rimmed` edges
// the letters with the shadow's colour all round.
void upwardText(Svg &svg, const QPointF &centre, const QString &text, const QFont &font,
                const QColor &colour, const QColor &shadow, bool rimmed = false)
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const QRectF box(-width / 2, -metrics.height() / 2, width, metrics.height());
    QTransform placement;
    placement.translate(centre.x(), centre.y());
    placement.rotate(-90);
    const QString letters = pathData(textPath(text, font, box, placement), 1);
    svg.shape(pathData(textPath(text, font, box, QTransform().translate(-1, 1) * placement), 1),
              shadow);
    if (rimmed)
        svg.stroke(letters, shadow, 2, QStringLiteral(" stroke-linejoin=\"round\""));
    svg.shape(letters, colour);
}

// ---- Glyphs of the seven buttons, on a 41 x 25 picture ------------------------------------

const QColor FolderEdge(0x7A, 0x52, 0x00);
const QColor FolderLight(0xFF, 0xE0, 0x70);
const QColor FolderMid(0xF0, 0xC0, 0x38);
const QColor FolderDark(0xC8, 0x92, 0x18);

void glyphOpenFolder(Svg &s)
{
    // Back of the folder with its tab, a sheet standing in it, the front flap opened.
    s.shape(
        polygon({{10.5, 5.5}, {16.5, 5.5}, {16.5, 7.5}, {27.5, 7.5}, {27.5, 19.5}, {10.5, 19.5}}),
        s.vertical(5, 20, FolderMid, FolderDark), FolderEdge);
    s.box(13, 9, 13, 6, White, Shadow);
    s.shape(polygon({{15.3, 12.5}, {32.1, 12.5}, {27.7, 19.5}, {10.9, 19.5}}),
            s.vertical(12, 20, FolderLight, FolderMid), FolderEdge);
}

void glyphClosedFolder(Svg &s)
{
    s.shape(
        polygon({{11.5, 5.5}, {18.5, 5.5}, {18.5, 7.5}, {29.5, 7.5}, {29.5, 19.5}, {11.5, 19.5}}),
        s.vertical(5, 20, FolderLight, FolderMid), FolderEdge);
    s.rect(12, 8, 18, 1, FolderDark); // the top edge of the front, under the tab
    s.rect(12, 6, 6, 1, FolderLight.lighter(108));
}

void glyphDiskette(Svg &s)
{
    const QColor edge(0x10, 0x20, 0x48);
    s.shape(polygon({{12.5, 4.5}, {26.8, 4.5}, {29.5, 7.2}, {29.5, 20.5}, {12.5, 20.5}}),
            s.vertical(4, 21, QColor(0x30, 0x60, 0xB8), QColor(0x20, 0x40, 0x88)), edge);
    // Metal shutter with its window, then the label.
    s.box(16, 4, 10, 6, s.vertical(4, 10, QColor(0xF0, 0xF0, 0xF0), QColor(0xB0, 0xB0, 0xB8)),
          edge);
    s.rect(22, 5, 2, 4, edge);
    s.box(15, 12, 12, 9, White, edge);
    const QColor writing(0x90, 0x90, 0xC0);
    s.rect(17, 14, 8, 1, writing);
    s.rect(17, 16, 8, 1, writing);
    s.rect(17, 18, 6, 1, writing);
}

void glyphCross(Svg &s)
{
    // Two bars at 45 degrees crossing at (20.5, 12.5), five pixels wide on every row.
    const double cx = 20.5, cy = 12.5, l = 7.0, w = 2.0;
    s.shape(polygon({{cx - l - w, cy - l},
                     {cx - l + w, cy - l},
                     {cx, cy - w * 2},
                     {cx + l - w, cy - l},
                     {cx + l + w, cy - l},
                     {cx + w * 2, cy},
                     {cx + l + w, cy + l},
                     {cx + l - w, cy + l},
                     {cx, cy + w * 2},
                     {cx - l + w, cy + l},
                     {cx - l - w, cy + l},
                     {cx - w * 2, cy}}),
            s.vertical(5, 20, QColor(0xE0, 0x18, 0x18), QColor(0xA0, 0x00, 0x00)),
            QColor(0x60, 0x00, 0x00));
}

void glyphArrow(Svg &s, bool up)
{
    const QColor green(0x40, 0xC0, 0x40);
    const QColor greenDark(0x18, 0x88, 0x18);
    // Drawn pointing up; the down arrow is its mirror image.
    const auto y = [up](double v) { return up ? v : 25 - v; };
    s.shape(polygon({{20.5, y(3.7)},
                     {29.3, y(12.5)},
                     {23.5, y(12.5)},
                     {23.5, y(21.5)},
                     {17.5, y(21.5)},
                     {17.5, y(12.5)},
                     {11.7, y(12.5)}}),
            up ? s.vertical(3, 22, green, greenDark) : s.vertical(3, 22, greenDark, green),
            QColor(0x00, 0x48, 0x00));
}

void glyphFormWithGear(Svg &s)
{
    // The sheet with a dog-ear.
    s.shape(polygon({{10.5, 2.5}, {20.8, 2.5}, {24.5, 6.2}, {24.5, 22.5}, {10.5, 22.5}}), White,
            DarkShadow);
    s.stroke(QStringLiteral("M21.5 2.5V6.5H24.5"), DarkShadow, 1);
    // Form fields: a caption and a box on each row.
    for (int y : {6, 10, 14, 18}) {
        s.rect(12, y, 3, 1, QColor(0x30, 0x50, 0xA0));
        s.rect(16, y, y == 6 ? 4 : 7, 2, QColor(0x90, 0xA8, 0xD8));
    }
    // The gear, lower right, over the sheet: eight teeth of constant width round a hole.
    const QPointF centre(27.5, 15.5);
    const double rim = 5.1, tip = 7.3, half = 1.4, hole = 2.4;
    std::vector<QPointF> outline;
    for (int t = 0; t < 8; ++t) {
        const double a = t * M_PI / 4;
        const QPointF along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
        const double atRim = std::sqrt(rim * rim - half * half);
        outline.push_back(centre + along * atRim - across * half);
        outline.push_back(centre + along * tip - across * half);
        outline.push_back(centre + along * tip + across * half);
        outline.push_back(centre + along * atRim + across * half);
    }
    const QString holeData =
        QStringLiteral(" M%1A%2 %2 0 1 0 %3A%2 %2 0 1 0 %1Z")
            .arg(point(centre + QPointF(hole, 0)), number(hole), point(centre - QPointF(hole, 0)));
    s.shape(polygon(outline) + holeData,
            s.vertical(9, 24, QColor(0xF0, 0xA0, 0x20), QColor(0xB8, 0x68, 0x00)),
            QColor(0x58, 0x30, 0x00), true);
}

void paintGlyph(Svg &s, int button)
{
    switch (button) {
    case 0:
        glyphOpenFolder(s);
        break;
    case 1:
        glyphDiskette(s);
        break;
    case 2:
        glyphCross(s);
        break;
    case 3:
        glyphArrow(s, true);
        break;
    case 4:
        glyphArrow(s, false);
        break;
    case 5:
        glyphClosedFolder(s);
        break;
    default:
        glyphFormWithGear(s);
        break;
    }
}

enum class Look { Normal, Hover, Pressed };

// The normal look shows the glyph in greys with its contrast softened, so that it reads as
// inactive against the face. The plain mean keeps yellows darker than luminance would, so
// folders stand off the face.
QColor greyed(const QColor &colour)
{
    const int value = 16 + (colour.red() + colour.green() + colour.blue()) / 3 * 4 / 5;
    return QColor(value, value, value, colour.alpha());
}

Svg buttonPicture(int button, Look look)
{
    Svg s(41, 25);
    s.rect(0, 0, 41, 25, Face);
    if (look == Look::Normal)
        s.setTint(greyed);
    if (look == Look::Pressed)
        s.begin(QStringLiteral("translate(1 1)")); // pressed in: the glyph moves down and right
    paintGlyph(s, button);
    if (look == Look::Pressed)
        s.end();
    s.setTint(nullptr);
    if (look == Look::Hover) {
        s.rect(0, 0, 40, 1, White);
        s.rect(0, 0, 1, 24, White);
        s.rect(1, 23, 39, 1, Shadow);
        s.rect(39, 1, 1, 23, Shadow);
        s.rect(0, 24, 41, 1, DarkShadow);
        s.rect(40, 0, 1, 25, DarkShadow);
    } else if (look == Look::Pressed) {
        s.rect(0, 0, 41, 1, DarkShadow);
        s.rect(0, 0, 1, 25, DarkShadow);
        s.rect(1, 1, 39, 1, Shadow);
        s.rect(1, 1, 1, 23, Shadow);
        s.rect(1, 24, 40, 1, White);
        s.rect(40, 1, 1, 24, White);
    }
    return s;
}

// ---- List icons -----------------------------------------------------------------------------

// A page with a dog-ear over the pixels left..right, top..bottom.
void page(Svg &s, int left, int top, int right, int bottom, int ear)
{
    const double l = left + 0.5, t = top + 0.5, r = right + 0.5, b = bottom + 0.5;
    const double fold = right + 1 - ear + 0.5;
    s.shape(polygon({{l, t}, {fold - 0.2, t}, {r, t + ear - 0.3}, {r, b}, {l, b}}),
            s.vertical(top, bottom + 1, White, QColor(0xE8, 0xEC, 0xF0)), DarkShadow);
    s.shape(polygon({{fold, t}, {r, top + ear + 0.5}, {fold, top + ear + 0.5}}),
            QColor(0xC8, 0xC8, 0xC8));
    s.stroke(QStringLiteral("M%1V%2H%3").arg(point({fold, t}), number(top + ear + 0.5), number(r)),
             DarkShadow, 1);
}

Svg largeIcon()
{
    Svg s(32, 32);
    page(s, 4, 1, 27, 30, 6);
    for (int i = 0; i < 5; ++i)
        s.rect(6, 9 + 4 * i, 20, 1, QColor(0x60, 0x60, 0x60));
    // Two beamed quavers, stems up, and a crotchet with its stem down; each head sits on a line.
    const QColor ink(0x00, 0x30, 0x80);
    for (const QPointF head : {QPointF(9.5, 21.5), QPointF(15.5, 17.5), QPointF(21.5, 13.5)})
        s.ellipse(head, 2.7, 1.6, -20, ink);
    s.rect(11, 6, 1, 15, ink);
    s.rect(17, 6, 1, 11, ink);
    s.rect(11, 6, 7, 2, ink);
    s.rect(19, 14, 1, 11, ink);
    return s;
}

// A quaver: head, stem and flag.
QPainterPath quaver(QPointF head, double rx, double ry, double stemX, double stemTop, double flag)
{
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(0, 0), rx, ry);
    QPainterPath note = QTransform().translate(head.x(), head.y()).rotate(-20).map(ellipse);
    QPainterPath stem;
    stem.addRect(QRectF(stemX, stemTop, 1, head.y() - stemTop));
    QPainterPath tail;
    tail.moveTo(stemX, stemTop);
    tail.cubicTo(stemX + flag * 0.2, stemTop + flag * 0.6, stemX + flag * 1.5, stemTop + flag * 0.9,
                 stemX + flag * 1.1, stemTop + flag * 2.2);
    tail.cubicTo(stemX + flag * 1.1, stemTop + flag * 1.5, stemX + flag * 0.8, stemTop + flag * 1.2,
                 stemX + 1, stemTop + flag * 1.1);
    tail.closeSubpath();
    return note.united(stem).united(tail).simplified();
}

Svg smallIcon()
{
    Svg s(16, 16);
    page(s, 2, 0, 13, 15, 4);
    s.shape(pathData(quaver({6.6, 12.8}, 2.3, 1.6, 8, 4, 2.5)), QColor(0x00, 0x30, 0x80));
    return s;
}

// ---- Strip, About picture, banners ----------------------------------------------------------

Svg backPicture()
{
    // Exact end colours at the first and last rows, so that the strip meets the grey above and
    // the teal below seamlessly.
    Svg s(41, 250);
    s.rect(0, 0, 41, 250, s.vertical(0.5, 249.5, Face, Teal));
    upwardText(s, QPointF(20.5, 196), QStringLiteral("Tallomir"), pixelFont(17, true), White,
               QColor(0x00, 0x40, 0x40), true);
    return s;
}

void envelope(Svg &s, int left, int top, int right, int bottom)
{
    const QColor edge(0x30, 0x40, 0x60);
    s.box(left, top, right - left + 1, bottom - top + 1,
          s.vertical(top, bottom + 1, White, QColor(0xD8, 0xDC, 0xE8)), edge);
    // The flap: two diagonals from the upper corners meeting a little below the middle; the
    // folds from the lower corners, fainter.
    const double middle = (left + right + 1) / 2.0;
    const double depth = top + 0.5 + (bottom - top) * 3 / 5;
    s.stroke(
        polygon({{left + 0.5, top + 0.5}, {middle, depth}, {right + 0.5, top + 0.5}}).chopped(2),
        edge, 1);
    const QColor fold(0x98, 0xA0, 0xB8);
    s.stroke(QStringLiteral("M%1L%2").arg(point({left + 1.5, bottom - 0.5}),
                                          point({middle - 3.5, bottom - 4.5})),
             fold, 1);
    s.stroke(QStringLiteral("M%1L%2").arg(point({right - 0.5, bottom - 0.5}),
                                          point({middle + 3.5, bottom - 4.5})),
             fold, 1);
}

void house(Svg &s, int left, int top, int right, int bottom)
{
    const double middle = (left + right + 1) / 2.0;
    const int eaves = top + (right - left) / 2;
    // Walls, then the roof over them; door, window and chimney.
    s.box(left + 3, eaves, right - left - 5, bottom - eaves + 1, QColor(0xF4, 0xE8, 0xC8),
          QColor(0x60, 0x40, 0x20));
    const double l = left + 0.5, r = right + 0.5, e = eaves + 0.7;
    s.shape(polygon({{middle, top + 0.7}, {r, e}, {r, eaves + 1.5}, {l, eaves + 1.5}, {l, e}}),
            s.vertical(top, eaves + 2, QColor(0xE0, 0x40, 0x30), QColor(0xA8, 0x20, 0x10)),
            QColor(0x60, 0x08, 0x00));
    s.box(int(middle) - 2, bottom - 6, 5, 7, QColor(0x90, 0x58, 0x20), QColor(0x50, 0x28, 0x00));
    s.box(right - 8, eaves + 4, 4, 4, QColor(0x80, 0xC8, 0xF0), QColor(0x40, 0x40, 0x60));
    s.box(right - 6, top + 2, 3, 5, QColor(0xB0, 0x40, 0x30), QColor(0x60, 0x08, 0x00));
}

// A 22 x 16 folder.
void folderIcon(Svg &s, int left, int top)
{
    const double l = left + 0.5, t = top + 0.5;
    s.shape(
        polygon(
            {{l, t}, {l + 8, t}, {l + 8, t + 2}, {l + 21, t + 2}, {l + 21, t + 15}, {l, t + 15}}),
        s.vertical(top, top + 16, FolderLight, FolderMid), FolderEdge);
    s.rect(left + 1, top + 4, 20, 1, FolderDark);
}

// A 20 x 22 form sheet with a pencil.
void formIcon(Svg &s, int left, int top)
{
    page(s, left, top, left + 15, top + 21, 5);
    for (int i = 0; i < 4; ++i) {
        s.rect(left + 2, top + 6 + 4 * i, 3, 1, QColor(0x30, 0x50, 0xA0));
        s.rect(left + 6, top + 6 + 4 * i, 7, 2, QColor(0x90, 0xA8, 0xD8));
    }
    // The pencil, lying diagonally over the lower right corner, its lead at the lower end.
    const QString pencil = QStringLiteral("M%1L%2").arg(point({left + 10.2, top + 21.3}),
                                                        point({left + 19.8, top + 11.7}));
    s.stroke(pencil, QColor(0x60, 0x40, 0x00), 3.4);
    s.stroke(pencil, QColor(0xF0, 0xC0, 0x20), 1.6);
    s.rect(left + 8, top + 22, 1, 1, QColor(0x30, 0x30, 0x30));
}

Svg banner(int height, const QStringList &lines, bool withFolderIcon)
{
    Svg s(48, height);
    s.rect(0, 0, 48, height,
           s.gradient({0, 0}, {48, 0},
                      {{0, QColor(0x00, 0x80, 0x80)}, {1, QColor(0x00, 0x58, 0x58)}}));
    // Frame: light at the top and left, dark at the bottom and right.
    s.rect(0, 0, 48, 1, QColor(0x60, 0xC0, 0xC0));
    s.rect(0, 0, 1, height, QColor(0x60, 0xC0, 0xC0));
    s.rect(0, height - 1, 48, 1, QColor(0x00, 0x30, 0x30));
    s.rect(47, 0, 1, height, QColor(0x00, 0x30, 0x30));

    if (withFolderIcon)
        folderIcon(s, 13, 6);
    else
        formIcon(s, 15, 5);

    // The words run upwards in the space below the icon, one column per line.
    const int textTop = 32, textBottom = height - 6;
    int pixels = 17;
    const auto fits = [&](int size) {
        const QFontMetricsF metrics(pixelFont(size, true));
        for (const QString &line : lines)
            if (metrics.horizontalAdvance(line) > textBottom - textTop)
                return false;
        return true;
    };
    while (pixels > 8 && !fits(pixels))
        --pixels;
    const double column = 48.0 / (lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i)
        upwardText(s, QPointF(column * (i + 1) + 1, (textTop + textBottom) / 2.0), lines[i],
                   pixelFont(pixels, true), White, QColor(0x00, 0x30, 0x30));
    return s;
}

// The credits and the hint, the texts of the About picture that translations replace.
void aboutCredits(Svg &s)
{
    s.shape(pathData(textPath(QStringLiteral("the play-list builder"), pixelFont(12, false),
                              QRectF(0, 56, 268, 16)),
                     1),
            White);
    s.shape(pathData(textPath(QStringLiteral("by the Tallomir developers"), pixelFont(11, false),
                              QRectF(0, 73, 268, 15)),
                     1),
            QColor(0xF4, 0xFC, 0xFC));
    // Below the icons, a hint: the box has no close button.
    s.shape(pathData(textPath(QStringLiteral("Click elsewhere to close"), pixelFont(10, false),
                              QRectF(0, 134, 268, 14)),
                     1),
            QColor(0x40, 0x40, 0x40));
}

// The frame of the borderless box.
void aboutFrame(Svg &s)
{
    s.rect(0, 0, 268, 1, QColor(0x40, 0xA0, 0xA0));
    s.rect(0, 0, 1, 156, QColor(0x40, 0xA0, 0xA0));
    s.rect(0, 155, 268, 1, DarkShadow);
    s.rect(267, 0, 1, 156, DarkShadow);
}

// Without its credits, the program draws them in the language shown.
Svg aboutPicture(bool credits)
{
    Svg s(268, 156);
    s.rect(0, 0, 268, 156, Face);
    // The title panel.
    s.rect(0, 0, 268, 92, s.vertical(0, 92, QColor(0x00, 0x60, 0x60), Teal));
    s.rect(0, 92, 268, 1, QColor(0x00, 0x40, 0x40));
    s.rect(0, 93, 268, 1, White);

    // A staff with notes across the panel, behind the title.
    for (int i = 0; i < 5; ++i)
        s.rect(8, 14 + 6 * i, 252, 1, QColor(0x40, 0xA8, 0xA8));
    const QColor note(0x50, 0xB8, 0xB8);
    for (const QPointF head :
         {QPointF(20, 38), QPointF(34, 32), QPointF(234, 29), QPointF(248, 35)}) {
        s.ellipse(head, 4.2, 3.0, -20, note);
        s.rect(head.x() + 3, head.y() - 20, 1.3, 20, note);
    }

    const QString title = QStringLiteral("Tallomir");
    const QRectF titleBox(0, 10, 268, 44);
    s.shape(pathData(textPath(title, pixelFont(36, true), titleBox.translated(2, 2)), 1),
            QColor(0x00, 0x30, 0x30));
    s.shape(pathData(textPath(title, pixelFont(36, true), titleBox), 1), White);
    if (credits)
        aboutCredits(s);

    // The icons, inside their hot spots (x 28..53 and 216..241, y 102..127).
    envelope(s, 30, 107, 51, 123);
    house(s, 218, 104, 240, 126);
    aboutFrame(s);
    return s;
}

// ---- Marks beside the template boxes ----------------------------------------------------------

const QColor MarkInk(0x00, 0x70, 0x70);
const QColor MarkLine(0xB0, 0xB8, 0xC0);
const QColor MarkHighlight(0xC8, 0xF0, 0xF0);

// A piece of page between x 9 and 35; `topEdge` / `bottomEdge` < 0 leave it open there, fading
// out over two rows so that it reads as part of a longer page.
void pagePiece(Svg &s, int topEdge, int bottomEdge)
{
    const int top = topEdge < 0 ? 0 : topEdge;
    const int bottom = bottomEdge < 0 ? s.height() - 1 : bottomEdge;
    const double height = bottom + 1 - top;
    const auto faded = [&](const QColor &colour) {
        Stops stops;
        const auto stop = [&](double y, double alpha) {
            QColor c = colour;
            c.setAlphaF(alpha);
            stops.emplace_back((y - top) / height, c);
        };
        if (topEdge < 0) {
            stop(top + 0.5, 0.35);
            stop(top + 1.5, 0.7);
            stop(top + 2.5, 1);
        } else {
            stop(top, 1);
        }
        if (bottomEdge < 0) {
            stop(bottom - 1.5, 1);
            stop(bottom - 0.5, 0.7);
            stop(bottom + 0.5, 0.35);
        } else {
            stop(bottom + 1, 1);
        }
        return s.gradient({0, double(top)}, {0, bottom + 1.0}, stops);
    };
    s.rect(9, top, 27, height, faded(White));
    const QString edge = faded(DarkShadow);
    s.rect(9, top, 1, height, edge);
    s.rect(35, top, 1, height, edge);
    if (topEdge >= 0)
        s.rect(9, top, 27, 1, DarkShadow);
    if (bottomEdge >= 0)
        s.rect(9, bottom, 27, 1, DarkShadow);
}

void markBlock(Svg &s, int top, int rows)
{
    for (int i = 0; i < rows; ++i)
        s.rect(12, top + 2 * i, 21, 1, MarkInk);
}

Svg headerMark()
{
    Svg s(43, 20);
    pagePiece(s, 1, -1);
    s.rect(10, 3, 25, 6, MarkHighlight);
    markBlock(s, 4, 3);
    s.rect(12, 4, 15, 1, MarkInk.darker(150));
    s.rect(12, 12, 19, 1, MarkLine);
    s.rect(12, 15, 17, 1, MarkLine);
    s.rect(12, 18, 20, 1, MarkLine);
    return s;
}

Svg bodyMark()
{
    Svg s(45, 25);
    pagePiece(s, -1, -1);
    s.rect(12, 3, 19, 1, MarkLine);
    s.rect(10, 7, 25, 11, MarkHighlight);
    // Three entries of the same shape: number, name.
    for (int i = 0; i < 3; ++i) {
        s.rect(12, 8 + 4 * i, 2, 2, MarkInk.darker(150));
        s.rect(16, 8 + 4 * i, 17, 2, MarkInk);
    }
    s.rect(12, 21, 18, 1, MarkLine);
    return s;
}

Svg footerMark()
{
    Svg s(45, 29);
    pagePiece(s, -1, 27);
    s.rect(12, 3, 20, 1, MarkLine);
    s.rect(12, 6, 17, 1, MarkLine);
    s.rect(12, 9, 19, 1, MarkLine);
    s.rect(12, 12, 16, 1, MarkLine);
    s.rect(10, 17, 25, 9, MarkHighlight);
    markBlock(s, 19, 3);
    s.rect(12, 23, 11, 1, MarkInk.darker(150));
    return s;
}

// ---- Program icon -----------------------------------------------------------------------------

// A play-list page, its rows numbered, with a note in front; designed on a 256 grid. Below 32
// pixels the lines are heavier and the rows fewer, so that it still reads.
Svg programIcon(bool tiny)
{
    Svg s(256, 256);
    const double line = tiny ? 14 : 8;
    const QString join = QStringLiteral(" stroke-linejoin=\"miter\" stroke-linecap=\"square\"");
    const QString page = QStringLiteral("M36 12H166L214 60V244H36Z");
    s.shape(page, s.vertical(12, 244, White, QColor(0xDC, 0xE6, 0xEC)));
    s.shape(QStringLiteral("M166 12V60H214Z"), QColor(0xC8, 0xD0, 0xD8));
    s.stroke(page, QColor(0x40, 0x48, 0x50), line, join);
    s.stroke(QStringLiteral("M166 12V60H214"), QColor(0x40, 0x48, 0x50), line, join);

    // The rows of the list.
    const int rows = tiny ? 3 : 5;
    const double pitch = tiny ? 52 : 34;
    const double start = tiny ? 98 : 90, height = tiny ? 24 : 16;
    for (int i = 0; i < rows; ++i) {
        const double y = 62 + pitch * i + (tiny ? 10 : 0);
        s.rect(60, y, tiny ? 26 : 18, height, Teal);
        const double end = (i >= rows - 2) ? 120 : (i % 2 ? 170 : 186);
        s.rect(start, y, end - start, height, QColor(0x80, 0x90, 0xA0));
    }

    // The note: a quaver with a white rim so that it stands off the page.
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(0, 0), 38, 27);
    const QPainterPath head = QTransform().translate(168, 206).rotate(-22).map(ellipse);
    QPainterPath stem;
    stem.addRect(QRectF(193, 92, 14, 112));
    QPainterPath flag;
    flag.moveTo(193, 92);
    flag.cubicTo(205, 126, 250, 128, 236, 176);
    flag.cubicTo(232, 150, 222, 136, 200, 130);
    flag.closeSubpath();
    const QString symbol = pathData(head.united(stem).united(flag).simplified());
    s.stroke(symbol, White, tiny ? 18 : 12,
             QStringLiteral(" stroke-linejoin=\"round\" stroke-linecap=\"round\""));
    s.shape(symbol, s.vertical(92, 236, QColor(0x10, 0x60, 0xC0), QColor(0x00, 0x38, 0x80)));
    return s;
}

// The 16-pixel icon, pixel by pixel: the scaled drawing blurs at this size.
Svg smallProgramIcon()
{
    Svg s(16, 16);
    page(s, 1, 0, 12, 15, 4);
    for (const auto &[y, end] : {std::pair(4, 10), std::pair(8, 8), std::pair(12, 7)}) {
        s.rect(3, y, 2, 2, Teal);
        s.rect(6, y, end - 5, 2, QColor(0x80, 0x90, 0xA0));
    }
    const QString note = pathData(quaver({11.4, 12.7}, 2.2, 1.5, 13, 4, 1.6));
    s.stroke(note, White, 2, QStringLiteral(" stroke-linejoin=\"round\""));
    s.shape(note, QColor(0x00, 0x40, 0xA0));
    return s;
}

// ---- Output -----------------------------------------------------------------------------------

bool write(const QDir &dir, const QString &name, const QByteArray &data)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

QImage render(const QByteArray &svg, QSize size, const QColor &background = Qt::transparent)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

bool savePng(const QImage &image, const QDir &dir, const QString &name)
{
    if (!image.save(dir.filePath(name), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    return true;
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

    std::vector<std::pair<QString, Svg>> pictures;
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed};
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 7; ++k)
            pictures.emplace_back(
                QStringLiteral("button%1.svg").arg(k + 1 + 7 * l, 2, 10, QLatin1Char('0')),
                buttonPicture(k, looks[l]));
    pictures.emplace_back(QStringLiteral("largeicon.svg"), largeIcon());
    pictures.emplace_back(QStringLiteral("smallicon.svg"), smallIcon());
    pictures.emplace_back(QStringLiteral("backpic.svg"), backPicture());
    pictures.emplace_back(QStringLiteral("about.svg"), aboutPicture(true));
    pictures.emplace_back(QStringLiteral("about-blank.svg"), aboutPicture(false));
    pictures.emplace_back(
        QStringLiteral("modifyformats.svg"),
        banner(152, {QStringLiteral("Modify"), QStringLiteral("Formats")}, false));
    pictures.emplace_back(QStringLiteral("changefolder.svg"),
                          banner(112, {QStringLiteral("Change"), QStringLiteral("Folder")}, true));
    // Without their words, which the program draws in the language shown.
    pictures.emplace_back(QStringLiteral("modifyformats-blank.svg"), banner(152, {}, false));
    pictures.emplace_back(QStringLiteral("changefolder-blank.svg"), banner(112, {}, true));
    pictures.emplace_back(QStringLiteral("headermark.svg"), headerMark());
    pictures.emplace_back(QStringLiteral("bodymark.svg"), bodyMark());
    pictures.emplace_back(QStringLiteral("footermark.svg"), footerMark());
    pictures.emplace_back(QStringLiteral("tallomir.svg"), programIcon(false));
    pictures.emplace_back(QStringLiteral("tallomir-small.svg"), programIcon(true));
    pictures.emplace_back(QStringLiteral("tallomir-16.svg"), smallProgramIcon());

    bool ok = true;
    for (const auto &[name, svg] : pictures)
        ok = write(out, name, svg.document()) && ok;

    // The fixed-size icons that the desktop's icon theme also takes.
    const auto svgOf = [&pictures](const QString &name) {
        for (const auto &picture : pictures)
            if (picture.first == name)
                return picture.second.document();
        return QByteArray();
    };
    for (int size : Pictures::ProgramIconSizes) {
        ok = savePng(render(svgOf(Pictures::programIconDrawing(size)), QSize(size, size)), out,
                     QStringLiteral("tallomir-%1.png").arg(size)) &&
             ok;
    }

    if (args.size() > 2) {
        QDir preview(args[2]);
        preview.mkpath(QStringLiteral("."));
        for (const auto &[name, svg] : pictures) {
            const int factor = svg.width() <= 64 ? 8 : 2;
            for (int ratio : {1, 2, factor}) {
                QImage image =
                    render(svg.document(), QSize(svg.width(), svg.height()) * ratio, Face);
                image = image.scaled(QSize(svg.width(), svg.height()) * factor,
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
                QString base = name;
                base.chop(4);
                ok = savePng(image, preview, QStringLiteral("%1-x%2.png").arg(base).arg(ratio)) &&
                     ok;
            }
        }
        // All button pictures: one row per look, rendered at ratio 1 and at ratio 4, both shown
        // four times enlarged.
        for (int ratio : {1, 4}) {
            const int gap = 16;
            QImage sheet(7 * (41 * 4 + gap) + gap, 3 * (25 * 4 + gap) + gap, QImage::Format_ARGB32);
            sheet.fill(Face);
            QPainter painter(&sheet);
            for (int n = 0; n < 21; ++n) {
                const Svg &svg = pictures[std::size_t(n)].second;
                const QImage image = render(svg.document(), QSize(41, 25) * ratio);
                painter.drawImage(QRect((n % 7) * (41 * 4 + gap) + gap,
                                        (n / 7) * (25 * 4 + gap) + gap, 41 * 4, 25 * 4),
                                  image);
            }
            painter.end();
            ok = savePng(sheet, preview, QStringLiteral("buttons-x%1.png").arg(ratio)) && ok;
        }
    }
    return ok ? 0 : 1;
}
