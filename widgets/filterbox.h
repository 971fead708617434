#pragma once

#include <QLineEdit>
#include <QSize>

// The extension filter box: a borderless one-line text box whose back colour follows the
// pointer. It counts as under the pointer within an area of its own, in twips from its top
// left, that may reach past its edges; Tag is "On" while the pointer is there.
class FilterBox : public QLineEdit
{
    Q_OBJECT

public:
    FilterBox(const QString &text, QSize hoverArea, quint32 overColour, quint32 awayColour,
              QWidget *parent);
    ~FilterBox() override;

    QString Tag() const { return m_tagOn ? QStringLiteral("On") : QStringLiteral("Off"); }
    // The pointer at a point of the box, in twips.
    void mouseMove(QPoint twips);
    // Stops looking at the program's pointer events (the window closes).
    void stopWatching();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(bool on);

    QSize m_hoverArea;
    quint32 m_overColour;
    quint32 m_awayColour;
    bool m_tagOn = false;
    bool m_watching = false;
};
