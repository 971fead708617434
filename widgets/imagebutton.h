#pragma once

#include <QPixmap>
#include <QWidget>

// A picture button with three looks: normal, hover and pressed. Its hover area is one pixel
// wider and higher than its 41 x 25 picture (0..41 x 0..25, both bounds included), and the
// widget covers exactly that area, so Qt's enter and leave events tell when the pointer comes
// onto it and goes off it; no explicit mouse grab is ever taken. While a mouse button is held,
// Qt's implicit grab delivers the moves off the button and the release to it. Tab reaches it;
// Space or Enter then presses it, and screen readers know it as a push button named by its
// accessible name.
class ImageButton : public QWidget
{
    Q_OBJECT

public:
    enum class Look { Normal, Hover, Pressed };

    static constexpr int PictureWidth = 41;
    static constexpr int PictureHeight = 25;
    // The focus frame, drawn over the picture's edge.
    static constexpr int FocusFrameWidth = 2;

    explicit ImageButton(QWidget *parent = nullptr);

    void setPictures(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed);

    // "On" while the pointer counts as over the button, "Off" otherwise.
    QString Tag() const { return m_tagOn ? QStringLiteral("On") : QStringLiteral("Off"); }
    Look currentLook() const { return m_look; }
    void showLook(Look look);

    // True for a point of the hover area, in the button's own pixels.
    static bool inHoverArea(QPoint point);

    // The button's handling of the pointer at point (own pixels). Qt's events call these; the
    // owner may call them as well, as the play list's Delete key does.
    void mouseMove(QPoint point);
    void mouseDown();
    // Over the hover area: emits released(), whose receiver decides whether the command runs
    // (and shows the hover look when it does). Elsewhere: handled as a move to that point.
    void mouseUp(QPoint point);
    // A press and release by keyboard or screen reader: pressed() and released(), as a click.
    void press();

    QSize sizeHint() const override;

signals:
    void pressed();
    // A mouse button was released over the button; the receiver checks that this is the
    // button the mouse button went down on.
    void released();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPixmap m_pictures[3];
    Look m_look = Look::Normal;
    bool m_tagOn = false;
};
