#include "naturalorder.h"

#include <QChar>

#include <algorithm>

namespace {

constexpr bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The characters of a UTF-16 text; a lone surrogate stands for itself.
class Utf16Characters
{
public:
    explicit Utf16Characters(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_i >= m_text.size(); }
    bool digitNext() const { return !atEnd() && isDigit(m_text[m_i].unicode()); }
    char32_t next()
    {
        const char16_t u = m_text[m_i++].unicode();
        if (QChar::isHighSurrogate(u) && m_i < m_text.size() &&
            QChar::isLowSurrogate(m_text[m_i].unicode()))
            return QChar::surrogateToUcs4(u, m_text[m_i++].unicode());
        return u;
    }

private:
    QStringView m_text;
    qsizetype m_i = 0;
};

// The characters of UTF-8 bytes; a byte that starts no whole character stands for U+FFFD.
class Utf8Characters
{
public:
    explicit Utf8Characters(QByteArrayView bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_i >= m_bytes.size(); }
    bool digitNext() const { return !atEnd() && isDigit(uchar(m_bytes[m_i])); }
    char32_t next()
    {
        const uchar lead = uchar(m_bytes[m_i++]);
        if (lead < 0x80)
            return lead;
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (more < 0 || m_i + more > m_bytes.size())
            return 0xFFFD;
        char32_t c = lead & (0x3F >> more);
        for (int k = 0; k < more; ++k) {
            const uchar byte = uchar(m_bytes[m_i + k]);
            // Every byte but a continuation begins a character: comparing from one is sound.
            if ((byte & 0xC0) != 0x80)
                return 0xFFFD;
            c = c << 6 | (byte & 0x3F);
        }
        m_i += more;
        return c;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_i = 0;
};

// The key units of a name, one at a time; -1 after the last.
template <typename Characters> class KeyUnits
{
public:
    KeyUnits(Characters characters, bool fold) : m_characters(characters), m_fold(fold) {}

    int next()
    {
        if (m_pending > 0) {
            --m_pending;
            return m_queue[m_pending];
        }
        if (m_digitsLeft > 0) {
            --m_digitsLeft;
            return int(m_run.next());
        }
        if (m_characters.atEnd())
            return -1;
        if (m_characters.digitNext())
            return startRun();
        char32_t c = m_characters.next();
        if (m_fold)
            c = c < 0x80 ? (c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c)
                         : QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            m_queue[0] = QChar::lowSurrogate(c);
            m_pending = 1;
            return QChar::highSurrogate(c);
        }
        return int(c);
    }

private:
    // A run of digits: '0', the count of its digits after the leading zeros, then those.
    int startRun()
    {
        while (m_characters.digitNext() && peekZero())
            m_characters.next();
        m_run = m_characters;
        qsizetype count = 0;
        while (m_characters.digitNext()) {
            m_characters.next();
            ++count;
        }
        m_digitsLeft = count;
        m_queue[0] = char16_t(std::min<qsizetype>(count, 0xFFFF));
        m_pending = 1;
        return U'0';
    }

    bool peekZero() const
    {
        Characters copy = m_characters;
        return copy.next() == U'0';
    }

    Characters m_characters;
    Characters m_run{m_characters}; // at the next digit still to give of a run
    bool m_fold;
    char16_t m_queue[1] = {};
    int m_pending = 0;
    qsizetype m_digitsLeft = 0;
};

template <typename Characters, typename View> int compareKeys(View a, View b, bool fold)
{
    KeyUnits<Characters> x(Characters(a), fold);
    KeyUnits<Characters> y(Characters(b), fold);
    for (;;) {
        const int u = x.next();
        const int v = y.next();
        if (u != v)
            return u < v ? -1 : 1;
        if (u < 0)
            return 0;
    }
}

char32_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char32_t unitAt(QByteArrayView bytes, qsizetype i)
{
    return uchar(bytes[i]);
}

// Whether unit i is inside a character that begins before it.
bool insideCharacter(QStringView text, qsizetype i)
{
    return i > 0 && i < text.size() && QChar::isLowSurrogate(text[i].unicode()) &&
           QChar::isHighSurrogate(text[i - 1].unicode());
}

bool insideCharacter(QByteArrayView bytes, qsizetype i)
{
    return i > 0 && i < bytes.size() && (uchar(bytes[i]) & 0xC0) == 0x80;
}

// Where the names first differ, moved back to the start of the character and of any run of
// digits there: the keys of the common part before it are the same.
template <typename View> qsizetype commonStart(View a, View b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < shorter && a[i] == b[i])
        ++i;
    while (insideCharacter(a, i) || insideCharacter(b, i))
        --i;
    while (i > 0 && isDigit(unitAt(a, i - 1)))
        --i;
    return i;
}

template <typename Characters, typename View> int compareNames(View a, View b, qsizetype start)
{
    a = a.sliced(start);
    b = b.sliced(start);
    if (int c = compareKeys<Characters>(a, b, true))
        return c;
    if (int c = compareKeys<Characters>(a, b, false))
        return c;
    return 0;
}

} // namespace

int NaturalOrder::compare(QStringView a, QStringView b)
{
    if (int c = compareNames<Utf16Characters>(a, b, commonStart(a, b)))
        return c;
    return a.compare(b);
}

int NaturalOrder::compareUtf8(QByteArrayView a, QByteArrayView b)
{
    if (int c = compareNames<Utf8Characters>(a, b, commonStart(a, b)))
        return c;
    return a.compare(b);
}

bool NaturalOrder::foldedKeyUnits(QByteArrayView utf8, qsizetype from, char16_t *units,
                                  qsizetype count, qsizetype *written)
{
    KeyUnits<Utf8Characters> key(Utf8Characters(utf8), true);
    qsizetype n = 0;
    for (qsizetype unit = 0;; ++unit) {
        const int u = key.next();
        if (u < 0) {
            *written = n;
            return false;
        }
        if (unit < from)
            continue;
        if (n == count) {
            *written = n;
            return true;
        }
        units[n++] = char16_t(u);
    }
}
