#pragma once

#include <QAbstractButton>
#include <QColor>

// A hot spot of the About box as the keyboard and screen readers reach it: Tab gives it the
// focus, which a frame shows, and Enter or Space presses it. The pointer passes through it to
// the box, whose own rules for moves and clicks stay as they are; a click never focuses it.
class AddressSpot : public QAbstractButton
{
    Q_OBJECT

public:
    // frame is the colour of the focus frame, chosen to stand out from the picture below.
    AddressSpot(const QString &accessibleName, const QColor &frame, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_frame;
};
