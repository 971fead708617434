#pragma once

#include <QByteArrayView>
#include <QString>

// What a file's tags, or a list that carried them, tell about an entry. Every part may be
// unknown: an empty text, or seconds -1.
struct EntryMetadata
{
    QString title;
    QString artist;
    QString album;
    int seconds = -1; // whole seconds

    bool isEmpty() const
    {
        return title.isEmpty() && artist.isEmpty() && album.isEmpty() && seconds < 0;
    }
    bool operator==(const EntryMetadata &other) const
    {
        return title == other.title && artist == other.artist && album == other.album &&
               seconds == other.seconds;
    }
    bool operator!=(const EntryMetadata &other) const { return !(*this == other); }
};

// The same as UTF-8 bytes, as a list keeps them and as readers and writers pass them on
// without a QString of each. Views: valid while what they look at is.
struct EntryMetadataUtf8
{
    QByteArrayView title;
    QByteArrayView artist;
    QByteArrayView album;
    int seconds = -1;

    bool isEmpty() const
    {
        return title.isEmpty() && artist.isEmpty() && album.isEmpty() && seconds < 0;
    }
};

// What is known about an entry beyond its name. Travels with the entry through edits.
struct EntryInfo
{
    EntryMetadata metadata;
    bool tagsKnown = false; // the file was looked at, or a list gave the metadata: no reading
    bool fromList = false;  // the metadata came from a list and wins over the file's tags
    bool missing = false;   // the file was looked for and is not there
    bool looked = false;    // the file itself was looked at: its tags and whether it is there

    bool isEmpty() const { return !tagsKnown && !missing && !looked && metadata.isEmpty(); }
    bool operator==(const EntryInfo &other) const
    {
        return metadata == other.metadata && tagsKnown == other.tagsKnown &&
               fromList == other.fromList && missing == other.missing && looked == other.looked;
    }
    bool operator!=(const EntryInfo &other) const { return !(*this == other); }
};

// One row of the play list: the file name and the folder it came from (a PlayList keeps its
// rows in a form of its own and makes these when asked).
struct PlayListEntry
{
    QString fileName;
    QString folder;
    EntryInfo info = {};

    // The same file; what is known about it does not make another entry.
    bool operator==(const PlayListEntry &other) const
    {
        return fileName == other.fileName && folder == other.folder;
    }
    bool operator!=(const PlayListEntry &other) const { return !(*this == other); }
};
