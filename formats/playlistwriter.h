#pragma once

#include "playlist.h"
#include "playlistchannel.h"
#include "playlistformat.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class FormatCatalogue;
class Reporter;

// Writes the play list through the header, body and footer templates of the format that the
// path's extension selects. UTF-8, every line ended by CR LF; but a path is not text: a name or
// folder that is not UTF-8 (a file system's bytes) is written by the path codes as the bytes it
// is, so that the list names that file. The file is replaced only when
// complete: a save that fails leaves an existing file as it was and creates no new one.
class PlayListWriter
{
    Q_DECLARE_TR_FUNCTIONS(PlayListWriter)

public:
    enum class Result {
        Saved,
        NoFormat,    // no format has the extension: the prompt was shown, nothing written
        FormatError, // a template does not fit: the format error report was made
        FileError,   // the file could not be written: a failure report names path and reason
        LineBreak,   // a name or folder holds a line break, which would split its line, or a
                     // NUL: the report names the first one; nothing written
        Cancelled,   // reading the tags the format needs was cancelled: nothing written
        Unwritable,  // an entry would not read back: a line longer than the reader takes, or
                     // a name that is not UTF-8 in an XML format; the report names the first one;
                     // nothing written
    };

    // Given the entries of a save whose body writes tags while some are not known, gives the
    // entries with the tags read, or nothing to cancel the save.
    using TagCompleter = std::function<std::optional<PlayList>(const PlayList &entries)>;

    PlayListWriter(FormatCatalogue &catalogue, Reporter &reporter);

    // The channel can name the format, and a descriptor to write to instead (as it goes: a
    // descriptor cannot be replaced whole, but nothing is written unless every template fits).
    // Without a tag completer the save writes the tags that are known.
    Result SavePlayList(const QString &path, const PlayList &entries, const QString &folder,
                        const PlayListChannel &channel = {}, const TagCompleter &completeTags = {});

    // Expands one template with the displayed folder and entry count given. entryNumber is -1
    // for the header and the footer; %r is relative to the folder of path. On a failure makes
    // the format error report (naming path) and gives EndOfData.
    QString ExpandTemplate(const QString &templ, int entryNumber, const QString &fileName,
                           const QString &entryFolder, const QString &path,
                           const QString &displayedFolder, qsizetype entryCount,
                           const FormatOptions &options = {}, const EntryInfo &info = {});

    // Whether a template holds a code that writes an entry's tags (%t %a %b %s %S).
    static bool writesTags(QStringView templ);

private:
    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;
};
