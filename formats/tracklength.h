#pragma once

#include <QString>
#include <QStringView>

// A length in whole seconds as "m:ss", or "h:mm:ss" from an hour on; "" when unknown (< 0).
QString lengthText(int seconds);
// The same as bytes at out, which has room for LengthTextRoom of them; gives their end.
char *writeLengthText(int seconds, char *out);
inline constexpr qsizetype LengthTextRoom = 16;

// The seconds of a "m:ss" or "h:mm:ss" text (minutes may run past 59 in the first form), or
// -1 when the text is none of those. Blanks around the text are no part of it.
int secondsOfLengthText(QStringView text);

// The seconds of a decimal text (blanks around it left out), or -1 for "-1", "" or any other
// text.
int secondsOfText(QStringView text);
