#include "imagebutton.h"

#include "palette.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// What a screen reader is told: a push button with the button's accessible name, which it can
// press.
class ImageButtonAccessible : public QAccessibleWidget
{
public:
    explicit ImageButtonAccessible(ImageButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        auto *button = qobject_cast<ImageButton *>(object);
        if (className == QLatin1String("ImageButton") && button)
            return new ImageButtonAccessible(button);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<ImageButton *>(widget())->press();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

} // namespace

ImageButton::ImageButton(QWidget *parent) : QWidget(parent)
{
    static const bool accessible =
        (QAccessible::installFactory(&ImageButtonAccessible::create), true);
    Q_UNUSED(accessible);
    setFixedSize(sizeHint());
    setMouseTracking(true);
    // Reached by Tab, not by a click: a click leaves the focus where the user was working.
    setFocusPolicy(Qt::TabFocus);
}

void ImageButton::press()
{
    if (!isEnabled())
        return;
    emit pressed();
    emit released();
    // The command may have shown the hover look; the pointer need not be over the button.
    showLook(m_tagOn ? Look::Hover : Look::Normal);
}

QSize ImageButton::sizeHint() const
{
    return {PictureWidth + 1, PictureHeight + 1};
}

void ImageButton::setPictures(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed)
{
    m_pictures[0] = normal;
    m_pictures[1] = hover;
    m_pictures[2] = pressed;
    update();
}

void ImageButton::showLook(Look look)
{
    if (m_look == look)
        return;
    m_look = look;
    update();
}

bool ImageButton::inHoverArea(QPoint point)
{
    return point.x() >= 0 && point.x() <= PictureWidth && point.y() >= 0 &&
           point.y() <= PictureHeight;
}

void ImageButton::mouseMove(QPoint point)
{
    if (!inHoverArea(point)) {
        showLook(Look::Normal);
        m_tagOn = false;
    } else if (!m_tagOn) {
        showLook(Look::Hover);
        m_tagOn = true;
    }
}

void ImageButton::mouseDown()
{
    showLook(Look::Pressed);
    emit pressed();
}

void ImageButton::mouseUp(QPoint point)
{
    if (!inHoverArea(point)) {
        mouseMove(point);
        return;
    }
    emit released();
}

bool ImageButton::event(QEvent *event)
{
    // While a modal dialog (one the button's command opened, say) was open, the pointer's moves
    // went to the dialog, and leaving it over another widget tells this one nothing.
    if (event->type() == QEvent::WindowUnblocked && m_tagOn &&
        !inHoverArea(mapFromGlobal(QCursor::pos())))
        mouseMove(QPoint(-1, -1));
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
    if (hasFocus()) {
        // The style's dotted frame hardly shows on the pictures' light ground: a solid frame in
        // a colour that reads on the button's ground, on any palette.
        const QColor ground = palette().color(QPalette::Base);
        QPen pen(readableOn(ground, palette().color(QPalette::Highlight)));
        pen.setWidth(FocusFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = FocusFrameWidth / 2.0;
        painter.drawRect(QRectF(area).adjusted(half, half, -half, -half));
    }
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (!event->isAutoRepeat())
            press();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ImageButton::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void ImageButton::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ImageButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        mouseMove(event->position().toPoint());
    QWidget::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent *event)
{
    // Also when disabled: a button disabled by its own command must not keep its hover look.
    mouseMove(QPoint(-1, -1));
    QWidget::leaveEvent(event);
}

void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    mouseMove(event->position().toPoint());
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton ||
        event->button() == Qt::MiddleButton)
        mouseDown();
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // With other buttons still held the implicit grab goes on; only the last release counts.
    if (event->buttons() != Qt::NoButton)
        return;
    mouseUp(event->position().toPoint());
}
