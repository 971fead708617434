#pragma once

#include "playlistchannel.h"
#include "playlistentry.h"
#include "playlistinput.h"

#include <QString>
#include <QStringView>

#include <optional>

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

private:
    enum class Section { Header, Footer };

    // A header or footer field: the length of the literal run matched after it, and its text
    // from the second character on (the walk holds the first).
    struct StreamField
    {
        qsizetype matched = 0;
        QString value;
    };

    // Walks a header or footer template from position i against the input, setting folder at
    // each "%D" field. False when a report stopped the load.
    bool WalkStreamTemplate(const QString &templ, qsizetype i, Section section, QString &folder);
    // The line break after the header. False when a report stopped the load.
    bool ReadHeaderLineEnd();
    // The field whose code letter stands at k; nothing after a report. (No marker string:
    // a NUL character read from a file is text.)
    std::optional<StreamField> ReadStreamField(const QString &templ, qsizetype k);
    // Matches one body line, filling entry. False when a report stopped the load.
    bool MatchBodyLine(const QString &body, QStringView line, const QString *previousFolder,
                       PlayListEntry &entry, bool &folderNamed);
    // The text of the body field whose code letter stands at k, found in line from p;
    // nothing after a report.
    std::optional<QStringView> ReadLineField(const QString &body, qsizetype k, QStringView line,
                                             qsizetype p);

    // The next character for the header or footer: the push-back first.
    bool TakeChar(QChar &c);
    // Each closes the input, reports and gives false.
    bool ReportFormatError(const QString &message);
    bool ReportMismatch();
    bool ReportReadError();
    bool ReportLineTooLong();
    // The input ended where the templates still need characters.
    bool ReportEndOfInput();
    // A read error or an overlong line, when the input ended because of one.
    bool ReportInputTrouble();
    void ReserveEntries(PlayList &entries, qint64 bodyStart) const;

    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;
    QString m_inputReplacer; // the one-character push-back between a field and what follows
    PlayListInput m_input;   // the play-list file during a load
    QString m_path;          // its path, for the reports
    Result m_stopped = Result::Stopped; // what the last report makes of the load
};
