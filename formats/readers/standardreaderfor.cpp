/*
 * Turns a "Read as" kind into a newly made reader that the caller owns and uses through
 * StandardReader alone.
 */
#include "standardreaderfor.h"

#include "asxreader.h"
#include "m3ureader.h"
#include "plsreader.h"
#include "wplreader.h"
#include "xspfreader.h"

std::unique_ptr<StandardReader> standardReaderFor(FormatOptions::ReadAs kind)
{
    switch (kind) {
    case FormatOptions::ReadAs::M3u:
        return std::make_unique<M3uReader>();
    case FormatOptions::ReadAs::Pls:
        return std::make_unique<PlsReader>();
    case FormatOptions::ReadAs::Xspf:
        return std::make_unique<XspfReader>();
    case FormatOptions::ReadAs::Wpl:
        return std::make_unique<WplReader>();
    case FormatOptions::ReadAs::Asx:
        return std::make_unique<AsxReader>();
    case FormatOptions::ReadAs::Template:
        break;
    }
    // Reached for Template and for a value that no case lists, so callers must test for null.
    return nullptr;
}
