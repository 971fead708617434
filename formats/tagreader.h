#pragma once

#include "playlist.h"
#include "playlistentry.h"

#include <QString>

#include <atomic>
#include <functional>

// Reads the tags of media files with TagLib. A file TagLib does not know, or cannot read,
// gives no metadata and no message. Safe to use from any one thread at a time per file.
class TagReader
{
public:
    struct FileTags
    {
        EntryMetadata metadata;
        bool missing = false; // there is no file at the path
    };

    static FileTags Read(const QString &path);

    // Reads the tags of every entry whose tags are not known yet into entries. progress is
    // told (entries done, entries to do) now and then; reading stops, giving false, once
    // cancel is set.
    static bool ReadMissing(PlayList &entries,
                            const std::function<void(qsizetype, qsizetype)> &progress = {},
                            const std::atomic<bool> *cancel = nullptr);
    // Entries whose tags are not known yet.
    static qsizetype CountMissing(const PlayList &entries);
};
