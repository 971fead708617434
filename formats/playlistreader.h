#pragma once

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
class PlayListAppender;
class Reporter;
class StandardReader;

// Reads a play-list file back through its format's templates, front to back in one pass.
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
    static QString LineTooLongText(qint64 line, const QString &path);

    // Progress and stopping for a load watched from another thread; null for none.
    void SetControl(LoadControl *control) { m_input.SetControl(control); }
    FormatCatalogue &Catalogue() const { return m_catalogue; }
    Reporter &UsedReporter() const { return m_reporter; }

private:
    using Section = TemplateCodes::Section;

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
    // The texts of one entry as the body's fields give them: parts of the line read where a
    // field stands as it is, else texts of their own (converted ones, and all of them once
    // kept past their line).
    struct BodyEntry
    {
        QStringView fileName;
        QStringView folder;
        QString fileNameText;
        QString folderText;
        EntryMetadata metadata; // from the tag codes' fields
        // A path field's bytes where they are not UTF-8 (a line that is not, or a %u escape
        // of such bytes): the entry is those bytes when a file of them exists.
        QByteArray fileNameBytes;
        QByteArray folderBytes;
        bool hasFileNameBytes = false;
        bool hasFolderBytes = false;

        void SetFileName(QString text)
        {
            fileNameText = std::move(text);
            fileName = fileNameText;
        }
        void SetFolder(QString text)
        {
            folderText = std::move(text);
            folder = folderText;
        }
        // Makes every text its own, so that it outlives the line it came from.
        void Keep();
    };

    // A one-line body of ASCII literal runs and the codes of the number, the file name, the
    // folder and the full name, for a format without options, matched on a line's bytes: each
    // literal run, and the code that follows it (none after the last run).
    struct ByteStep
    {
        QByteArray literal;
        TemplateCodes::Code code;
    };
    // The steps of body, or none when it is not of that kind.
    static std::vector<ByteStep> ByteStepsOf(const QString &body);
    // Matches a valid UTF-8 line as MatchBodyLine does. False when it needs MatchBodyLine:
    // it does not match (MatchBodyLine reports it) or its folder is relative to the list.
    bool MatchBodyBytes(QByteArrayView line, QByteArrayView &fileName, QByteArrayView &folder,
                        bool &folderNamed) const;

    // Matches one body line, filling entry. False when a report stopped the load.
    bool MatchBodyLine(const QString &body, QStringView line, BodyEntry &entry, bool &folderNamed);
    // Puts a body field's text into the entry by its code (not the number).
    void TakeBodyField(TemplateCodes::Code code, QStringView field, BodyEntry &entry,
                       bool &folderNamed);
    // Notes the bytes of a path field that are not UTF-8 in entry, as the field's text went
    // there (TakeBodyField): text is the field after any separator conversion.
    void TakeFieldBytes(TemplateCodes::Code code, QStringView text, BodyEntry &entry) const;
    // Appends the entry as its bytes when it has any that are not UTF-8 and a file of them
    // exists; false otherwise (it is then appended as text).
    static bool AppendedAsBytes(PlayListAppender &appender, const BodyEntry &entry,
                                bool folderNamed, QByteArrayView defaultFolder);
    // The field of a tag code, unescaped.
    static void TakeTagField(TemplateCodes::Code code, const QString &text, BodyEntry &entry);
    // The metadata the body's fields gave, for the entry appended last.
    static void TakeMetadata(PlayListAppender &appender, const BodyEntry &entry);

    // Opens the play list, or reports why not. Empties the push-back first.
    bool OpenInput(const QString &path, const PlayListChannel &channel);
    // The load of a format that asks for a standard reader.
    Result LoadStandard(StandardReader &reader, const QString &path, const QString &defaultFolder,
                        PlayList &entries, const PlayListChannel &channel);

    // Line by line: a body of several lines, or a format with a comment prefix (whose header
    // and footer are then matched line by line too). Goes on after the header when that was
    // read as characters. Gives the load's result.
    Result LoadByLines(const QString &defaultFolder, PlayList &entries, QString &folder);
    enum class Offered { Taken, Passed, Stopped };
    enum class Fit { Matches, DoesNotMatch, Failed };
    // Offers a file line to the template lines from j on: a line with the comment prefix to
    // the optional lines there (else it is a comment), any other line to the first line that is
    // not optional, passing over the optional ones before it. Passed: the line belongs to what
    // follows these lines. j moves past the lines matched and passed over.
    Offered Offer(const QStringList &lines, qsizetype &j, QStringView line,
                  const std::function<Fit(const QString &)> &fit);
    bool IsOptional(const QString &templateLine) const;
    // Whether every template line from j on is optional.
    bool OnlyOptionalFrom(const QStringList &lines, qsizetype j) const;
    // One header or footer line against one file line, setting folder at a "%D" field when
    // the whole line fits. False when it does not (reported unless on trial).
    bool MatchStreamLine(const QString &templ, QStringView line, Section section, QString &folder);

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
    bool ReportCutBeforeFooter();
    // A standard reader's list that ends before its own end.
    bool ReportCutShort();
    // Gives the number of entries that the list now has room for.
    qsizetype ReserveEntries(PlayList &entries, qint64 bodyStart) const;

    FormatCatalogue &m_catalogue;
    Reporter &m_reporter;
    QString m_inputReplacer; // the one-character push-back between a field and what follows
    PlayListInput m_input;   // the play-list file during a load
    QString m_path;          // its path, for the reports
    Result m_stopped = Result::Stopped; // what the last report makes of the load

    // The format's options, and what follows from them, during a load.
    FormatOptions m_options;
    std::vector<ByteStep> m_byteSteps; // of the body, when lines can be matched as bytes
    bool m_unescape = false;
    bool m_backslash = false;
    ListFolder m_listFolder; // what relative paths are relative to
    // The templates split into lines, for a load line by line; the header's and footer's only
    // with a comment prefix.
    QStringList m_headerLines;
    QStringList m_bodyLines;
    QStringList m_footerLines;
    QString m_footer;
    // While on trial a mismatch is not reported but noted.
    bool m_trial = false;
    bool m_noMatch = false;
};
