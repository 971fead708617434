#pragma once

#include "playlistentry.h"

#include <QString>

// Small valid media files, tagged with TagLib, for the tests and the bench.
namespace TaggedFiles {

enum class Kind { Mp3, Flac, OggVorbis };

// A file of three seconds of silence at path (Ogg Vorbis: a copy of tests/data/silence.ogg), with
// the given tags (empty parts left out). Gives false when it could not be written.
bool write(const QString &path, Kind kind, const EntryMetadata &tags);

} // namespace TaggedFiles
