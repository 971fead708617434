#include "reporterproxy.h"

#include <QMetaObject>
#include <QObject>

ReporterProxy::ReporterProxy(QObject *relay, Reporter &target, const std::atomic<bool> &dropped)
    : m_relay(relay), m_target(target), m_dropped(dropped)
{}

template <typename Call> void ReporterProxy::Forward(Call call)
{
    if (m_dropped)
        return;
    // Checked again over there: the window may have given up while the call was queued, and
    // the target may be gone by then.
    QMetaObject::invokeMethod(
        m_relay,
        [&] {
            if (!m_dropped)
                call(m_target);
        },
        Qt::BlockingQueuedConnection);
}

Reporter::Button ReporterProxy::ShowMessage(const QString &text, Style style, const QString &title)
{
    Button answer = Button::Cancel;
    Forward([&](Reporter &target) { answer = target.ShowMessage(text, style, title); });
    return answer;
}

void ReporterProxy::ShowFormatManager()
{
    Forward([](Reporter &target) { target.ShowFormatManager(); });
}

void ReporterProxy::ShowFormatManagerWith(const QString &name, const PlayListFormat &format)
{
    Forward([&](Reporter &target) { target.ShowFormatManagerWith(name, format); });
}

void ReporterProxy::StartEditor(const QString &path)
{
    Forward([&](Reporter &target) { target.StartEditor(path); });
}
