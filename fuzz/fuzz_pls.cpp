// The PLS reader over a file made of the input.

#include "readers/plsreader.h"
#include "standardreaderrun.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PlsReader reader;
    runStandardReader(reader, data, size);
    return 0;
}
