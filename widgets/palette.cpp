/*
 * Turns numeric colour codes into palette entries and places windows on the screen. The functions
 * that set a widget's colours work on a copy of its palette and hand it back, so its other roles
 * stay as they were. Text colours are chosen by contrast, starting from the application's palette
 * rather than the widget's, so an earlier call's choice doesn't carry over into the next.
 */
#include "palette.h"

#include "twips.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor &colour)
{
    // Undoes the sRGB gamma curve, since the weights below apply to linear light.
    const auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// The role of the text that the toolkit draws on a ground of this role.
QPalette::ColorRole textRoleOn(QPalette::ColorRole ground)
{
    switch (ground) {
    case QPalette::Base:
    case QPalette::AlternateBase:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    case QPalette::ToolTipBase:
        return QPalette::ToolTipText;
    case QPalette::Highlight:
        return QPalette::HighlightedText;
    default:
        return QPalette::WindowText;
    }
}

// On the system colour the palette's own pair stays together; on a fixed colour the palette's
// text might be of the same lightness, as a dark theme's light text is on the light greys.
QColor textColourOn(quint32 groundCode, QPalette::ColorRole textRole)
{
    const QColor own = QApplication::palette().color(textRole);
    // The top bit marks a system colour, which colourFromCode answers with Base whatever the low
    // bits are.
    if (groundCode & 0x80000000u)
        return own;
    return readableOn(colourFromCode(groundCode), own);
}

} // namespace

QColor colourFromCode(quint32 code)
{
    if (code & 0x80000000u)
        return QApplication::palette().color(QPalette::Base);
    // Red is in the lowest byte: 0x00FFC0C0 gives red 192, green 192, blue 255.
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &ground, const QColor &preferred)
{
    if (contrastRatio(ground, preferred) >= ReadableContrast)
        return preferred;
    const QColor black(Qt::black), white(Qt::white);
    // The ratios to black and to white multiply to 21, so the larger is at least 4.58 and passes
    // ReadableContrast on any ground.
    return contrastRatio(ground, black) >= contrastRatio(ground, white) ? black : white;
}

void setBackground(QWidget *widget, quint32 code, QPalette::ColorRole role)
{
    const QPalette::ColorRole textRole = textRoleOn(role);
    QPalette palette = widget->palette();
    palette.setColor(role, colourFromCode(code));
    palette.setColor(textRole, textColourOn(code, textRole));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextFor(QWidget *widget, quint32 groundCode, QPalette::ColorRole textRole)
{
    QPalette palette = widget->palette();
    palette.setColor(textRole, textColourOn(groundCode, textRole));
    widget->setPalette(palette);
}

void setColour(QWidget *widget, QPalette::ColorRole role, quint32 code)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colourFromCode(code));
    widget->setPalette(palette);
}

void centreOnScreen(QWidget *window, QSize twips)
{
    const QWidget *parent = window->parentWidget();
    const QRect area = (parent ? parent->screen() : QApplication::primaryScreen())->geometry();
    const int left = (pixelsToTwips(area.width()) - twips.width()) / 2;
    const int top = (pixelsToTwips(area.height()) - twips.height()) / 2;
    // The screen's origin is already in pixels, so it is added after the conversion.
    window->move(area.topLeft() + twipsToPixels(QPoint(left, top)));
}

void keepOnScreen(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // What the frame adds around the client area: resize() takes the size without it, while move()
    // places the frame.
    const QSize margins = frame.size() - window->size();
    // The minimum is applied last, so that it wins over the screen's bound.
    const QSize size =
        window->size().boundedTo(area.size() - margins).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    const QSize outer = size + margins;
    // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a frame 500
    // wide at 1700 moves to 1420. The max keeps the clamp's bounds in order when the frame is
    // wider than the area, which then starts at the left edge.
    const int left = std::clamp(frame.left(), area.left(),
                                std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(frame.top(), area.top(),
                               std::max(area.top(), area.bottom() + 1 - outer.height()));
    window->move(left, top);
}
