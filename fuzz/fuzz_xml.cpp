// The XML lists' readers over a file from the input: its first byte chooses the reader (XSPF,
// WPL, ASX by its value modulo 3), the rest is the file.

#include "readers/asxreader.h"
#include "readers/wplreader.h"
#include "readers/xspfreader.h"
#include "standardreaderrun.h"

#include <cstddef>
#include <cstdint>

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static XspfReader xspf;
    static WplReader wpl;
    static AsxReader asx;
    if (size == 0)
        return 0;
    StandardReader *const readers[] = {&xspf, &wpl, &asx};
    runStandardReader(*readers[data[0] % 3], data + 1, size - 1);
    return 0;
}
