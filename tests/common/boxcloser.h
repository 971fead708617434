#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Closes every message box that comes up while it lives, with the button given, and records
// each box's title and text: the real boxes of the window, answered as a user would. Any other
// modal dialog is recorded by its class name and rejected.
class BoxCloser : public QObject
{
    Q_OBJECT

public:
    explicit BoxCloser(bool cancel = false);
    // Answers with the given button where the box has it, else with OK.
    explicit BoxCloser(QMessageBox::StandardButton answer);

    QStringList titles;
    QStringList texts;
    QStringList dialogs;

private:
    void poll();

    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
};
