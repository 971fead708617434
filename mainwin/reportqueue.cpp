/*
 * Turns each report into a stored call, so that it can be made later and on another thread. The
 * four report methods go through keep(), which appends under m_lock, and handOnNext() takes the
 * calls out again, oldest first.
 */
#include "reportqueue.h"

void ReportQueue::formatError(const QString &message, const QString &file)
{
    // Captured by value: the caller's strings may be gone when the report is made.
    keep([=](Reporter &target) { target.formatError(message, file); });
}

void ReportQueue::unknownExtension(const QString &prompt,
                                   const std::optional<ReadyMadeFormat> &ready)
{
    keep([=](Reporter &target) { target.unknownExtension(prompt, ready); });
}

void ReportQueue::failed(const QString &text, const QString &title)
{
    keep([=](Reporter &target) { target.failed(text, title); });
}

void ReportQueue::notice(const QString &text, const QString &title)
{
    keep([=](Reporter &target) { target.notice(text, title); });
}

bool ReportQueue::handOnNext(Reporter &target)
{
    std::function<void(Reporter &)> report;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        // False means that the queue is empty now, not that no report can follow.
        if (m_reports.isEmpty())
            return false;
        report = m_reports.takeFirst();
    }
    // Outside the lock: a box waits for the user.
    report(target);
    return true;
}

void ReportQueue::keep(std::function<void(Reporter &)> report)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_reports.append(std::move(report));
}
