#pragma once

#include "commandtable.h"
#include "playlist.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "standarderrorreporter.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class FormatCatalogue;
class PlayListAppender;
class QCommandLineParser;
class SettingsStore;

// tallomir-cli: parses the command line, runs one command against the user's settings store
// and gives the exit status (exitstatus.h).
class CommandLineTool
{
public:
    CommandLineTool();
    ~CommandLineTool();
    CommandLineTool(const CommandLineTool &) = delete;
    CommandLineTool &operator=(const CommandLineTool &) = delete;

    // arguments[0] is the program. argumentBytes are the same as the system gave them: paths
    // among them that are not UTF-8 are taken as those bytes.
    int run(const QStringList &arguments, const QList<QByteArray> &argumentBytes = {});

private:
    // The table names the commands' handlers.
    friend const QList<CommandTable::Command> &CommandTable::commands();
    // check and repair load and save as the other commands do.
    friend class RepairCommand;

    int runCommand(const CommandTable::Command &command, const QStringList &arguments);

    int formats(const QStringList &positional, const QCommandLineParser &parser);
    int format(const QStringList &positional, const QCommandLineParser &parser);
    int presets(const QStringList &positional, const QCommandLineParser &parser);
    int StoreFormat(const QStringList &positional, const QCommandLineParser &parser);
    int DeleteFormat(const QStringList &positional, const QCommandLineParser &parser);
    int filter(const QStringList &positional, const QCommandLineParser &parser);
    int save(const QStringList &positional, const QCommandLineParser &parser);
    int load(const QStringList &positional, const QCommandLineParser &parser);
    int convert(const QStringList &positional, const QCommandLineParser &parser);
    int check(const QStringList &positional, const QCommandLineParser &parser);
    int repair(const QStringList &positional, const QCommandLineParser &parser);
    // The save's reading of the tags a format needs, with progress on a terminal; none with
    // --no-tags.
    static PlayListWriter::TagCompleter tagCompleterUnless(const QCommandLineParser &parser);

    // The Index position of the format that name denotes, letter case aside, or -1 after a
    // message. names is filled with the format names.
    qsizetype findKnownName(const QString &name, QStringList &names);
    // The channel of a play-list argument, its format named by formatOption; "-" reads or
    // writes descriptor. Nothing after a usage message.
    std::optional<PlayListChannel> channelOf(const QString &argument,
                                             const QCommandLineParser &parser,
                                             const QString &formatOption, int descriptor,
                                             const QString &command);
    // The entries of standard input's paths, each ended by separator (a line feed also after
    // a carriage return), as the bytes they are. Gives Success, or after a message
    // FileAccessError when it cannot be read and FormatErrorStopped for a path longer than a
    // list's line may be.
    // Where save takes relative paths from: DIR made absolute against the current directory,
    // as named (also the folder of a name without one; the root is "") and with its links
    // resolved (where a ".." is worked out, as the system does).
    struct PathBase
    {
        QByteArray folder;
        QByteArray real;
    };
    static PathBase pathBaseOf(const QString &folder);
    int readStandardInput(const PathBase &base, char separator, PlayList &entries);
    int usageFailure(const QString &message, const QString &command = QString());
    void write(const QByteArray &bytes);

    // Appends the entry of a path: its folder, the base's for a name without one; a relative
    // path is taken from the base, so that the list names the same file wherever it is saved.
    static void appendPath(PlayListAppender &appender, QByteArrayView path, const PathBase &base);
    // The bytes of a path argument, looked for among m_argumentBytes from from on, which moves
    // past the one found.
    QByteArray argumentBytes(const QString &argument, qsizetype &from) const;
    // A list argument's path, and the folder of its entries whose line names none.
    static QString inputPath(const QString &argument);
    static QString defaultFolderOf(const QString &argument, const QString &path);
    static int statusOf(PlayListWriter::Result result);
    static int statusOf(PlayListReader::Result result);

    StandardErrorReporter m_reporter;
    QFile m_output;
    QList<QByteArray> m_argumentBytes;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FormatCatalogue> m_catalogue;
};
