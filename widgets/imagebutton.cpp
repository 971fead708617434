#include "imagebutton.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

ImageButton::ImageButton(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setMouseTracking(true);
}

QSize ImageButton::sizeHint() const
{
    return {PictureWidth + 1, PictureHeight + 1};
}

void ImageButton::SetPictures(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed)
{
    m_pictures[0] = normal;
    m_pictures[1] = hover;
    m_pictures[2] = pressed;
    update();
}

void ImageButton::ShowLook(Look look)
{
    if (m_look == look)
        return;
    m_look = look;
    update();
}

bool ImageButton::InHoverArea(QPoint point)
{
    return point.x() >= 0 && point.x() <= PictureWidth && point.y() >= 0 &&
           point.y() <= PictureHeight;
}

void ImageButton::MouseMove(QPoint point)
{
    if (!InHoverArea(point)) {
        ShowLook(Look::Normal);
        m_tagOn = false;
    } else if (!m_tagOn) {
        ShowLook(Look::Hover);
        m_tagOn = true;
    }
}

void ImageButton::MouseDown()
{
    ShowLook(Look::Pressed);
    emit pressed();
}

void ImageButton::MouseUp(QPoint point)
{
    if (!InHoverArea(point)) {
        MouseMove(point);
        return;
    }
    emit released();
}

bool ImageButton::event(QEvent *event)
{
    // While a modal dialog (one the button's command opened, say) was open, the pointer's moves
    // went to the dialog, and leaving it over another widget tells this one nothing.
    if (event->type() == QEvent::WindowUnblocked && m_tagOn &&
        !InHoverArea(mapFromGlobal(QCursor::pos())))
        MouseMove(QPoint(-1, -1));
    return QWidget::event(event);
}

void ImageButton::paintEvent(QPaintEvent *)
{
    // The picture on the window-background colour; the extra pixel column and row stay unpainted.
    QPainter painter(this);
    const QRect area(0, 0, PictureWidth, PictureHeight);
    painter.fillRect(area, palette().color(QPalette::Base));
    const QPixmap &picture = m_pictures[static_cast<int>(m_look)];
    if (!picture.isNull())
        painter.drawPixmap(area, picture);
}

void ImageButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        MouseMove(event->position().toPoint());
    QWidget::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent *event)
{
    // Also when disabled: a button disabled by its own command must not keep its hover look.
    MouseMove(QPoint(-1, -1));
    QWidget::leaveEvent(event);
}

void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    MouseMove(event->position().toPoint());
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton ||
        event->button() == Qt::MiddleButton)
        MouseDown();
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // With other buttons still held the implicit grab goes on; only the last release counts.
    if (event->buttons() != Qt::NoButton)
        return;
    MouseUp(event->position().toPoint());
}
