// The PLS reader over a file made of the input.

#include "readers/plsreader.h"
#include "standardreaderrun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PlsReader reader;
    RunStandardReader(reader, data, size);
    return 0;
}
