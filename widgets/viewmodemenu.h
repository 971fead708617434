#pragma once

#include "viewmode.h"

#include <QMenu>

#include <array>

// The lists' view menu: "Large Icons", "Small Icons", "List" and "Details", the four view modes,
// of which one is checked. Each list offers a run of them, and a list may offer items of its
// own after them.
class ViewModeMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ViewModeMenu(QWidget *parent);

    QAction *item(ViewMode mode) const { return m_items.at(size_t(mode)); }
    // An item after the modes, behind a separator, shown only by the offers that ask for it.
    // Between offers it stays visible, so that its shortcut answers.
    QAction *addExtraItem(const QString &text);
    QAction *extraItem(int index) const { return m_extras.at(index); }
    // Shows the menu at a point and waits for it, the modes first to last enabled and the list's
    // current mode checked when it is one of them.
    void offer(ViewMode currentMode, ViewMode firstMode, ViewMode lastMode, QPoint globalPosition,
               bool withExtras = false);

signals:
    // Then the chosen mode is the one checked.
    void chosen(ViewMode mode);

private:
    void showExtras(bool show);

    std::array<QAction *, 4> m_items{};
    QAction *m_extrasSeparator = nullptr;
    QList<QAction *> m_extras;
};
