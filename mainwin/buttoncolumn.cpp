/*
 * Builds a column of picture buttons over a back picture and ties each button to the action with
 * the same index. A press stores the button's index, and a release triggers the action when the
 * indexes agree; a release by key takes the same path. The two shapes behind the column are not
 * widgets: their left edges are kept here in twips and the window's painter draws them.
 */
#include "buttoncolumn.h"

#include "controltable.h"
#include "imagebutton.h"
#include "palette.h"
#include "pictures.h"
#include "twips.h"
#include "windowcommands.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// The loop index k serves as picture number and as command number, so the counts must agree; a
// button added to one table alone stops the build.
static_assert(ButtonColumn::ButtonCount == Pictures::ButtonCommands);
static_assert(ButtonColumn::ButtonCount == WindowCommands::ButtonCommandCount);

ButtonColumn::ButtonColumn(QWidget *window, const WindowCommands &commands)
    : QObject(window), m_backPic(new QLabel(window)),
      m_topShapeLeft(controlRow(Control::TopShape).left),
      m_backshapeLeft(controlRow(Control::Backshape).left)
{
    m_backPic->setPixmap(Pictures::backPicture());
    setBackground(m_backPic, controlRow(Control::BackPic).colour);
    m_backPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_backPic->setGeometry(rowGeometry(Control::BackPic));
    m_backPic->installEventFilter(this);
    m_backPic->setMouseTracking(true);

    const ControlRow &row = controlRow(Control::TButton);
    for (int k = 0; k < ButtonCount; ++k) {
        auto *button = new ImageButton(window);
        button->setPictures(Pictures::buttonPicture(k, Pictures::ButtonLook::Normal),
                            Pictures::buttonPicture(k, Pictures::ButtonLook::Hover),
                            Pictures::buttonPicture(k, Pictures::ButtonLook::Pressed));
        // The top is summed in twips and converted once, so rounding does not add up from button
        // to button.
        button->move(twipsToPixels(row.left), twipsToPixels(row.top + k * ButtonTopStep));
        QAction *action = commands.action(static_cast<WindowCommands::Command>(k));
        const auto showAction = [button, action] {
            button->setEnabled(action->isEnabled());
            button->setToolTip(action->toolTip());
            button->setAccessibleName(action->text());
        };
        showAction();
        // With the button as context, the connection ends when the button is destroyed, and
        // showAction never runs on a dangling pointer.
        connect(action, &QAction::changed, button, showAction);
        connect(button, &ImageButton::pressed, this,
                [this, k] { m_pressedButton = static_cast<qint16>(k); });
        connect(button, &ImageButton::released, this, [this, k] { buttonReleased(k); });
        m_buttons[k] = button;
        m_actions[k] = action;
    }
}

// A release counts only for the button pressed last: after a press on button 2, a release from
// button 3 is dropped.
void ButtonColumn::buttonReleased(int index)
{
    if (index != m_pressedButton)
        return;
    // The look is set first because trigger runs directly connected slots before it returns.
    m_buttons[index]->showLook(ImageButton::Look::Hover);
    m_actions[index]->trigger();
}

void ButtonColumn::releaseByKey(int index)
{
    // Stands in for the press that a key release lacks; without it buttonReleased would compare
    // against an older index.
    m_pressedButton = static_cast<qint16>(index);
    m_buttons[index]->mouseUp(QPoint(0, 0));
    // A point outside the button, since no pointer need be over it after a key.
    m_buttons[index]->mouseMove(QPoint(-1, -1));
}

// Takes twips. Widgets keep their y in pixels and move at once, while the shapes' new left edges
// take effect when paintShapes next runs.
void ButtonColumn::moveTo(int left)
{
    m_backPic->move(twipsToPixels(left), m_backPic->y());
    for (ImageButton *button : m_buttons)
        button->move(twipsToPixels(left), button->y());
    m_topShapeLeft = left;
    m_backshapeLeft = left;
}

void ButtonColumn::raiseButtons()
{
    // Raised in index order, so a later button ends up above an earlier one where they overlap.
    for (ImageButton *button : m_buttons)
        button->raise();
}

void ButtonColumn::paintShapes(QPainter &painter) const
{
    for (const auto &[control, left] : {std::pair(Control::TopShape, m_topShapeLeft),
                                        std::pair(Control::Backshape, m_backshapeLeft)}) {
        const ControlRow &row = controlRow(control);
        painter.fillRect(twipsToPixels(left), twipsToPixels(row.top), twipsToPixels(row.width),
                         twipsToPixels(row.height), colourFromCode(row.colour));
    }
}

bool ButtonColumn::eventFilter(QObject *watched, QEvent *event)
{
    // The position is relative to the label, so the signal carries twips from the picture's top
    // edge, not the window's. The event still goes on to the label through the base class's
    // result.
    if (watched == m_backPic && event->type() == QEvent::MouseButtonRelease)
        emit backPictureReleased(
            pixelsToTwips(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
    return QObject::eventFilter(watched, event);
}
