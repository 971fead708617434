#pragma once

#include "playlistformat.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// The fuzz input cut at its first count - 1 NUL bytes into count parts; the last part keeps
// the rest, NULs included. Missing parts are empty.
QList<QByteArray> splitFuzzInput(const uint8_t *data, size_t size, int count);

// The format options from the input's length: every input meets some, and each option is met.
FormatOptions fuzzOptions(size_t size);

// Stops the process with a report the fuzzer records, when an invariant does not hold.
void fuzzCheck(bool condition, const char *what);
