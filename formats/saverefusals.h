#pragma once

#include "playlist.h"
#include "playlistwriter.h"

#include <optional>

// The refusals of a save, after its trial expansions and before anything is written: entries
// and texts that would not read back as written. Each gives the result after the report that
// says why, or nothing.
namespace PlayListSave {

struct SaveJob;

// A line break written inside a line makes the list read back as other entries; a NUL has no
// place in a list either. Refused with a report, or nothing.
std::optional<PlayListWriter::Result> refusedBreaks(const SaveJob &job);

// Names that would not read back as written: a "\\" where the format writes "\\" between
// folders, and bytes that are not UTF-8 in an XML format. Refused with a report, or nothing.
std::optional<PlayListWriter::Result> refusedNames(const SaveJob &job);

// The reader refuses a line longer than it takes, so none is written. An entry's lines are
// expanded to be measured only where a bound on them, from the lengths of what its codes
// write, goes past the limit. Refused with a report, or nothing.
std::optional<PlayListWriter::Result> refusedLength(const SaveJob &job, const PlayList &entries);

} // namespace PlayListSave
