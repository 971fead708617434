#pragma once

#include "reporter.h"

#include <QList>

#include <functional>
#include <mutex>

// A Reporter for a load on a worker thread: it keeps the reports, in order, for the thread that
// started the load to hand on once the load has ended. A load the window gave up on hands on
// nothing, so it never shows anything.
class ReportQueue : public Reporter
{
public:
    void formatError(const QString &message, const QString &file) override;
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override;
    void failed(const QString &text, const QString &title) override;
    void notice(const QString &text, const QString &title) override;

    // Makes the first report kept to target and forgets it; false when none was left.
    bool handOnNext(Reporter &target);

private:
    void keep(std::function<void(Reporter &)> report);

    std::mutex m_lock;
    QList<std::function<void(Reporter &)>> m_reports;
};
