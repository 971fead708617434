#pragma once

#include <QByteArrayView>
#include <QStringView>

// The order of names as people read them: a run of digits counts by its value ("track2" before
// "track10", "07" as 7), everything else unit by unit with letter case ignored; names equal so
// are ordered with their case, then as they are, so that the order is total. The same order on
// UTF-16 texts and on UTF-8 bytes, which need no text made of them.
//
// Underneath, a name is a string of key units compared one after the other: each character
// (case-folded for the first comparison) as its UTF-16 units, and each run of digits as the
// digit '0', the count of its digits after any leading zeros, and those digits. No other
// character is a digit, so a run and a character compare as their first characters do.
class NaturalOrder
{
public:
    // Below, equal to or above 0 as a is before, equal to or after b.
    static int compare(QStringView a, QStringView b);
    static int compareUtf8(QByteArrayView a, QByteArrayView b);

    // The case-folded key units of a UTF-8 name from unit from on, at most count of them into
    // units; the rest of units is left alone. Returns whether the key goes on after them.
    // Sorting by these first and then by CompareUtf8 among the names alike in them gives the
    // order of CompareUtf8.
    static bool foldedKeyUnits(QByteArrayView utf8, qsizetype from, char16_t *units,
                               qsizetype count, qsizetype *written);
};
