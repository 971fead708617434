#pragma once

#include <QByteArrayView>
#include <QStringEncoder>
#include <QStringView>
#include <QtGlobal>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>

// The UTF-8 rules that the formats' readers and writers share.

inline bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes (available of them), or 0 when there is none.
// Rejects overlong forms, surrogates and code points past U+10FFFF.
inline int utf8SequenceLength(const uchar *bytes, qsizetype available)
{
    const uchar lead = bytes[0];
    int length = 0;
    uchar low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!isContinuation(bytes[i]))
            return 0;
    }
    return length;
}

// Whether bytes are UTF-8 throughout, by the rules of Utf8SequenceLength: as
// QByteArrayView::isValidUtf8, with runs of ASCII passed eight bytes at a time.
inline bool isUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, sizeof w);
            if ((w & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int length = utf8SequenceLength(p, end - p);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// Writes text as UTF-8 at out, which has room for three bytes per unit, and gives the end.
// ASCII, the common case, is narrowed in place; anything else goes through the encoder.
inline char *writeUtf8(char *out, QStringView text)
{
    const char16_t *units = text.utf16();
    qsizetype i = 0;
    for (; i < text.size() && units[i] < 0x80; ++i)
        out[i] = char(units[i]);
    if (i == text.size())
        return out + i;
    thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return encoder.appendToBuffer(out + i, text.sliced(i));
}

#ifdef __SSE2__
// The first byte from p on where hits (the mask of sixteen bytes' matches) has a bit, or end;
// null when fewer than sixteen bytes are left for it to look at.
template <typename Hits>
inline const char *findSixteenAtATime(const char *p, const char *const end, const Hits &hits)
{
    if (end - p < 16)
        return nullptr;
    for (; end - p >= 16; p += 16) {
        if (const unsigned mask = hits(p))
            return p + __builtin_ctz(mask);
    }
    // The rest as the last sixteen bytes, those looked at already left out.
    if (p < end) {
        const char *const last = end - 16;
        const unsigned mask = hits(last) >> (p - last);
        return mask ? p + __builtin_ctz(mask) : end;
    }
    return end;
}
#endif

// The first byte from p on that may begin a control character: below 0x20, DEL, or 0xC2 (the
// lead byte of C1's, and of U+00A0 to U+00BF); end when there is none. Sixteen bytes at a time.
inline const char *findControlCandidate(const char *p, const char *const end)
{
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi8(char(0xe0)), zero = _mm_setzero_si128(),
                  del = _mm_set1_epi8(0x7f), c2 = _mm_set1_epi8(char(0xc2));
    const auto hits = [&](const char *at) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        return unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(b, high), zero),
                         _mm_or_si128(_mm_cmpeq_epi8(b, del), _mm_cmpeq_epi8(b, c2)))));
    };
    if (const char *found = findSixteenAtATime(p, end, hits))
        return found;
#endif
    for (; p < end; ++p) {
        const auto b = uchar(*p);
        if (b < 0x20 || b == 0x7f || b == 0xc2)
            break;
    }
    return p;
}

// Whether text is ASCII without control characters (blank to "~"), the common case of a tag,
// which is then valid UTF-8 on one line as it stands. Sixteen bytes at a time.
inline bool isPrintableAscii(QByteArrayView text)
{
    const char *p = text.data();
    const char *const end = p + text.size();
#ifdef __SSE2__
    if (end - p >= 16) {
        const __m128i high = _mm_set1_epi8(char(0xe0)), zero = _mm_setzero_si128(),
                      del = _mm_set1_epi8(0x7f);
        // Bytes from 0x80 on have their high bit set, which movemask takes.
        const auto others = [&](const char *at) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            return _mm_movemask_epi8(
                _mm_or_si128(b, _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(b, high), zero),
                                             _mm_cmpeq_epi8(b, del))));
        };
        for (; end - p >= 16; p += 16) {
            if (others(p))
                return false;
        }
        return p == end || !others(end - 16);
    }
#endif
    for (; p < end; ++p) {
        if (uchar(*p) < 0x20 || uchar(*p) >= 0x7f)
            return false;
    }
    return true;
}
