#pragma once

#include <QString>

// The one rule by which two format names are the same name: equal but for the letter case of A
// to Z, as the store compares its sections.
bool sameFormatName(const QString &a, const QString &b);
