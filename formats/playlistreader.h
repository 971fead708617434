#pragma once

#include "loadcontrol.h"
#include "pathhelpers.h"
#include "playlist.h"
#include "playlistchannel.h"
#include "playlistformat.h"
#include "playlistinput.h"
#include "templatecodes.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

class FormatCatalogue;
class Reporter;
class StandardReader;

// Reads a play-list file back through its format's templates, front to back in one pass (each
// load a ReadSession of its own), or through a standard reader where the format asks for one.
class PlayListReader
{
    Q_DECLARE_TR_FUNCTIONS(PlayListReader)

public:
    enum class Result {
        Finished,   // the load ran to its end
        NoFormat,   // no format has the extension: prompt shown; entries and folder untouched
        OpenFailed, // the file could not be opened: reported; entries and folder untouched
        Stopped,    // a format error report, an overlong line or a list that ends before
                    // its footer stopped it: entries hold what was read before it, folder what
                    // a "%D" field set
        ReadFailed, // reading failed midway: reported; entries and folder as for Stopped
    };

    PlayListReader(FormatCatalogue &catalogue, Reporter &reporter);

    // Replaces entries (from the moment the file is open) and may set folder from a "%D"
    // field of the header or footer. Entries whose line names no folder get defaultFolder.
    // The caller does the finish: status bar, file view, buttons. The channel can name the
    // format and the descriptor to read instead.
    Result LoadPlayList(const QString &path, const QString &defaultFolder, PlayList &entries,
                        QString &folder, const PlayListChannel &channel = {});
    // The same with the format given, the channel's name unused: the catalogue is not touched,
    // so that a load can run on a thread of its own.
    Result LoadPlayList(const QString &path, const PlayListFormat &format,
                        const QString &defaultFolder, PlayList &entries, QString &folder,
                        const PlayListChannel &channel = {});

    // The message for a line longer than PlayListInput::MaxLineBytes at line (from 1) of the
    // list at path, which stops a load.
    static QString lineTooLongText(qint64 line, const QString &path);

    // Progress and stopping for a load watched from another thread; null for none.
    void setControl(LoadControl *control) { m_control = control; }
    FormatCatalogue &catalogue() const { return m_catalogue; }
    Reporter &usedReporter() const { return m_reporter; }

private:
    // The load of a format that asks for a standard reader.
    Result loadStandard(StandardReader &reader, const QString &path, const QString &defaultFolder,
                        PlayList &entries, const PlayListChannel &channel);

    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;
    LoadControl *m_control = nullptr;
};
