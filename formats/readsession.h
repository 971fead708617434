#pragma once

#include "pathhelpers.h"
#include "playlist.h"
#include "playlistchannel.h"
#include "playlistformat.h"
#include "playlistinput.h"
#include "playlistreader.h"
#include "templatecodes.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlayListAppender;
class Reporter;

// One load of a play list through its format's templates: the input, the format's options and
// what follows from them, and where the load stands. Made afresh for each load, so that
// nothing of one load reaches the next. Its code lies in files by job: readsession.cpp (set-up,
// the input and the reports), readsessionheaderfooter.cpp (header and footer matching),
// readsessionbody.cpp (body lines and the byte path), readsessionlines.cpp (the line-by-line
// matcher).
class ReadSession
{
public:
    using Result = PlayListReader::Result;

    ReadSession(Reporter &reporter, LoadControl *control);

    // Reads the list at path through format's templates; as PlayListReader::LoadPlayList.
    Result load(const QString &path, const PlayListFormat &format, const QString &defaultFolder,
                PlayList &entries, QString &folder, const PlayListChannel &channel);

    // For a load by a standard reader.
    // Opens the play list, or reports why not.
    bool openInput(const QString &path, const PlayListChannel &channel);
    PlayListInput &input() { return m_input; }
    // What the last report makes of the load.
    Result stopped() const { return m_stopped; }
    // Each closes the input, reports and gives false.
    bool reportMismatch();
    // A read error or an overlong line, when the input ended because of one.
    bool reportInputTrouble();
    // A standard reader's list that ends before its own end.
    bool reportCutShort();
    void close() { m_input.close(); }

private:
    using Section = TemplateCodes::Section;
    using Code = TemplateCodes::Code;

    // The format's options and templates, and what follows from them.
    void prepare(const QString &path, const PlayListFormat &format);

    // Header and footer matching (readsessionheaderfooter.cpp).
    // A header or footer field: the length of the literal run matched after it, and its text
    // from the second character on (the walk holds the first).
    struct StreamField
    {
        qsizetype matched = 0;
        QString value;
    };
    // Walks a header or footer template from position i against the input, setting folder at
    // each "%D" field. False when a report stopped the load.
    bool walkStreamTemplate(const QString &templ, qsizetype i, Section section, QString &folder);
    // The line break after the header. False when a report stopped the load.
    bool readHeaderLineEnd();
    // The field whose code letter stands at k; nothing after a report. (No marker string:
    // a NUL character read from a file is text.)
    std::optional<StreamField> ReadStreamField(const QString &templ, qsizetype k);
    // One header or footer line against one file line, setting folder at a "%D" field when
    // the whole line fits. False when it does not (reported unless on trial).
    bool matchStreamLine(const QString &templ, QStringView line, Section section, QString &folder);
    // The footer from after its literal start, against the rest of the line that began it,
    // that line's break and on. False when a report stopped the load.
    bool walkFooterFrom(QStringView line, QString &folder);

    // Body lines and the byte path (readsessionbody.cpp).
    // The texts of one entry as the body's fields give them: parts of the line read where a
    // field stands as it is, else texts of their own (converted ones, and all of them once
    // kept past their line).
    struct BodyEntry
    {
        QStringView fileName;
        QStringView folder;
        QString fileNameText;
        QString folderText;
        // From the tag codes' fields, as UTF-8 for the list.
        std::string title, artist, album;
        int seconds = -1;
        // A path field's bytes where they are not UTF-8 (a line that is not, or a %u escape
        // of such bytes): the entry is those bytes when a file of them exists.
        QByteArray fileNameBytes;
        QByteArray folderBytes;
        bool hasFileNameBytes = false;
        bool hasFolderBytes = false;

        void setFileName(QString text)
        {
            fileNameText = std::move(text);
            fileName = fileNameText;
        }
        void setFolder(QString text)
        {
            folderText = std::move(text);
            folder = folderText;
        }
        // Makes every text its own, so that it outlives the line it came from.
        void keep();
    };
    // A one-line body of ASCII literal runs and the codes of the number, the file name, the
    // folder and the full name, for a format without options, matched on a line's bytes: each
    // literal run, and the code that follows it (none after the last run).
    struct ByteStep
    {
        QByteArray literal;
        TemplateCodes::Code code;
    };
    // A body of one line, read as bytes where it can be, then the footer. Gives the load's
    // result.
    Result loadOneLineBody(const QString &body, const QString &defaultFolder, PlayList &entries,
                           QString &folder);
    // A body line that the byte path did not take, matched as characters and appended. False
    // when a report stopped the load.
    bool appendBodyLine(const QString &body, QStringView line, QByteArrayView bytes,
                        PlayList &entries, PlayListAppender &appender, const QString &defaultFolder,
                        const QByteArray &defaultUtf8);
    // The steps of body, or none when it is not of that kind.
    static std::vector<ByteStep> byteStepsOf(const QString &body);
    // Matches a valid UTF-8 line as MatchBodyLine does. False when it needs MatchBodyLine:
    // it does not match (MatchBodyLine reports it) or its folder is relative to the list.
    bool matchBodyBytes(QByteArrayView line, QByteArrayView &fileName, QByteArrayView &folder,
                        bool &folderNamed) const;
    // Matches one body line, filling entry. False when a report stopped the load.
    bool matchBodyLine(const QString &body, QStringView line, BodyEntry &entry, bool &folderNamed);
    // The text of the body field whose code letter stands at k, found in line from p;
    // nothing after a report.
    std::optional<QStringView> ReadLineField(const QString &body, qsizetype k, QStringView line,
                                             qsizetype p);
    // Puts a body field's text into the entry by its code (not the number).
    void takeBodyField(Code code, QStringView field, BodyEntry &entry, bool &folderNamed);
    // The path codes' part of TakeBodyField: text is the field after any conversion (convert).
    void takePathField(Code code, QStringView text, bool convert, BodyEntry &entry,
                       bool &folderNamed);
    // Notes the bytes of a path field that are not UTF-8 in entry, as the field's text went
    // there (TakeBodyField): text is the field after any separator conversion.
    void takeFieldBytes(Code code, QStringView text, BodyEntry &entry) const;
    // Appends the entry as its bytes when it has any that are not UTF-8 and a file of them
    // exists; false otherwise (it is then appended as text).
    static bool appendedAsBytes(PlayListAppender &appender, const BodyEntry &entry,
                                bool folderNamed, QByteArrayView defaultFolder);
    // Appends the entry: as its bytes where AppendedAsBytes takes it, else as text, then its
    // metadata.
    void appendEntry(PlayListAppender &appender, const BodyEntry &entry, bool folderNamed,
                     const QString &defaultFolder, const QByteArray &defaultUtf8);
    // The field of a tag code, unescaped.
    static void takeTagField(Code code, QStringView text, BodyEntry &entry);
    // The metadata the body's fields gave, for the entry appended last.
    static void takeMetadata(PlayListAppender &appender, const BodyEntry &entry);

    // The line-by-line matcher (readsessionlines.cpp).
    // Line by line: a body of several lines, or a format with a comment prefix (whose header
    // and footer are then matched line by line too). Goes on after the header when that was
    // read as characters. Gives the load's result.
    Result loadByLines(const QString &defaultFolder, PlayList &entries, QString &folder);
    enum class Offered { Taken, Passed, Stopped };
    enum class Fit { Matches, DoesNotMatch, Failed };
    using Fitter = std::function<Fit(const QString &)>;
    // Where the footer begins: the literal starts of its lines up to its first that is not
    // optional, and whether the list must have one.
    struct FooterStarts
    {
        QStringList starts;
        bool needed = false;
    };
    // The entry whose body lines are being matched.
    struct LinesEntry
    {
        BodyEntry entry;
        bool folderNamed = false;
        bool started = false; // a line of the entry has matched
        qsizetype j = 0;      // the body line to match next
    };
    // The next file line: the one held back first.
    bool nextLine();
    // Matches the template lines against the file's lines as header or footer; ends at the
    // last of them or where a line belongs to what follows (held back when holdBack). False
    // when a report stopped the load.
    bool readFrameLines(const QStringList &lines, Section section, QString &folder, bool holdBack);
    // The fit of a header or footer line, on trial.
    Fitter fitFrameLine(Section section, QString &folder);
    FooterStarts findFooterStarts() const;
    // The body's entries up to the footer or the end of the input. False when a report
    // stopped the load; footerFound tells whether a footer's line is held back.
    bool readBodyLines(const QString &defaultFolder, PlayList &entries, const FooterStarts &footer,
                       bool &footerFound);
    // The fit of a body line into current, on trial.
    Fit fitBodyLine(const QString &templ, LinesEntry &current);
    // Appends the entry of current and begins the next.
    void appendLinesEntry(LinesEntry &current, PlayList &entries, PlayListAppender &appender,
                          const QString &defaultFolder, const QByteArray &defaultUtf8);
    // Offers a file line to the template lines from j on: a line with the comment prefix to
    // the optional lines there (else it is a comment), any other line to the first line that is
    // not optional, passing over the optional ones before it. Passed: the line belongs to what
    // follows these lines. j moves past the lines matched and passed over.
    Offered offer(const QStringList &lines, qsizetype &j, QStringView line, const Fitter &fit);
    bool isOptional(const QString &templateLine) const;
    // Whether every template line from j on is optional.
    bool onlyOptionalFrom(const QStringList &lines, qsizetype j) const;

    // The input and the reports (readsession.cpp).
    // The next character for the header or footer: the push-back first.
    bool takeChar(QChar &c);
    bool reportFormatError(const QString &message);
    bool reportReadError();
    bool reportLineTooLong();
    // The input ended where the templates still need characters.
    bool reportEndOfInput();
    bool reportCutBeforeFooter();
    // Closes the input at the load's end.
    Result finish();
    // Makes room for the entries still to come when the list is full.
    void makeRoom(PlayList &entries)
    {
        if (entries.size() >= m_reserved)
            m_reserved = reserveEntries(entries);
    }
    // Gives the number of entries that the list now has room for.
    qsizetype reserveEntries(PlayList &entries) const;

    Reporter &m_reporter;
    QString m_inputReplacer; // the one-character push-back between a field and what follows
    PlayListInput m_input;   // the play-list file
    QString m_path;          // its path, for the reports
    Result m_stopped = Result::Stopped; // what the last report makes of the load

    // The format's options and templates, and what follows from them.
    FormatOptions m_options;
    QString m_header;
    QString m_body;
    QString m_footer;
    std::vector<ByteStep> m_byteSteps; // of the body, when lines can be matched as bytes
    bool m_unescape = false;
    bool m_backslash = false;
    bool m_byLines = false;
    ListFolder m_listFolder; // what relative paths are relative to
    // The templates split into lines, for a load line by line; the header's and footer's only
    // with a comment prefix.
    QStringList m_headerLines;
    QStringList m_bodyLines;
    QStringList m_footerLines;
    // While on trial a mismatch is not reported but noted.
    bool m_trial = false;
    bool m_noMatch = false;

    // Where the body stands: its first byte, and the entries the list has room for.
    qint64 m_bodyStart = 0;
    qsizetype m_reserved = 0;
    // Line by line: the file line read last, and whether it is held back for what follows.
    QStringView m_line;
    bool m_pending = false;
};
