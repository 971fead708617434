#include "palette.h"

#include "twips.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

QColor ColourFromCode(quint32 code)
{
    if (code & 0x80000000u)
        return QApplication::palette().color(QPalette::Base);
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

void SetBackground(QWidget *widget, quint32 code, QPalette::ColorRole role)
{
    SetColour(widget, role, code);
    widget->setAutoFillBackground(true);
}

void SetColour(QWidget *widget, QPalette::ColorRole role, quint32 code)
{
    QPalette palette = widget->palette();
    palette.setColor(role, ColourFromCode(code));
    widget->setPalette(palette);
}

void CentreOnScreen(QWidget *window, QSize twips)
{
    const QWidget *parent = window->parentWidget();
    const QRect area = (parent ? parent->screen() : QApplication::primaryScreen())->geometry();
    const int left = (PixelsToTwips(area.width()) - twips.width()) / 2;
    const int top = (PixelsToTwips(area.height()) - twips.height()) / 2;
    window->move(area.topLeft() + TwipsToPixels(QPoint(left, top)));
}
