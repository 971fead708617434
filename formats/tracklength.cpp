/*
 * Converts lengths between whole seconds and their written form; both parsers rest on Number(),
 * which gives -1 for anything but plain digits within a limit.
 */
#include "tracklength.h"

#include <QStringList>

#include <limits>

QString LengthText(int seconds)
{
    if (seconds < 0)
        return QString();
    const int hours = seconds / 3600;
    // For 3725 seconds: 3725 / 60 is 62, and 62 % 60 leaves 2, so the text is "1:02:05".
    const int minutes = seconds / 60 % 60;
    const QString ss = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(ss);
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(ss);
}

namespace {

// A run of ASCII digits within limit, or -1.
qint64 Number(QStringView text, qint64 limit)
{
    // The largest int has ten digits; stopping there keeps value far from overflowing qint64, but
    // also refuses longer runs of leading zeros.
    if (text.isEmpty() || text.size() > 10)
        return -1;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= limit ? value : -1;
}

constexpr qint64 Largest = std::numeric_limits<int>::max();

} // namespace

int SecondsOfLengthText(QStringView text)
{
    text = text.trimmed();
    const QList<QStringView> parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3 || parts.back().size() != 2)
        return -1;
    const qint64 seconds = Number(parts.back(), 59);
    // Without hours the minutes may run on: "75:30" gives 4530. With hours they stop at 59 and
    // need two digits, so "1:2:03" gives -1.
    const qint64 minutes = Number(parts.at(parts.size() - 2), parts.size() == 3 ? 59 : Largest);
    const qint64 hours = parts.size() == 3 ? Number(parts.front(), Largest) : 0;
    if (seconds < 0 || minutes < 0 || hours < 0 || (parts.size() == 3 && parts.at(1).size() != 2))
        return -1;
    // Computed in 64 bits, as hours near the limit times 3600 would overflow an int.
    const qint64 total = hours * 3600 + minutes * 60 + seconds;
    return total <= Largest ? int(total) : -1;
}

int SecondsOfText(QStringView text)
{
    return int(Number(text.trimmed(), Largest));
}
