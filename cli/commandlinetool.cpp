/*
 * Runs one command of the tool and turns its outcome into an exit status. run answers help and
 * version requests itself and passes other words to runCommand, which parses the options, checks
 * the arguments against the command table, opens the store and the catalogue, and calls the member
 * function the table names. Results go to m_output, messages to m_reporter. save, load and convert
 * settle their channels and folder map before they touch any entries. run flushes the output last,
 * because a failed write overrides the status the command gave.
 */
#include "commandlinetool.h"

#include "commandhelp.h"
#include "exitstatus.h"
#include "failure.h"
#include "formatcatalogue.h"
#include "formatname.h"
#include "jsonoutput.h"
#include "pathhelpers.h"
#include "playlistappender.h"
#include "playlistinput.h"
#include "readaskind.h"
#include "readymadeformat.h"
#include "repaircommand.h"
#include "repairplan.h"
#include "settingsstore.h"
#include "systemnames.h"
#include "tagreader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <unistd.h>
#include <utility>

using namespace CommandTable;
using namespace Qt::StringLiterals;

namespace {

const QString ToolName = QStringLiteral("tallomir-cli");

// How messages name "-".
const QString StandardInputName = QStringLiteral("standard input");
const QString StandardOutputName = QStringLiteral("standard output");

// PLAYLIST, INPUT and OUTPUT: absolute, as the program's file dialog gives them; "-" by the
// name of the stream it stands for.
QString playListPath(const QString &argument, const QString &streamName)
{
    return argument == StandardStream ? streamName : QFileInfo(argument).absoluteFilePath();
}

// The folder of entries whose line names none: the play list's own, or where the tool runs
// for standard input, which lies in no folder.
QString defaultFolder(const QString &argument, const QString &path)
{
    // The argument is tested and not path, since path holds the stream's display name by then.
    return argument == StandardStream ? QDir::currentPath() : FolderOfPath(path);
}

// The displayed folder of save, load and convert.
QString folderArgument(const QCommandLineParser &parser)
{
    // An option given with an empty value counts as set, so the empty folder is passed on and not
    // replaced by the current one.
    return parser.isSet(FolderOption) ? parser.value(FolderOption) : QDir::currentPath();
}

// "-h" or "--help" for the option called name.
bool isToolOption(const QString &argument, const QString &name)
{
    const QStringList &names = toolOption(name).names;
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString &optionName) { return argument == spelled(optionName); });
}

QCommandLineOption parserOption(const CommandTable::Option &option)
{
    // Qt wants the names without dashes and takes an option with an empty value name for a plain
    // switch, so a table entry needs a valueName if its option is to carry a value.
    return QCommandLineOption(option.names, option.help, option.valueName);
}

} // namespace

CommandLineTool::CommandLineTool() : m_reporter(ToolName)
{
    // Writes go to the descriptor past stdio's buffer, so anything printed through stdout itself
    // could appear out of order. QFile does not close a descriptor it was handed.
    m_output.open(fileno(stdout), QIODevice::WriteOnly);
}

// Defined here because deleting the store and the catalogue through their smart pointers needs
// both types complete.
CommandLineTool::~CommandLineTool() = default;

int CommandLineTool::run(const QStringList &arguments, const QList<QByteArray> &argumentBytes)
{
    // Kept for argumentBytes, which looks up paths whose bytes did not survive decoding.
    m_argumentBytes = argumentBytes;
    // value gives an empty string when there is no such argument, so this may come before the
    // count is tested. An empty argument that was really given passes that test and ends up in the
    // command lookup.
    const QString first = arguments.value(1);
    int status = UsageError;
    if (arguments.size() < 2) {
        status = usageFailure(QStringLiteral("no command given"));
    } else if (isToolOption(first, HelpOption)) {
        // The tool's own options count only as the first word; after a command name, --help is
        // left to that command's parser.
        write(CommandHelp::toolHelp());
        status = Success;
    } else if (isToolOption(first, VersionOption)) {
        write(QStringLiteral("%1 %2\n").arg(ToolName, QStringLiteral(TALLOMIR_VERSION)).toUtf8() +
              LicenceText);
        status = Success;
    } else if (first == QLatin1String("help")) {
        const QString topic = arguments.value(2);
        const QByteArray text =
            topic.isEmpty() ? CommandHelp::toolHelp() : CommandHelp::forCommand(topic);
        // A surplus word is reported ahead of an unknown topic: "help nosuch extra" complains
        // about "extra".
        if (arguments.size() > 3) {
            status = usageFailure(QStringLiteral("unexpected argument '%1'").arg(arguments.at(3)));
        } else if (text.isEmpty()) {
            status = usageFailure(QStringLiteral("no command is named '%1'").arg(topic));
        } else {
            write(text);
            status = Success;
        }
    } else if (first.startsWith(QLatin1Char('-'))) {
        status = usageFailure(QStringLiteral("unknown option '%1'").arg(first));
    } else {
        const CommandTable::Command *command = CommandTable::find(first);
        // mid(2) drops the program's name and the command's.
        status = command ? runCommand(*command, arguments.mid(2))
                         : usageFailure(QStringLiteral("no command is named '%1'").arg(first));
    }

    // Output is buffered, so a full disk or a closed pipe may show only at the flush. The error is
    // tested as well, for a write that failed earlier while the commands went on.
    if (!m_output.flush() || m_output.error() != QFileDevice::NoError) {
        m_reporter.writeLine(
            QStringLiteral("Could not write to standard output: %1").arg(m_output.errorString()));
        return FileAccessError;
    }
    return status;
}

int CommandLineTool::runCommand(const CommandTable::Command &command, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption(parserOption(toolOption(HelpOption)));
    for (const CommandTable::Option &option : command.options)
        parser.addOption(parserOption(option));
    // parse skips the first entry as the program's name, hence ToolName in front. Unlike process,
    // it reports errors to the caller and does not end the program, so run still gets to flush.
    if (!parser.parse(QStringList{ToolName} + arguments))
        return usageFailure(parser.errorText(), command.name);
    // Tested before the arguments are counted, so that "save --help" works without a PLAYLIST.
    if (parser.isSet(HelpOption)) {
        write(CommandHelp::forCommand(command.name));
        return Success;
    }

    const QStringList positional = parser.positionalArguments();
    // The count of arguments given is also the index of the first one missing: with one given of
    // two, the message names arguments.at(1).
    if (positional.size() < command.arguments.size()) {
        return usageFailure(
            QStringLiteral("%1 is missing").arg(command.arguments.at(positional.size())),
            command.name);
    }
    if (positional.size() > command.arguments.size() && command.moreArguments.isEmpty()) {
        return usageFailure(
            QStringLiteral("unexpected argument '%1'").arg(positional.at(command.arguments.size())),
            command.name);
    }
    // Only the required arguments are held to this; the counts tested above make at(i) valid for
    // each of them.
    for (qsizetype i = 0; i < command.arguments.size(); ++i) {
        if (positional.at(i).isEmpty()) {
            return usageFailure(QStringLiteral("%1 may not be empty").arg(command.arguments.at(i)),
                                command.name);
        }
    }

    try {
        // The catalogue works on the store, so the store comes first. Both are made after the
        // checks above, so wrong usage or a request for help does not open the settings.
        m_store = std::make_unique<SettingsStore>(m_reporter);
        m_catalogue = std::make_unique<FormatCatalogue>(*m_store, m_reporter);
        return (this->*command.run)(positional, parser);
    } catch (const Failure &failure) {
        // Only the store's access failures are expected here; whatever failed, nothing more
        // can be done, and the file or store named in the message is the cause.
        m_reporter.writeLine(failure.number() == Failure::AccessError
                                 ? failure.description()
                                 : QString::fromUtf8(failure.what()));
        return FileAccessError;
    }
}

int CommandLineTool::formats(const QStringList &, const QCommandLineParser &)
{
    for (const QString &name : m_catalogue->ListFormatNames())
        write((name + QLatin1Char('\n')).toUtf8());
    return Success;
}

int CommandLineTool::format(const QStringList &positional, const QCommandLineParser &)
{
    QStringList names;
    // names comes back filled, and the lookups below use the stored spelling from it, not the one
    // the user typed.
    const qsizetype number = findKnownName(positional.at(0), names);
    if (number < 0)
        return UsageError;
    write(formatJson(names.at(number), m_catalogue->LoadFormat(names.at(number))));
    return Success;
}

int CommandLineTool::presets(const QStringList &, const QCommandLineParser &)
{
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        write((format.name + QLatin1Char('\t') + format.format.extension + QLatin1Char('\n'))
                  .toUtf8());
    return Success;
}

// Checks the option values before opening the transaction, then builds the format in layers: the
// stored format of that name or a default one, then the preset, then the single options. Later
// layers win.
int CommandLineTool::StoreFormat(const QStringList &positional, const QCommandLineParser &parser)
{
    const QString &name = positional.at(0);
    if (!FormatCatalogue::isStorableName(name)) {
        m_reporter.writeLine(QStringLiteral("'%1' may not be the name of a format").arg(name));
        return UsageError;
    }
    std::optional<ReadyMadeFormat> preset;
    if (parser.isSet(PresetOption)) {
        preset = ReadyMadeFormat::named(parser.value(PresetOption));
        if (!preset) {
            return usageFailure(QStringLiteral("no ready-made format is named '%1'")
                                    .arg(parser.value(PresetOption)),
                                QStringLiteral("store-format"));
        }
    }
    // value is empty both for an option left out and for one given as '', so isSet has to tell
    // them apart; an empty value that was given is refused here.
    const QString escaping = parser.value(EscapingOption);
    if (parser.isSet(EscapingOption) && escaping != QLatin1String("none") &&
        escaping != QLatin1String("xml")) {
        return usageFailure(QStringLiteral("--escaping takes none or xml, not '%1'").arg(escaping),
                            QStringLiteral("store-format"));
    }
    const QString separator = parser.value(SeparatorOption);
    if (parser.isSet(SeparatorOption) && separator != QLatin1String("/") &&
        separator != QLatin1String("\\")) {
        return usageFailure(QStringLiteral("--separator takes / or \\, not '%1'").arg(separator),
                            QStringLiteral("store-format"));
    }
    // Looked up even when the option is absent, but used only when it is set. The check below
    // ensures that the dereference further down finds a value.
    const std::optional<FormatOptions::ReadAs> readAs = readAsNamed(parser.value(ReadAsOption));
    if (parser.isSet(ReadAsOption) && !readAs) {
        QStringList kinds;
        for (const FormatOptions::ReadAs kind : standardReadAsKinds())
            kinds.append(readAsName(kind));
        return usageFailure(QStringLiteral("--read-as takes %1 or '', not '%2'")
                                .arg(kinds.join(QStringLiteral(", ")), parser.value(ReadAsOption)),
                            QStringLiteral("store-format"));
    }

    // The lookup and the store in one transaction: another process storing a new format in
    // between would take the same Index number, and one of the two would drop out.
    SettingsStore::Transaction transaction(*m_store);
    const QStringList names = m_catalogue->ListFormatNames();
    // Stays at its defaults when the name is new. For a known name the stored format is the base,
    // so storing with --extension alone leaves its templates and options as they were.
    PlayListFormat format;
    for (const QString &known : names) {
        if (sameFormatName(known, name)) {
            format = m_catalogue->LoadFormat(known);
            break;
        }
    }
    // The preset replaces the whole format, a stored one included. Coming before the single
    // options, it lets them adjust it: --preset together with --header keeps the preset except for
    // its header.
    if (preset)
        format = preset->format;
    if (parser.isSet(ExtensionOption))
        format.extension = parser.value(ExtensionOption);
    if (parser.isSet(HeaderOption))
        format.header = parser.value(HeaderOption);
    if (parser.isSet(BodyOption))
        format.body = parser.value(BodyOption);
    if (parser.isSet(FooterOption))
        format.footer = parser.value(FooterOption);
    if (parser.isSet(EscapingOption))
        format.options.escaping = escaping == QLatin1String("xml") ? FormatOptions::Escaping::Xml
                                                                   : FormatOptions::Escaping::None;
    if (parser.isSet(SeparatorOption))
        format.options.separator = separator == QLatin1String("/")
                                       ? FormatOptions::Separator::Slash
                                       : FormatOptions::Separator::Backslash;
    if (parser.isSet(CommentsOption))
        format.options.comments = parser.value(CommentsOption);
    if (parser.isSet(ReadAsOption))
        format.options.readAs = *readAs;

    QString extension;
    try {
        extension = m_catalogue->StoreFormat(name, format, int(names.size()));
    } catch (const Failure &failure) {
        // InvalidCall stands for a request that the catalogue refuses, so it ends as wrong usage.
        // Other failures go on to runCommand, which reports them with the file access status.
        // Neither way reaches the commit.
        if (failure.number() != Failure::InvalidCall)
            throw;
        m_reporter.writeLine(failure.description());
        return UsageError;
    }
    // Committed before the extension is printed, so a script that reads the extension can count on
    // the format being stored. What is printed is the extension StoreFormat gave back, not the
    // option's text.
    transaction.commit();
    write((extension + QLatin1Char('\n')).toUtf8());
    return Success;
}

int CommandLineTool::DeleteFormat(const QStringList &positional, const QCommandLineParser &)
{
    // One transaction, so that no other process renumbers the Index between the lookup and
    // the deletion, which would then remove another format's entry.
    SettingsStore::Transaction transaction(*m_store);
    QStringList names;
    // The position in the list serves as the entry's number in the deletion, which is why it must
    // come from a list read inside this transaction.
    const qsizetype number = findKnownName(positional.at(0), names);
    if (number < 0)
        return UsageError;
    // The scan limit that the format manager passes: its rows, "New Format" counted.
    m_catalogue->DeleteFormat(int(number), names.at(number), int(names.size()) + 1);
    transaction.commit();
    return Success;
}

int CommandLineTool::filter(const QStringList &, const QCommandLineParser &)
{
    write((m_catalogue->BuildDialogFilter() + QLatin1Char('\n')).toUtf8());
    return Success;
}

int CommandLineTool::save(const QStringList &positional, const QCommandLineParser &parser)
{
    const QString path = playListPath(positional.at(0), StandardOutputName);
    const QString folder = folderArgument(parser);
    // An empty result means that channelOf has already written the message, so only the status is
    // left to return.
    std::optional<PlayListChannel> channel =
        channelOf(positional.at(0), parser, FormatOption, fileno(stdout), u"save"_s);
    if (!channel)
        return UsageError;
    const std::optional<FolderMap> map = RepairCommand(*this).mapOf(parser, u"save"_s);
    if (!map)
        return UsageError;

    // Before standard input is read: a script feeding a long list learns of an unknown
    // extension at once instead of after its whole input. The writer takes the format found.
    const std::optional<QString> name =
        m_catalogue->findFormatForPath(path, channel->formatName, FormatCatalogue::SavePrompt);
    if (!name)
        return UnknownExtension;
    channel->formatName = *name;

    PlayList entries;
    const PathBase base = pathBaseOf(folder);
    // Paths given as arguments take the place of standard input, which is then not read at all.
    if (positional.size() > 1) {
        entries.reserve(positional.size() - 1);
        PlayListAppender appender(entries);
        // Carried from one argument to the next, so that argumentBytes goes on searching behind
        // its last find.
        qsizetype from = 0;
        for (qsizetype i = 1; i < positional.size(); ++i)
            appendPath(appender, argumentBytes(positional.at(i), from), base);
    } else if (const int status =
                   readStandardInput(base, parser.isSet(NullOption) ? '\0' : '\n', entries);
               status != Success) {
        // Returned before the writer exists, so a failed or refused input leaves the target play
        // list untouched.
        return status;
    }
    PlayListWriter writer(*m_catalogue, m_reporter);
    return statusOf(writer.SavePlayList(path, RepairPlan::mapped(entries, *map), folder, *channel,
                                        tagCompleterUnless(parser)));
}

int CommandLineTool::load(const QStringList &positional, const QCommandLineParser &parser)
{
    const QString path = playListPath(positional.at(0), StandardInputName);
    QString folder = folderArgument(parser);
    const std::optional<PlayListChannel> channel =
        channelOf(positional.at(0), parser, FormatOption, fileno(stdin), u"load"_s);
    if (!channel)
        return UsageError;
    const std::optional<FolderMap> map = RepairCommand(*this).mapOf(parser, u"load"_s);
    if (!map)
        return UsageError;
    // The qualifier is needed because the variable being declared hides the function of the same
    // name.
    const QString defaultFolder = parser.isSet(DefaultFolderOption)
                                      ? parser.value(DefaultFolderOption)
                                      : ::defaultFolder(positional.at(0), path);

    PlayList entries;
    const PlayListReader::Result result =
        PlayListReader(*m_catalogue, m_reporter)
            .LoadPlayList(path, defaultFolder, entries, folder, *channel);
    // A list that stopped early is still written with the entries read so far, the last argument
    // marking it as unfinished; the exit status tells of the stop too. After the other results no
    // JSON is written.
    if (result == PlayListReader::Result::Finished || result == PlayListReader::Result::Stopped)
        writePlayListJson(m_output, folder, RepairPlan::mapped(entries, *map),
                          result == PlayListReader::Result::Finished);
    return statusOf(result);
}

int CommandLineTool::convert(const QStringList &positional, const QCommandLineParser &parser)
{
    const QString input = playListPath(positional.at(0), StandardInputName);
    const QString output = playListPath(positional.at(1), StandardOutputName);
    QString folder = folderArgument(parser);
    const std::optional<PlayListChannel> from =
        channelOf(positional.at(0), parser, FromOption, fileno(stdin), u"convert"_s);
    if (!from)
        return UsageError;
    // Both channels are settled before anything is read, so a missing --to is reported without
    // consuming the input. Each side given as "-" has to name its own format.
    const std::optional<PlayListChannel> to =
        channelOf(positional.at(1), parser, ToOption, fileno(stdout), u"convert"_s);
    if (!to)
        return UsageError;
    const std::optional<FolderMap> map = RepairCommand(*this).mapOf(parser, u"convert"_s);
    if (!map)
        return UsageError;

    PlayList entries;
    const PlayListReader::Result loaded =
        PlayListReader(*m_catalogue, m_reporter)
            .LoadPlayList(input, defaultFolder(positional.at(0), input), entries, folder, *from);
    // Stricter than load: a list that could be read only in part is not converted, so the output
    // does not pass for a complete one.
    if (loaded != PlayListReader::Result::Finished)
        return statusOf(loaded);
    PlayListWriter writer(*m_catalogue, m_reporter);
    return statusOf(writer.SavePlayList(output, RepairPlan::mapped(entries, *map), folder, *to,
                                        tagCompleterUnless(parser)));
}

int CommandLineTool::check(const QStringList &positional, const QCommandLineParser &parser)
{
    return RepairCommand(*this).check(positional, parser);
}

int CommandLineTool::repair(const QStringList &positional, const QCommandLineParser &parser)
{
    return RepairCommand(*this).repair(positional.at(0), parser);
}

// Gives the writer a function that fills in missing tags, or an empty one under --no-tags. The
// lambda captures nothing, so it may outlive the parser.
PlayListWriter::TagCompleter CommandLineTool::tagCompleterUnless(const QCommandLineParser &parser)
{
    if (parser.isSet(NoTagsOption))
        return {};
    return [](const PlayList &given) -> std::optional<PlayList> {
        // Works on a copy, since the given list is const, and hands back a list in every case.
        PlayList entries = given;
        // Progress only for a person watching: a script's log gets no carriage returns.
        const bool terminal = isatty(fileno(stderr)) == 1;
        // Groups digits the same way under any locale: 12345 shows as 12,345.
        const QLocale english(QLocale::English);
        const auto progress = [&](qsizetype done, qsizetype toDo) {
            const QByteArray line =
                QStringLiteral("\rReading tags: %1 of %2")
                    .arg(english.toString(qlonglong(done)), english.toString(qlonglong(toDo)))
                    .toUtf8();
            std::fputs(line.constData(), stderr);
            if (done == toDo)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        };
        // An empty function stands for no progress. The lambda refers to the local english, so it
        // must not be kept beyond this call.
        TagReader::readMissing(entries, terminal ? std::function(progress) : nullptr);
        return entries;
    };
}

// Works out which format and which descriptor a play list argument stands for. Gives nullopt after
// writing the reason, so callers add no message. An ordinary path leaves the descriptor at its
// default, and without the option the format name stays empty.
std::optional<PlayListChannel> CommandLineTool::channelOf(const QString &argument,
                                                          const QCommandLineParser &parser,
                                                          const QString &formatOption,
                                                          int descriptor, const QString &command)
{
    PlayListChannel channel;
    if (parser.isSet(formatOption)) {
        QStringList names;
        const qsizetype number = findKnownName(parser.value(formatOption), names);
        if (number < 0)
            return std::nullopt;
        channel.formatName = names.at(number);
    }
    if (argument == StandardStream) {
        // Standard input and output have no extension to choose a format by.
        if (channel.formatName.isEmpty()) {
            usageFailure(QStringLiteral("- needs --%1 NAME to name its format").arg(formatOption),
                         command);
            return std::nullopt;
        }
        channel.descriptor = descriptor;
    }
    return channel;
}

// Fills names with the stored formats in their order and gives the index of the match in it, or -1
// after reporting the unknown name. sameFormatName decides what counts as equal, so
// names.at(index) may be spelled differently from name.
qsizetype CommandLineTool::findKnownName(const QString &name, QStringList &names)
{
    names = m_catalogue->ListFormatNames();
    for (qsizetype number = 0; number < names.size(); ++number) {
        if (sameFormatName(names.at(number), name))
            return number;
    }
    m_reporter.writeLine(QStringLiteral("No format is named '%1'").arg(name));
    return -1;
}

// Reads paths from standard input in chunks and appends them to entries, splitting at separator: a
// line break, or NUL under the null option. Only the unfinished last line is carried from chunk to
// chunk, so the input is not held in memory whole.
int CommandLineTool::readStandardInput(const PathBase &base, char separator, PlayList &entries)
{
    QFile input;
    const bool opened = input.open(fileno(stdin), QIODevice::ReadOnly);
    PlayListAppender appender(entries);
    // The line that the load of the list would refuse is refused here, before it is saved.
    constexpr qsizetype Limit = PlayListInput::MaxLineBytes;
    // The line being read, counted from 1. It rises only after a line that was accepted, so on a
    // refusal it still names the offending one.
    qint64 lineNumber = 1;
    bool tooLong = false;
    // With line breaks as separator a CR at the end belongs to the line ending and is cut before
    // the length is tested; with NUL it is part of the name and stays. Empty lines are skipped but
    // still counted.
    const auto appendLine = [&](QByteArrayView line) {
        if (separator == '\n' && line.endsWith('\r'))
            line.chop(1);
        if (line.size() > Limit)
            tooLong = true;
        else if (!line.isEmpty())
            appendPath(appender, line, base);
    };

    QByteArray pending;
    qsizetype scanned = 0; // the bytes of pending known to hold no separator
    // Gives false once a line is too long. Only the bytes come since the last call are
    // searched, so that a long line costs its length once.
    const auto appendLines = [&] {
        // With "ab\ncd" pending, the break is found at 2, "ab" is appended and start becomes 3.
        // "cd" is left and scanned becomes 2, so after "e\n" arrives the search begins at the "e".
        qsizetype start = 0;
        for (qsizetype end; !tooLong && (end = pending.indexOf(separator, scanned)) >= 0;
             start = scanned = end + 1) {
            appendLine(QByteArrayView(pending).sliced(start, end - start));
            if (!tooLong)
                ++lineNumber;
        }
        // The finished lines are dropped in one go, not one by one, which would move the rest of
        // the chunk for each line.
        pending.remove(0, start);
        scanned = pending.size();
        // Its CR aside, a line still without its end may not grow past the limit.
        if (pending.size() > Limit + 1)
            tooLong = true;
        return !tooLong;
    };
    // A list saved by an editor that marks its UTF-8: the mark is no part of the first path.
    // Until three bytes have come, pending holds the start of the input.
    bool atStart = true;
    while (opened && !tooLong) {
        // An empty chunk means the end of the input or a read error; input.error() tells them
        // apart after the loop.
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty())
            break;
        pending += chunk;
        if (atStart && pending.size() < 3)
            continue;
        // appendLines has not run yet at this point, so scanned is still 0 and cutting the mark
        // does not put it out of step.
        if (atStart && pending.startsWith("\xEF\xBB\xBF"))
            pending.remove(0, 3);
        atStart = false;
        appendLines();
    }
    // Input of fewer than three bytes has not been split yet, so "a\n" gets its only pass here.
    // What is left after that is a last line without a separator, or nothing, which appendLine
    // skips.
    if (!tooLong && appendLines())
        appendLine(pending);
    appender.flush();

    // A read error is reported ahead of a line that is too long. Entries appended before either
    // failure stay in the list, so callers have to go by the status.
    if (!opened || input.error() != QFileDevice::NoError) {
        m_reporter.writeLine(
            QStringLiteral("Could not read standard input: %1").arg(input.errorString()));
        return FileAccessError;
    }
    if (tooLong) {
        // Takes the reader's own wording, so a line too long gets the same message here as in a
        // play list file.
        m_reporter.writeLine(PlayListReader::lineTooLongText(lineNumber, StandardInputName));
        return FormatErrorStopped;
    }
    return Success;
}

// Writes the message and a usage hint, and returns the status so that callers can pass it straight
// on. An empty or unknown command gets the tool's general hint in place of a synopsis.
int CommandLineTool::usageFailure(const QString &message, const QString &command)
{
    m_reporter.writeLine(message);
    const QString synopsis = CommandHelp::synopsis(command);
    const QString hint =
        synopsis.isEmpty()
            ? QStringLiteral("Usage: %1 COMMAND ...; try '%1 --help'.").arg(ToolName)
            : QStringLiteral("Usage: %1; try '%2 %3 --help'.").arg(synopsis, ToolName, command);
    m_reporter.writeLine(hint);
    return UsageError;
}

void CommandLineTool::write(const QByteArray &bytes)
{
    // The result is not looked at here: a failure stays in m_output's error state, which run
    // examines at the end.
    m_output.write(bytes);
}

// Gives the folder in two spellings, made absolute: as named, and with symbolic links resolved.
// appendPath picks between them. An empty folder gives an empty base.
CommandLineTool::PathBase CommandLineTool::pathBaseOf(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QString absolute =
        QDir::isAbsolutePath(folder) ? folder : cleanPath(QDir::current().absoluteFilePath(folder));
    // canonicalFilePath is empty for a folder that does not exist; the named spelling then serves
    // for both.
    const QString real = QFileInfo(absolute).canonicalFilePath();
    return {absolute.toUtf8(), (real.isEmpty() ? absolute : real).toUtf8()};
}

// Splits a path at its last separator into folder and file name and appends the pair. It works on
// bytes throughout, so names that are not valid UTF-8 are passed on unchanged.
void CommandLineTool::appendPath(PlayListAppender &appender, QByteArrayView path,
                                 const PathBase &base)
{
    const char separator = char(PathSeparator.unicode());
    // memrchr finds the last separator; the empty path is kept away from it because its data may
    // be null.
    const auto *const last =
        path.isEmpty()
            ? nullptr
            : static_cast<const char *>(memrchr(path.data(), separator, size_t(path.size())));
    const qsizetype slash = last ? last - path.data() : -1;
    if (slash < 0) {
        appender.appendUtf8(path, base.folder);
        return;
    }
    // An absolute path, an address or a drive path as given.
    if (path.front() == separator || hasUriScheme(QString::fromLatin1(path.first(slash))) ||
        isDrivePath(QString::fromLatin1(path.first(qMin(path.size(), qsizetype(3)))))) {
        // For "/song.mp3" the slash is at 0, so the folder is empty and the name is "song.mp3".
        // The tests above read the bytes as Latin-1, where each byte becomes one character, so no
        // byte sequence can fail to convert.
        appender.appendUtf8(path.sliced(slash + 1), path.first(slash));
        return;
    }
    // The folder from the base's, with "." and ".." worked out on the bytes ("..", from the
    // real folder, as the system takes it).
    const QByteArrayView relative = path.first(slash);
    const auto forEachPart = [separator](QByteArrayView text, const auto &take) {
        // The bound is inclusive, so a text ending in the separator yields a last empty part and
        // an empty text yields one. "/data" gives "" and "data"; add drops the empty ones.
        qsizetype at = 0;
        while (at <= text.size()) {
            qsizetype end = text.indexOf(separator, at);
            if (end < 0)
                end = text.size();
            take(text.sliced(at, end - at));
            at = end + 1;
        }
    };
    // Whether ".." occurs decides the base. If the folder /data/link points to /mnt/disk/lists,
    // "../x/a.mp3" lies in /mnt/disk/x, while cutting the named folder would give /data/x. Without
    // "..", "x/a.mp3" keeps the user's spelling, /data/link/x.
    bool climbs = false;
    forEachPart(relative, [&climbs](QByteArrayView part) { climbs = climbs || part == ".."; });
    // Views into the base and the path, not copies; both must stay unchanged until the folder is
    // put together below.
    QList<QByteArrayView> parts;
    const auto add = [&parts](QByteArrayView part) {
        if (part.isEmpty() || part == ".")
            return;
        if (part == "..") {
            // At the root ".." has nothing to remove and is ignored, as the system does.
            if (!parts.isEmpty())
                parts.removeLast();
            return;
        }
        parts.append(part);
    };
    forEachPart(climbs ? QByteArrayView(base.real) : QByteArrayView(base.folder), add);
    forEachPart(relative, add);
    // A separator goes before each part, so the result starts with one and does not end with one.
    // If ".." removed every part, the folder is empty, the same form that a file in the root gets
    // above.
    QByteArray folder;
    for (const QByteArrayView part : std::as_const(parts))
        folder.append(separator).append(part);
    appender.appendUtf8(path.sliced(slash + 1), folder);
}

// Gives the bytes of an argument as the shell passed them. from is the index where the search
// starts, and is moved past a match.
QByteArray CommandLineTool::argumentBytes(const QString &argument, qsizetype &from) const
{
    // Decoding took the bytes that are not UTF-8 for U+FFFD: find the argument as it came,
    // from where the one before it was found (arguments come in their order).
    if (!argument.contains(QChar::ReplacementCharacter))
        return argument.toUtf8();
    for (qsizetype i = from; i < m_argumentBytes.size(); ++i) {
        // Different bytes can decode to the same text: FF and FE each become U+FFFD, so two such
        // names look alike here. Moving from past the first match gives the second argument its
        // own bytes.
        if (QString::fromLocal8Bit(m_argumentBytes.at(i)) == argument) {
            from = i + 1;
            return m_argumentBytes.at(i);
        }
    }
    // With no match the decoded text is used, replacement characters included.
    return argument.toUtf8();
}

QString CommandLineTool::inputPath(const QString &argument)
{
    return playListPath(argument, StandardInputName);
}

QString CommandLineTool::defaultFolderOf(const QString &argument, const QString &path)
{
    return defaultFolder(argument, path);
}

// The switch has no default, so that the compiler can warn when a new result is not handled. The
// return after it covers values outside the enumeration and treats them as a file failure.
int CommandLineTool::statusOf(PlayListWriter::Result result)
{
    switch (result) {
    case PlayListWriter::Result::Saved:
        return Success;
    case PlayListWriter::Result::NoFormat:
        return UnknownExtension;
    // These four share one status, so a script cannot tell them apart by the exit code alone.
    case PlayListWriter::Result::FormatError:
    case PlayListWriter::Result::LineBreak:
    case PlayListWriter::Result::Cancelled:
    case PlayListWriter::Result::Unwritable:
        return FormatErrorStopped;
    case PlayListWriter::Result::FileError:
        return FileAccessError;
    }
    return FileAccessError;
}

int CommandLineTool::statusOf(PlayListReader::Result result)
{
    switch (result) {
    case PlayListReader::Result::Finished:
        return Success;
    case PlayListReader::Result::NoFormat:
        return UnknownExtension;
    // load returns this status even though it has written the entries read before the stop.
    case PlayListReader::Result::Stopped:
        return FormatErrorStopped;
    case PlayListReader::Result::OpenFailed:
    case PlayListReader::Result::ReadFailed:
        return FileAccessError;
    }
    return FileAccessError;
}
