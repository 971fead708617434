#include "viewmodemenu.h"

ViewModeMenu::ViewModeMenu(QWidget *parent) : QMenu(parent)
{
    const QString names[4] = {tr("Lar&ge Icons"), tr("S&mall Icons"), tr("&List"), tr("&Details")};
    for (int mode = 0; mode < 4; ++mode) {
        QAction *action = addAction(names[mode]);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, mode] {
            emit chosen(ViewMode(mode));
            for (int k = 0; k < 4; ++k)
                m_items[k]->setChecked(k == mode);
        });
        m_items[mode] = action;
    }
    m_items[1]->setChecked(true);
}

QAction *ViewModeMenu::addExtraItem(const QString &text)
{
    if (!m_extrasSeparator)
        m_extrasSeparator = addSeparator();
    m_extras.append(addAction(text));
    return m_extras.constLast();
}

void ViewModeMenu::offer(ViewMode currentMode, ViewMode firstMode, ViewMode lastMode,
                         QPoint globalPosition, bool withExtras)
{
    for (int k = 0; k < 4; ++k) {
        const bool offered = k >= int(firstMode) && k <= int(lastMode);
        m_items[k]->setChecked(offered && k == int(currentMode));
        m_items[k]->setEnabled(offered);
    }
    showExtras(withExtras);
    exec(globalPosition);
    showExtras(true);
}

void ViewModeMenu::showExtras(bool show)
{
    if (m_extrasSeparator)
        m_extrasSeparator->setVisible(show);
    for (QAction *extra : m_extras)
        extra->setVisible(show);
}
