#pragma once

#include "playlistformat.h"
#include "standardreader.h"

#include <memory>

// The reader of a "Read as" kind; none for Template and for a kind that has no reader here.
std::unique_ptr<StandardReader> standardReaderFor(FormatOptions::ReadAs kind);
