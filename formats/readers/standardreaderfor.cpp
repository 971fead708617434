#include "standardreaderfor.h"

#include "m3ureader.h"
#include "plsreader.h"

std::unique_ptr<StandardReader> StandardReaderFor(FormatOptions::ReadAs kind)
{
    switch (kind) {
    case FormatOptions::ReadAs::M3u:
        return std::make_unique<M3uReader>();
    case FormatOptions::ReadAs::Pls:
        return std::make_unique<PlsReader>();
    case FormatOptions::ReadAs::Template:
    case FormatOptions::ReadAs::Xspf:
    case FormatOptions::ReadAs::Wpl:
    case FormatOptions::ReadAs::Asx:
        break;
    }
    return nullptr;
}
