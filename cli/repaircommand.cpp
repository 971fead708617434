/*
 * Finds entries of play lists whose files are missing and re-points entries by a folder map and a
 * search for names. Both commands take the same path: mapOf reads the --map options, load reads a
 * list and its format, and a RepairPlan made from the two sorts entries into changed, missing and
 * ambiguous. check only reports, over several lists; repair takes one list, saves the plan's
 * result and reports last. Before a save in place, repair compares the tags that the list holds
 * with those that its format writes, and stops if some would be lost, unless forced.
 */
#include "repaircommand.h"

#include "commandlinetool.h"
#include "exitstatus.h"
#include "formatcatalogue.h"
#include "jsonoutput.h"
#include "nameindex.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "readymadeformat.h"
#include "repairplan.h"
#include "templatecodes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <iterator>

using namespace CommandTable;
using namespace Qt::StringLiterals;

namespace {

// Some entry or candidate paths are not UTF-8 to the file system; as lines they are text.
QByteArray line(const QString &text)
{
    return text.toUtf8() + '\n';
}

using TemplateCodes::Code;

// The kinds of tags a list gives its entries: the codes that write each (the first gives the
// kind its letter) and its name in messages.
struct TagKind
{
    // A kind with a single code repeats it, so that writes can compare both places without a
    // special case.
    Code codes[2];
    const char16_t *name;
};
// The order of the rows is a rule: droppedTagCodes fills held[0] to held[3] by hand in this order
// and builds its letters from it. A row that is moved or added here needs the same change there.
constexpr TagKind TagKinds[] = {
    {{Code::Title, Code::Title}, u"titles"},
    {{Code::Artist, Code::ArtistAndDash}, u"artists"},
    {{Code::Album, Code::Album}, u"albums"},
    {{Code::Seconds, Code::Length}, u"lengths"},
};

// Looks a kind up by the letter of its first code, the letter that droppedTagCodes hands out.
// Another letter stops a debug build; where assertions are off it counts as titles.
const TagKind &kindOf(QChar letter)
{
    for (const TagKind &kind : TagKinds) {
        if (TemplateCodes::letterOf(kind.codes[0]) == letter)
            return kind;
    }
    Q_ASSERT_X(false, "kindOf", "a letter of no tag kind");
    return TagKinds[0];
}

// Whether the body writes that kind of tag.
bool writes(const QString &body, const TagKind &kind)
{
    // Either code is enough: a body that has only ArtistAndDash still counts as writing the
    // artists.
    return TemplateCodes::holds(body, [&kind](const TemplateCodes::CodeInfo &info) {
        return info.code == kind.codes[0] || info.code == kind.codes[1];
    });
}

// Makes an English list for a message: "s" gives "lengths", "tab" gives "titles, artists and
// albums". No codes give an empty text.
QString namesOfCodes(const QString &codes)
{
    QStringList names;
    for (QChar code : codes)
        names.append(QString::fromUtf16(kindOf(code).name));
    if (names.size() > 1)
        return names.mid(0, names.size() - 1).join(u", "_s) + u" and "_s + names.constLast();
    return names.join(QString());
}

// The locale is fixed to English, so the digits are grouped alike for every user: 1 gives "1
// file", 0 gives "0 files" and 1234 gives "1,234 files".
QString counted(qsizetype count, const QString &one, const QString &many)
{
    return QLocale(QLocale::English).toString(qlonglong(count)) + u' ' + (count == 1 ? one : many);
}

} // namespace

RepairCommand::RepairCommand(CommandLineTool &tool) : m_tool(tool) {}

// Pairs are added in the order of the command line, and the first bad value ends the reading with
// a usage message. Without any --map the result is an empty map, not nullopt, so callers may take
// nullopt as a usage failure that was already told.
std::optional<FolderMap> RepairCommand::mapOf(const QCommandLineParser &parser,
                                              const QString &command)
{
    FolderMap map;
    for (const QString &value : parser.values(MapOption)) {
        const std::optional<FolderMap::Pair> pair = FolderMap::parsePair(value);
        if (!pair || pair->to.isEmpty()) {
            m_tool.usageFailure(u"--map takes OLD=NEW, both folders, not '%1'"_s.arg(value),
                                command);
            return std::nullopt;
        }
        map.add(pair->from, pair->to);
    }
    return map;
}

// Gathers over all entries which kinds of tags the list holds, then keeps those that the body does
// not write. One entry with a title and another with a length, against a body that writes only
// titles, give "s".
QString RepairCommand::droppedTagCodes(const PlayList &entries, const QString &body)
{
    bool held[std::size(TagKinds)] = {}; // by kind
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Tags that did not come from the list itself do not count, since a save cannot take them
        // away from it.
        if (!entries.hasMetadata(i) || !entries.fromList(i))
            continue;
        const EntryMetadataUtf8 metadata = entries.metadataUtf8(i);
        held[0] = held[0] || !metadata.title.isEmpty();
        held[1] = held[1] || !metadata.artist.isEmpty();
        held[2] = held[2] || !metadata.album.isEmpty();
        // A length of 0 seconds counts as held; a negative one means that there is none.
        held[3] = held[3] || metadata.seconds >= 0;
    }
    QString dropped;
    for (std::size_t k = 0; k < std::size(TagKinds); ++k) {
        if (held[k] && !writes(body, TagKinds[k]))
            dropped += TemplateCodes::letterOf(TagKinds[k].codes[0]);
    }
    return dropped;
}

// Stored formats go into the list before the ready-made ones, so within one pass a stored format
// wins. Empty codes would match the very first format; repair asks only when some tag would be
// dropped.
QString RepairCommand::formatKeeping(const QString &codes, const QString &extension)
{
    QList<std::pair<QString, PlayListFormat>> formats;
    FormatCatalogue &catalogue = *m_tool.m_catalogue;
    for (const QString &name : catalogue.ListFormatNames())
        formats.append({name, catalogue.LoadFormat(name)});
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        formats.append({format.name, format.format});
    const auto keeps = [&](const PlayListFormat &format) {
        return std::all_of(codes.cbegin(), codes.cend(),
                           [&](QChar code) { return writes(format.body, kindOf(code)); });
    };
    // The first pass takes only formats with the wanted extension, the second takes any. A
    // ready-made format with the right extension thus wins over a stored one with another.
    for (bool sameExtension : {true, false}) {
        for (const auto &[name, format] : std::as_const(formats)) {
            if ((!sameExtension || format.extension == extension) && keeps(format))
                return name;
        }
    }
    return {};
}

int RepairCommand::load(const QString &argument, const QCommandLineParser &parser,
                        const QString &command, PlayList &entries, QString &folder,
                        QString &formatName, PlayListFormat &format)
{
    const QString path = CommandLineTool::inputPath(argument);
    // On failure no format has been looked up and no output parameter is set, so callers must look
    // at the status before they use any of them.
    std::optional<PlayListChannel> channel =
        m_tool.channelOf(argument, parser, FormatOption, fileno(stdin), command);
    if (!channel)
        return UsageError;
    // Looked up once, as the load would: the save that follows writes with the same format.
    const std::optional<QString> name = m_tool.m_catalogue->findFormatForPath(
        path, channel->formatName, FormatCatalogue::LoadPrompt);
    if (!name)
        return UnknownExtension;
    channel->formatName = *name;
    // The format is handed out before the read starts, so it is set even when the read then fails
    // or stops early.
    formatName = channel->formatName;
    format = m_tool.m_catalogue->LoadFormat(formatName);
    // The folder starts as the current directory; repair passes it on to SavePlayList.
    folder = QDir::currentPath();
    const PlayListReader::Result result =
        PlayListReader(*m_tool.m_catalogue, m_tool.m_reporter)
            .LoadPlayList(path, CommandLineTool::defaultFolderOf(argument, path), entries, folder,
                          *channel);
    return CommandLineTool::statusOf(result);
}

int RepairCommand::check(const QStringList &lists, const QCommandLineParser &parser)
{
    // The map is read once, before any list, so a bad --map ends the command before it has put out
    // anything.
    const std::optional<FolderMap> map = mapOf(parser, u"check"_s);
    if (!map)
        return UsageError;
    const bool json = parser.isSet(JsonOption);
    int status = Success;
    // JSON is one object over all lists, so it is gathered here and written once at the end; plain
    // lines go out after each list.
    QByteArray out = json ? QByteArray("{\"lists\":[") : QByteArray();
    // The index of the loop cannot decide on the comma, because lists that fail to load are
    // skipped: if the first one fails, the second is the first in the array.
    bool firstList = true;
    for (const QString &list : lists) {
        PlayList entries;
        QString folder, formatName;
        PlayListFormat format;
        const int loaded = load(list, parser, u"check"_s, entries, folder, formatName, format);
        // The highest status number of all lists is the result, and a list that fails does not
        // keep the later ones from being checked.
        status = std::max(status, loaded);
        // A list cut short is checked as far as it was read; one not read at all has nothing.
        if (loaded != Success && loaded != FormatErrorStopped)
            continue;
        // Without a name index the plan has only the map to go by, so check never searches
        // folders.
        const RepairPlan plan(entries, *map, nullptr);
        if (!plan.missing().empty())
            status = std::max(status, int(SomeMissing));
        if (json) {
            if (!firstList)
                out += ',';
            firstList = false;
            out += "{\"list\":";
            appendJsonString(out, list);
            out += ",\"missing\":[";
            for (size_t k = 0; k < plan.missing().size(); ++k) {
                const RepairPlan::Missing &missing = plan.missing()[k];
                out += (k ? ",{\"entry\":" : "{\"entry\":") + QByteArray::number(missing.entry) +
                       ",\"path\":";
                appendJsonString(out, missing.path);
                out += '}';
            }
            out += "]}";
        } else {
            for (const RepairPlan::Missing &missing : plan.missing())
                out += line(u"%1:%2: %3"_s.arg(list).arg(missing.entry).arg(missing.path));
            // Emptied after each write, or the lines of earlier lists would be put out again with
            // the next one.
            m_tool.write(out);
            out.clear();
        }
    }
    // When no list could be loaded, this still closes a whole object: {"lists":[]}.
    if (json)
        m_tool.write(out + "]}\n");
    return status;
}

// Gives the plan's three groups in one order in both forms. As text, an empty group leaves no
// trace; as JSON, all three keys are there, if need be with empty arrays.
void RepairCommand::writeReport(const RepairPlan &plan, bool json)
{
    QByteArray out;
    if (!json) {
        // Both paths go in with one arg call, so a "%3" inside the old path stays as it is; with
        // two calls, the new path would be put in there.
        for (const RepairPlan::Change &change : plan.changed())
            out += line(u"%1: %2 -> %3"_s.arg(change.entry).arg(change.from, change.to));
        for (const RepairPlan::Missing &missing : plan.missing())
            out += line(u"%1: missing: %2"_s.arg(missing.entry).arg(missing.path));
        for (const RepairPlan::Ambiguous &ambiguous : plan.ambiguous()) {
            out += line(u"%1: several candidates: %2"_s.arg(ambiguous.entry).arg(ambiguous.path));
            for (const QString &candidate : ambiguous.candidates)
                out += line(u"    "_s + candidate);
        }
        m_tool.write(out);
        return;
    }
    out = "{\"changed\":[";
    for (size_t k = 0; k < plan.changed().size(); ++k) {
        const RepairPlan::Change &change = plan.changed()[k];
        // The comma goes in front of every item but the first (k is 0), so none is left over
        // before the closing bracket. The arrays below work the same way.
        out +=
            (k ? ",{\"entry\":" : "{\"entry\":") + QByteArray::number(change.entry) + ",\"from\":";
        appendJsonString(out, change.from);
        out += ",\"to\":";
        appendJsonString(out, change.to);
        out += '}';
    }
    out += "],\"missing\":[";
    for (size_t k = 0; k < plan.missing().size(); ++k) {
        const RepairPlan::Missing &missing = plan.missing()[k];
        out +=
            (k ? ",{\"entry\":" : "{\"entry\":") + QByteArray::number(missing.entry) + ",\"path\":";
        appendJsonString(out, missing.path);
        out += '}';
    }
    out += "],\"ambiguous\":[";
    for (size_t k = 0; k < plan.ambiguous().size(); ++k) {
        const RepairPlan::Ambiguous &ambiguous = plan.ambiguous()[k];
        out += (k ? ",{\"entry\":" : "{\"entry\":") + QByteArray::number(ambiguous.entry) +
               ",\"path\":";
        appendJsonString(out, ambiguous.path);
        out += ",\"candidates\":[";
        for (qsizetype c = 0; c < ambiguous.candidates.size(); ++c) {
            if (c)
                out += ',';
            appendJsonString(out, ambiguous.candidates.at(c));
        }
        out += "]}";
    }
    out += "]}\n";
    m_tool.write(out);
}

// Works from cheap to costly: options are checked before the list is read, the list is read before
// folders are searched, and saving comes before the report. Each step may return early, so nothing
// is written after a failure.
int RepairCommand::repair(const QString &list, const QCommandLineParser &parser)
{
    const std::optional<FolderMap> map = mapOf(parser, u"repair"_s);
    if (!map)
        return UsageError;
    const bool dryRun = parser.isSet(DryRunOption);
    const bool toOutput = parser.isSet(OutputOption);
    // The report goes to standard output, so a list written there would be mixed with it.
    if (toOutput &&
        (parser.value(OutputOption).isEmpty() || parser.value(OutputOption) == StandardStream)) {
        return m_tool.usageFailure(u"--output needs a file; standard output holds the report"_s,
                                   u"repair"_s);
    }
    // Without --output the list is written back to where it came from, and standard input has no
    // such place. A dry run writes no list at all.
    if (list == StandardStream && !toOutput && !dryRun) {
        return m_tool.usageFailure(u"standard input is repaired only with --output or --dry-run"_s,
                                   u"repair"_s);
    }
    // Every search folder is checked before the load, so one wrong folder ends the command before
    // any work is done.
    QStringList searched;
    for (const QString &folder : parser.values(SearchOption)) {
        if (!QFileInfo(folder).isDir()) {
            return m_tool.usageFailure(u"--search needs a folder, not '%1'"_s.arg(folder),
                                       u"repair"_s);
        }
        searched.append(folder);
    }

    PlayList entries;
    QString folder, formatName;
    PlayListFormat format;
    const int loaded = load(list, parser, u"repair"_s, entries, folder, formatName, format);
    // Nothing is written from a list that was not read whole.
    if (loaded != Success)
        return loaded;

    NameIndex index;
    // The walk through the folders runs only on request. Its summary goes to the reporter, apart
    // from the report that m_tool writes.
    if (!searched.isEmpty()) {
        index.build(searched, parser.isSet(HiddenOption));
        const NameIndex::Summary &summary = index.summary();
        m_tool.m_reporter.writeLine(u"searched %1 in %2; skipped %3 and %4"_s.arg(
            counted(summary.files, u"file"_s, u"files"_s),
            counted(summary.folders, u"folder"_s, u"folders"_s),
            counted(summary.loops, u"link loop"_s, u"link loops"_s),
            counted(summary.unreadable, u"unreadable folder"_s, u"unreadable folders"_s)));
    }
    // A null index tells the plan that no search was asked for; an empty index would look like a
    // search that found nothing.
    const RepairPlan plan(entries, *map, searched.isEmpty() ? nullptr : &index);

    const bool changes = !plan.changed().empty();
    // In place, the list is written only when an entry changed, so a list with nothing to re-point
    // keeps its file untouched. With --output the file is written even without changes, since the
    // user asked for it.
    if (!dryRun && (changes || toOutput)) {
        const QString dropped = droppedTagCodes(entries, format.body);
        // Only a save in place is held back. With --output the tags may be dropped without a
        // message, and --force allows it in place as well.
        if (!toOutput && !parser.isSet(ForceOption) && !dropped.isEmpty()) {
            const QString keeping = formatKeeping(dropped, format.extension);
            QString message = u"%1: the format '%2' would drop the %3 that the list holds"_s.arg(
                CommandLineTool::inputPath(list), formatName, namesOfCodes(dropped));
            if (!keeping.isEmpty())
                message += u"; the format '%1' keeps them"_s.arg(keeping);
            m_tool.m_reporter.writeLine(message + u"; nothing written (use --output or --force)"_s);
            return UsageError;
        }
        PlayListChannel channel;
        // The name that load found is used again, so the list is saved in the format it was read
        // with, even if the output file has another extension.
        channel.formatName = formatName;
        const QString target = toOutput ? QFileInfo(parser.value(OutputOption)).absoluteFilePath()
                                        : CommandLineTool::inputPath(list);
        PlayListWriter writer(*m_tool.m_catalogue, m_tool.m_reporter);
        const int saved = CommandLineTool::statusOf(
            writer.SavePlayList(target, plan.applied(entries), folder, channel));
        // A failed save returns before the report, which therefore never lists changes as made
        // when they were not.
        if (saved != Success)
            return saved;
    }
    writeReport(plan, parser.isSet(JsonOption));
    // Changed entries alone are a success; one entry left missing or ambiguous is enough for
    // SomeMissing. This holds for a dry run too, so a script can test a list without writing it.
    return plan.missing().empty() && plan.ambiguous().empty() ? Success : SomeMissing;
}
