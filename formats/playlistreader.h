#pragma once

#include "playlistentry.h"

#include <QString>

class FormatCatalogue;
class Reporter;

// Reads a play-list file back through its format's templates, front to back in one pass.
class PlayListReader
{
public:
    enum class Result {
        Finished,   // the load ran to its end
        NoFormat,   // no format has the extension: prompt shown; entries and folder untouched
        OpenFailed, // the file could not be opened: reported; entries and folder untouched
        Stopped,    // a format error report stopped it: entries hold what was read before it,
                    // folder what a "%D" field set
    };

    PlayListReader(FormatCatalogue &catalogue, Reporter &reporter);

    // Replaces entries (from the moment the file is open) and may set folder from a "%D"
    // field of the header or footer. Entries whose line names no folder get defaultFolder.
    // The caller does the finish: status bar, file view, buttons.
    Result LoadPlayList(const QString &path, const QString &defaultFolder, PlayList &entries,
                        QString &folder);

private:
    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;
    QString m_inputReplacer; // the one-character push-back between a field and what follows
};
