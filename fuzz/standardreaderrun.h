#pragma once

#include <cstddef>
#include <cstdint>

class StandardReader;

// Writes the input to a real file, reads it with reader through the input as a load does, and
// checks what every standard reader must keep to: the input read to its end or to what ends
// the list, entries of valid UTF-8 that decode to themselves, lengths whole seconds or -1.
void runStandardReader(StandardReader &reader, const uint8_t *data, size_t size);
