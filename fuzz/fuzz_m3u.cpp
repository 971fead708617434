// The M3U reader over a file made of the input.

#include "readers/m3ureader.h"
#include "standardreaderrun.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static M3uReader reader;
    runStandardReader(reader, data, size);
    return 0;
}
