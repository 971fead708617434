#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// The fuzz input cut at its first count - 1 NUL bytes into count parts; the last part keeps
// the rest, NULs included. Missing parts are empty.
QList<QByteArray> SplitFuzzInput(const uint8_t *data, size_t size, int count);

// Stops the process with a report the fuzzer records, when an invariant does not hold.
void FuzzCheck(bool condition, const char *what);
