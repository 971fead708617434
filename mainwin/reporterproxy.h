#pragma once

#include "reporter.h"

#include <atomic>

class QObject;

// A Reporter for a load on a worker thread: each call runs on the thread of relay, in order,
// while the worker waits for its answer. Once dropped is set the calls reach no one (a prompt
// answers Cancel), so a load the window gave up on never shows anything.
class ReporterProxy : public Reporter
{
public:
    ReporterProxy(QObject *relay, Reporter &target, const std::atomic<bool> &dropped);

    Button ShowMessage(const QString &text, Style style, const QString &title) override;
    void ShowFormatManager() override;
    void ShowFormatManagerWith(const QString &name, const PlayListFormat &format) override;
    void StartEditor(const QString &path) override;

private:
    template <typename Call> void Forward(Call call);

    QObject *m_relay;
    Reporter &m_target;
    const std::atomic<bool> &m_dropped;
};
