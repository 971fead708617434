#pragma once

#include <QObject>

class QWidget;

// Undoes a minimise or maximise done to a window that offers neither. Window managers that
// ignore a window's hints still offer both, and minimising a modal dialog there hides its owner
// with it.
class WindowStateKeeper : public QObject
{
    Q_OBJECT

public:
    // Watches window for as long as it lives.
    static void keep(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowStateKeeper(QWidget *window);
};
