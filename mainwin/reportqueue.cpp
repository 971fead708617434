#include "reportqueue.h"

void ReportQueue::formatError(const QString &message, const QString &file)
{
    Keep([=](Reporter &target) { target.formatError(message, file); });
}

void ReportQueue::unknownExtension(const QString &prompt,
                                   const std::optional<ReadyMadeFormat> &ready)
{
    Keep([=](Reporter &target) { target.unknownExtension(prompt, ready); });
}

void ReportQueue::failed(const QString &text, const QString &title)
{
    Keep([=](Reporter &target) { target.failed(text, title); });
}

void ReportQueue::notice(const QString &text, const QString &title)
{
    Keep([=](Reporter &target) { target.notice(text, title); });
}

bool ReportQueue::HandOnNext(Reporter &target)
{
    std::function<void(Reporter &)> report;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        if (m_reports.isEmpty())
            return false;
        report = m_reports.takeFirst();
    }
    // Outside the lock: a box waits for the user.
    report(target);
    return true;
}

void ReportQueue::Keep(std::function<void(Reporter &)> report)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_reports.append(std::move(report));
}
