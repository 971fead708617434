#pragma once

#include <QByteArrayView>

#include <climits>
#include <string>

// Small tests on a line's bytes that the line readers share: no QString on their way.

inline bool isBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

// Without the blanks and tabs at either end.
inline QByteArrayView trimmed(QByteArrayView bytes)
{
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && isBlankByte(bytes[begin]))
        ++begin;
    while (end > begin && isBlankByte(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

// to holds bytes as UTF-8 afterwards: as they are, or each byte a Latin-1 character. Its room
// is kept for the next text.
inline void setUtf8(std::string &to, QByteArrayView bytes, bool latin1)
{
    if (!latin1) {
        to.assign(bytes.data(), size_t(bytes.size()));
        return;
    }
    to.clear();
    for (const char c : bytes) {
        const auto b = uchar(c);
        if (b < 0x80) {
            to.push_back(c);
        } else {
            to.push_back(char(0xC0 | b >> 6));
            to.push_back(char(0x80 | (b & 0x3F)));
        }
    }
}

inline QByteArrayView viewOf(const std::string &text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// Whether bytes begin with the ASCII prefix, letter case ignored.
inline bool startsWithNoCase(QByteArrayView bytes, QByteArrayView prefix)
{
    if (bytes.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char a = bytes[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// A length in seconds at i, integer or decimal, rounded to whole seconds; -1 when there is no
// number there, when it is negative or when it is too large. i moves past the number and the
// blanks around it.
inline int secondsOfBytes(QByteArrayView text, qsizetype &i)
{
    while (i < text.size() && isBlankByte(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    long long whole = 0;
    bool digits = false, tooLarge = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        whole = whole * 10 + (text[i] - '0');
        if (whole > INT_MAX) {
            tooLarge = true;
            whole = INT_MAX;
        }
    }
    bool roundUp = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digits = true;
            roundUp = text[i] >= '5';
        }
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    while (i < text.size() && isBlankByte(text[i]))
        ++i;
    if (!digits || negative || tooLarge)
        return -1;
    if (roundUp && whole < INT_MAX)
        ++whole;
    return int(whole);
}
