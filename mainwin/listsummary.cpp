/*
 * Keeps a short text of the play list's entry count and total length up to date. The model's
 * signals start a single-shot timer, whose timeout runs update; that adds up the known lengths,
 * has the static text() word them, and emits changed only if the wording differs from the last
 * one.
 */
#include "listsummary.h"

#include "playlistmodel.h"
#include "tracklength.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// Changes come in bursts (a drop, tags read in groups): one count for each.
constexpr int DelayMs = 100;

} // namespace

ListSummary::ListSummary(const PlayListModel *model, QObject *parent)
    : QObject(parent), m_model(model)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(DelayMs);
    connect(&m_delay, &QTimer::timeout, this, &ListSummary::update);
    // A running timer is not restarted, so a steady stream of changes still gets a count about
    // every 100 ms instead of putting it off for ever.
    const auto later = [this] {
        if (!m_delay.isActive())
            m_delay.start();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(model, &QAbstractItemModel::modelReset, this, later);
    connect(model, &QAbstractItemModel::dataChanged, this, later);
    connect(model, &QAbstractItemModel::layoutChanged, this, later);
}

QString ListSummary::text(qint64 count, qint64 knownSeconds, bool someUnknown)
{
    if (count <= 0)
        return {};
    QLocale locale;
    // The C locale writes no thousands separators.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    // Only the choice of the plural form is limited to int; the number written is the full count.
    const int n = int(std::min<qint64>(count, std::numeric_limits<int>::max()));
    // The singular form, also English's, comes from the translations.
    QString text = tr("%1 files", nullptr, n).arg(locale.toString(count));
    // A sum of 0 is shown only when every length is known. With some unknown, 0 gives the count
    // alone, while 200 gives the length of 200 seconds with "+" after it.
    if (knownSeconds > 0 || (!someUnknown && knownSeconds == 0)) {
        const int seconds = int(std::min<qint64>(knownSeconds, std::numeric_limits<int>::max()));
        text = tr("%1, %2").arg(text, lengthText(seconds) +
                                          (someUnknown ? QStringLiteral("+") : QString()));
    }
    return text;
}

void ListSummary::update()
{
    const PlayList &entries = m_model->entries();
    const qsizetype count = entries.size();
    qint64 seconds = 0;
    // Without any tag information the loop is skipped, and the lengths of a list with entries all
    // count as unknown.
    bool someUnknown = count > 0;
    if (entries.hasAnyInfo()) {
        someUnknown = false;
        for (qsizetype i = 0; i < count; ++i) {
            // A negative length means unknown; 0 is a known length.
            if (const int known = entries.seconds(i); known >= 0)
                seconds += known;
            else
                someUnknown = true;
        }
    }
    const QString text = ListSummary::text(count, seconds, someUnknown);
    if (text == m_text)
        return;
    m_text = text;
    emit changed(m_text);
}
