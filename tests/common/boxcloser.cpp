#include "boxcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

BoxCloser::BoxCloser(bool cancel) : m_cancel(cancel)
{
    connect(&m_timer, &QTimer::timeout, this, &BoxCloser::Poll);
    m_timer.start(5);
}

void BoxCloser::Poll()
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
    titles.append(box->windowTitle());
    texts.append(box->text());
    QAbstractButton *button = m_cancel ? box->button(QMessageBox::Cancel) : nullptr;
    if (!button)
        button = box->button(QMessageBox::Ok);
    if (button)
        button->click();
    else
        box->reject();
}
