/*
 * Switches the box between two back colours as the pointer enters and leaves its hover area. The
 * box filters its own events at first; once the pointer is inside, watch() also filters the whole
 * application's, until a move lands outside or the window is left.
 */
#include "filterbox.h"

#include "palette.h"
#include "twips.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

FilterBox::FilterBox(const QString &text, QSize hoverArea, quint32 overColour, quint32 awayColour,
                     QWidget *parent)
    : QLineEdit(text, parent), m_hoverArea(hoverArea), m_overColour(overColour),
      m_awayColour(awayColour)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setMouseTracking(true);
    installEventFilter(this);
}

FilterBox::~FilterBox()
{
    watch(false);
}

void FilterBox::mouseMove(QPoint twips)
{
    // The bounds are inclusive: with a width of 300, x = 300 is inside and 301 is outside.
    if (twips.x() < 0 || twips.x() > m_hoverArea.width() || twips.y() < 0 ||
        twips.y() > m_hoverArea.height()) {
        watch(false);
        setBackground(this, m_awayColour, QPalette::Base);
        m_tagOn = false;
    } else if (!m_tagOn) {
        watch(true);
        setBackground(this, m_overColour, QPalette::Base);
        m_tagOn = true;
    }
}

void FilterBox::stopWatching()
{
    // Colour and Tag stay as they are; if Tag is "On", watching resumes only after a move outside
    // has reset it.
    watch(false);
}

void FilterBox::watch(bool on)
{
    // While the pointer counts as over the box, every pointer event of the program is looked
    // at, so that the move that takes it off the box's area is seen wherever it lands.
    if (on == m_watching || !qApp)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FilterBox::eventFilter(QObject *watched, QEvent *event)
{
    const bool own = watched == this;
    // An application filter also sees objects that are not widgets, which the cast to QWidget
    // below must not meet.
    if ((own || m_watching) && watched->isWidgetType()) {
        const QEvent::Type type = event->type();
        QPointF global;
        bool located = true;
        if (type == QEvent::MouseMove)
            global = static_cast<QMouseEvent *>(event)->globalPosition();
        else if (type == QEvent::Enter)
            global = static_cast<QEnterEvent *>(event)->globalPosition();
        else
            located = false;
        // Positions go through global coordinates because the event may belong to another widget.
        // Moves over other windows are ignored.
        if (located && (own || static_cast<QWidget *>(watched)->window() == window()))
            mouseMove(mapFromGlobal(global.toPoint()) * TwipsPerPixel);
        else if (type == QEvent::Leave && watched == window())
            mouseMove(QPoint(-1, -1)); // the pointer left the window
    }
    return QLineEdit::eventFilter(watched, event);
}
