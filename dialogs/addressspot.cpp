#include "addressspot.h"

#include <QKeyEvent>
#include <QPainter>

AddressSpot::AddressSpot(const QString &accessibleName, const QColor &frame, QWidget *parent)
    : QAbstractButton(parent), m_frame(frame)
{
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize AddressSpot::sizeHint() const
{
    return size();
}

void AddressSpot::paintEvent(QPaintEvent *)
{
    // Only the focus shows: the picture below is the spot's face.
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(m_frame);
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void AddressSpot::keyPressEvent(QKeyEvent *event)
{
    // Space presses it as any button's; Enter does the same here rather than close the box.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
