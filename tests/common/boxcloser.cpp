/*
 * Polls every 5 ms for the active modal widget and answers it. The timer fires inside the event
 * loop that a modal dialog runs, so it works while the caller is blocked in exec().
 */
#include "boxcloser.h"

#include <QAbstractButton>
#include <QApplication>

BoxCloser::BoxCloser(bool cancel) : BoxCloser(cancel ? QMessageBox::Cancel : QMessageBox::Ok) {}

BoxCloser::BoxCloser(QMessageBox::StandardButton answer) : m_answer(answer)
{
    connect(&m_timer, &QTimer::timeout, this, &BoxCloser::poll);
    m_timer.start(5);
}

void BoxCloser::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box) {
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialogs.append(QString::fromLatin1(dialog->metaObject()->className()));
            dialog->reject();
        }
        return;
    }
    // Read before the click, since the box may be gone after it.
    titles.append(box->windowTitle());
    texts.append(box->text());
    QAbstractButton *button = box->button(m_answer);
    if (!button)
        button = box->button(QMessageBox::Ok);
    if (button)
        button->click();
    else
        box->reject();
}
