#pragma once

#include "playlist.h"
#include "playlistentry.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

// Reads the tags of media files with TagLib. A file TagLib does not know, or cannot read,
// gives no metadata and no message. Safe to use from several threads at once.
class TagReader
{
public:
    struct FileTags
    {
        EntryMetadata metadata;
        bool missing = false; // there is no file at the path
    };
    // How much one file may take: past either, the file gives no tags, as an unreadable one.
    struct Bound
    {
        std::chrono::steady_clock::duration time = std::chrono::seconds(2);
        std::int64_t bytes = std::int64_t(64) << 20;
    };
    // A tag's text is cut to this many bytes of UTF-8, so that a line holding it stays well
    // within what the play list's reader takes.
    static constexpr qsizetype MaxTextBytes = 64 * 1024;

    // A file's tags; a set cancel ends the reading, the file giving no tags.
    static FileTags read(const QString &path, const std::atomic<bool> *cancel = nullptr);
    static FileTags read(const QString &path, const std::atomic<bool> *cancel, Bound bound);
    using Reader = std::function<FileTags(const QString &path, const std::atomic<bool> *cancel)>;
    // Only whether there is a file at the path, for an entry whose tags a list gave.
    static FileTags look(const QString &path);

    // Reads the tags of every entry whose tags are not known yet into entries, on the tag
    // pool. progress is told (entries done, entries to do) now and then; reading stops,
    // giving false, soon after cancel is set, with what was read by then in entries.
    static bool readMissing(PlayList &entries,
                            const std::function<void(qsizetype, qsizetype)> &progress = {},
                            const std::atomic<bool> *cancel = nullptr);
    // Entries whose tags are not known yet.
    static qsizetype countMissing(const PlayList &entries);
};
