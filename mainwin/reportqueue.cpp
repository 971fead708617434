#include "reportqueue.h"

void ReportQueue::FormatError(const QString &message, const QString &file)
{
    Keep([=](Reporter &target) { target.FormatError(message, file); });
}

void ReportQueue::UnknownExtension(const QString &prompt,
                                   const std::optional<ReadyMadeFormat> &ready)
{
    Keep([=](Reporter &target) { target.UnknownExtension(prompt, ready); });
}

void ReportQueue::Failed(const QString &text, const QString &title)
{
    Keep([=](Reporter &target) { target.Failed(text, title); });
}

void ReportQueue::Notice(const QString &text, const QString &title)
{
    Keep([=](Reporter &target) { target.Notice(text, title); });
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
