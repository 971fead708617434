/*
 * Converts track lengths between whole seconds and clock text such as "1:02:03", reading back -1
 * for text that is not a valid length.
 */
#include "tracklength.h"

#include <QStringList>

#include <charconv>
#include <limits>

QString lengthText(int seconds)
{
    char text[LengthTextRoom];
    return QString::fromLatin1(text, writeLengthText(seconds, text) - text);
}

// Returns the end of what it wrote, without a terminating NUL; a negative length writes nothing,
// so lengthText gives an empty text.
char *writeLengthText(int seconds, char *out)
{
    if (seconds < 0)
        return out;
    const auto twoDigits = [&out](int n) {
        *out++ = char('0' + n / 10);
        *out++ = char('0' + n % 10);
    };
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    if (hours > 0) {
        out = std::to_chars(out, out + 10, hours).ptr;
        *out++ = ':';
        twoDigits(minutes);
    } else {
        out = std::to_chars(out, out + 2, minutes).ptr;
    }
    *out++ = ':';
    twoDigits(seconds % 60);
    return out;
}

namespace {

// A run of ASCII digits within limit, or -1.
qint64 number(QStringView text, qint64 limit)
{
    // Even ten nines fit in 64 bits, so the loop can't overflow before the limit is checked.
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

int secondsOfLengthText(QStringView text)
{
    text = text.trimmed();
    const QList<QStringView> parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3 || parts.back().size() != 2)
        return -1;
    const qint64 seconds = number(parts.back(), 59);
    // Without hours the minutes may pass 59: "75:30" gives 4530, but "1:75:30" is refused.
    const qint64 minutes = number(parts.at(parts.size() - 2), parts.size() == 3 ? 59 : Largest);
    const qint64 hours = parts.size() == 3 ? number(parts.front(), Largest) : 0;
    if (seconds < 0 || minutes < 0 || hours < 0 || (parts.size() == 3 && parts.at(1).size() != 2))
        return -1;
    // Summed in 64 bits, as hours up to Largest times 3600 would overflow an int.
    const qint64 total = hours * 3600 + minutes * 60 + seconds;
    return total <= Largest ? int(total) : -1;
}

int secondsOfText(QStringView text)
{
    // A sign is not a digit, so "-5" also gives -1.
    return int(number(text.trimmed(), Largest));
}
