#pragma once

#include <QMenu>

#include <array>

// The lists' view menu: "Large Icons", "Small Icons", "List" and "Details", the view modes 0 to
// 3, of which one is checked. Each list offers a run of them.
class ViewModeMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ViewModeMenu(QWidget *parent);

    QAction *item(int mode) const { return m_items.at(mode); }
    // Shows the menu at a point and waits for it, the modes first to last enabled and the list's
    // current mode checked when it is one of them.
    void offer(int currentMode, int firstMode, int lastMode, QPoint globalPosition);

signals:
    // Then the chosen mode is the one checked.
    void chosen(int mode);

private:
    std::array<QAction *, 4> m_items{};
};
