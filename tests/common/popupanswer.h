#pragma once

#include <QApplication>
#include <QMenu>
#include <QObject>
#include <QTimer>

#include <functional>

// Answers the next popup menu that comes up while it lives: hands it to answer, then closes
// it. Polled rather than fired once, so that the menu is answered whenever it comes up and a
// busy machine can never leave it open with the test waiting behind it.
class PopupAnswer : public QObject
{
public:
    explicit PopupAnswer(std::function<void(QMenu *menu)> answer) : m_answer(std::move(answer))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            m_poll.stop();
            m_answer(menu);
            menu->close();
        });
        m_poll.start(5);
    }

private:
    std::function<void(QMenu *menu)> m_answer;
    QTimer m_poll;
};
