/*
 * Builds the fixed list of the tool's commands and answers lookups in it. A command name goes
 * through find to its row, and the row carries what the rest needs: the arguments and options to
 * accept, the help texts to print and the CommandLineTool member to call. The tool's own options
 * stand in a second, separate list with a lookup of its own. Both lists are made on first use and
 * never change afterwards, so the pointers and references handed out stay good while the program
 * runs. Option rows that several commands share are constants of this file, copied into each
 * command that takes them.
 */
#include "commandtable.h"

#include "commandlinetool.h"
#include "templatecodes.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace CommandTable {

namespace {

// Shared by save and convert. The tag codes are asked from TemplateCodes, so this text follows a
// change there; " and " is passed here because the list runs on into "write", while the longer
// descriptions pass ", " for a list in brackets. The line break is placed by hand, as in the other
// option helps, and none stands at the end.
const QString NoTagsHelp =
    u"do not read the files' tags: "_s + TemplateCodes::tagCodesListed(u" and "_s) +
    u" write\nonly what the entries already carry (a title falls back to the "
    "file name)"_s;

// Taken by save, load, convert, check and repair, so one wording serves all five. The value name
// is not empty, which makes this an option with a value and not a switch. The text promises a
// split at the first '=': A=B=C means OLD "A" and NEW "B=C", so an OLD cannot itself hold a '='.
// Code that applies the mappings has to keep to this text.
const Option MapRow{{MapOption},
                    u"OLD=NEW"_s,
                    u"replace the folder OLD at the start of the entries' paths by NEW\n"
                    "(repeatable; split at the first '='; the longest OLD first; an OLD\n"
                    "with a drive letter or '\\' matches D:/... in any letter case)"_s};
// For check and repair only. The write in brackets is repair's, which saves in the format that
// read the list. save and load have rows of their own under the same option name, since their
// texts must also say that the format is needed when the list is "-"; convert has --from and --to
// in its place.
const Option FormatRow{{FormatOption},
                       u"NAME"_s,
                       u"read (and write) in the format NAME (any letter case), whatever\n"
                       "the extension"_s};
// The empty value name makes this a switch. Only check and repair take it, as they print lines by
// default; load and format print JSON without being asked.
const Option JsonRow{{JsonOption}, {}, u"print one JSON object in place of the lines"_s};

} // namespace

// The handlers are private members of CommandLineTool, and this function is the friend that may
// name them. The rows therefore have to be written inside it: moved to a constant of the file or
// to a helper, they would no longer compile. The help texts repeat by hand what other code
// decides, such as the exit statuses 1, 3 and 5 of exitstatus.h and the JSON keys that formatJson
// and writePlayListJson write, so a change there needs the same change here.
const QList<Command> &commands()
{
    // Built once, at the first call. That call must not come from another file's static
    // initialiser, which may run before the shared rows above are built. Each row fills Command by
    // position: name, required arguments, name of further arguments, options, summary,
    // description, notes, handler. An empty {} holds a place and cannot be dropped: "formats" has
    // three after its name, then one for its notes. Descriptions and notes that are not empty end
    // with a line break, summaries and option helps do not. Backslashes are escaped for C++ first:
    // the four in format's "separator" print as two, the JSON form of one.
    static const QList<Command> commands{
        {u"formats"_s,
         {},
         {},
         {},
         u"list the format names, one per line"_s,
         u"Prints the names of the stored formats, one per line, in the order in which they were\n"
         "created. A format waiting in the store without a number is numbered on the way, as the\n"
         "program does.\n"_s,
         {},
         &CommandLineTool::formats},
        {u"format"_s,
         {u"NAME"_s},
         {},
         {},
         u"print a format as JSON"_s,
         u"Prints the format NAME (any letter case) as one JSON object on one line, with the keys\n"
         "\"name\", \"extension\", \"header\", \"body\" and \"footer\", the strings as stored, "
         "and\n"
         "its options: \"escaping\" (\"none\" or \"xml\"), \"separator\" (\"/\" or \"\\\\\"),\n"
         "\"comments\" (the prefix, empty when there is none) and \"readAs\" (the reader's kind,\n"
         "empty for the templates). Header, body and footer may hold CR LF line breaks.\n"_s,
         {},
         &CommandLineTool::format},
        {u"store-format"_s,
         {u"NAME"_s},
         {},
         {{{ExtensionOption},
           u"E"_s,
           u"the file extension that selects the format, such as .m3u"_s},
          {{HeaderOption},
           u"H"_s,
           u"written once before the entries; may hold CR LF line breaks"_s},
          {{BodyOption},
           u"B"_s,
           u"written once per entry; may hold CR LF line breaks (an entry of\n"
           "several lines)"_s},
          {{FooterOption}, u"F"_s, u"written once after the entries; may hold CR LF line breaks"_s},
          {{PresetOption},
           u"PRESET"_s,
           u"start from the ready-made format PRESET (any letter case; see\n"
           "\"presets\"), in place of the stored values; the other options\n"
           "change it"_s},
          {{EscapingOption},
           u"none|xml"_s,
           u"xml: every code's replacement is XML-escaped (and read unescaped)"_s},
          {{SeparatorOption},
           u"SEPARATOR"_s,
           u"/ (the default) or \\; with \\ %F, %d and %r write '\\' between\n"
           "folders, and reading takes both"_s},
          {{CommentsOption},
           u"PREFIX"_s,
           u"reading: template lines that begin with PREFIX are optional, and\n"
           "file lines that begin with it and fit none are skipped; '' removes it"_s},
          {{ReadAsOption},
           u"KIND"_s,
           u"read the format's files with the reader of KIND (M3U, PLS, XSPF, WPL\n"
           "or ASX, any letter case) in place of its templates; '' removes it"_s}},
         u"create or change a format; prints its extension"_s,
         u"Creates the format NAME, or changes it when a format of that name (any letter case)\n"
         "exists. An option left out keeps the stored value of an existing format and is empty\n"
         "for a new one. A new format comes last in the list. Prints the extension as stored:\n"
         "a \".\" is put in front when E does not begin with one.\n"_s,
         u"Codes in the templates:\n"_s + TemplateCodes::helpText() +
             u"The same templates read a file back; a relative folder read from %F, %d or %r is\n"
             "taken from the list's folder, and titles, artists, albums and lengths read are\n"
             "kept.\n"
             "\n"
             "NAME may not be empty, nor \"Index\", \"Initialisation\" or \"New Format\" in any\n"
             "letter case.\n"
             "\n"
             "Example:\n"
             "  tallomir-cli store-format M3U --extension .m3u --header '#EXTM3U' --body %F\n"_s,
         &CommandLineTool::StoreFormat},
        {u"presets"_s,
         {},
         {},
         {},
         u"list the ready-made formats, one per line"_s,
         u"Prints the ready-made formats that store-format --preset stores, one per line: the\n"
         "name, a tab and the extension.\n"_s,
         u"Example:\n"
         "  tallomir-cli store-format XSPF --preset xspf\n"_s,
         &CommandLineTool::presets},
        {u"delete-format"_s,
         {u"NAME"_s},
         {},
         {},
         u"delete a format"_s,
         u"Deletes the format NAME (any letter case); the formats after it move up one place.\n"_s,
         {},
         &CommandLineTool::DeleteFormat},
        {u"filter"_s,
         {},
         {},
         {},
         u"print the file-type filter of the file dialogs"_s,
         u"Prints the file-type filter of the program's file dialogs: the name and pattern of "
         u"each\n"
         "format, in order, then \"All Files|*.*\", all separated by '|'.\n"_s,
         {},
         &CommandLineTool::filter},
        {u"save"_s,
         {u"PLAYLIST"_s},
         u"PATH"_s,
         {{{FolderOption},
           u"DIR"_s,
           u"the displayed folder (%D) and the folder of a PATH without '/', from\n"
           "which relative PATHs are taken (default: the current directory;\n"
           "--folder \"\" makes it empty, the root for PATHs)"_s},
          {{FormatOption},
           u"NAME"_s,
           u"write in the format NAME (any letter case), whatever the extension;\n"
           "needed when PLAYLIST is -"_s},
          {{NullOption},
           {},
           u"standard input holds paths ended by NUL characters, not lines\n"
           "(as find -print0 writes them), so a name may hold a line break"_s},
          {{NoTagsOption}, {}, NoTagsHelp},
          MapRow},
         u"write a play list of the PATHs, or of the paths read\n"
         "from standard input, one per line"_s,
         u"Writes the play list PLAYLIST in the format that its extension selects (the text after\n"
         "its last \".\", matched in exact letter case). The entries are the PATH arguments, in\n"
         "order, or, when there are none, the lines of standard input: one path per line, LF or\n"
         "CR LF, empty lines skipped; no line at all gives an empty play list. The format is\n"
         "looked up before standard input is read. An existing PLAYLIST is replaced only once the\n"
         "new one is complete. When the format writes tags ("_s +
             TemplateCodes::tagCodesListed(u", "_s) +
             u"), the files'\ntags are read first (progress on standard error when it is a "
             u"terminal) "
             "unless --no-tags.\n"
             "\n"
             "Each PATH is split at its last '/': the folder is what stands before it (empty for "
             "a\n"
             "file directly in /), the file name what follows. A PATH without '/' is a file in "
             "DIR,\n"
             "and a relative PATH is taken from DIR (made absolute against the current directory;\n"
             "\"..\" from DIR with its links resolved), so that the list names the same files\n"
             "wherever it is saved. Addresses (scheme://...) and drive paths (D:/...) stay as "
             "given.\n"_s,
         u"Example:\n"
         "  find ~/Music -name '*.mp3' | sort | tallomir-cli save party.m3u\n"_s,
         &CommandLineTool::save},
        {u"load"_s,
         {u"PLAYLIST"_s},
         {},
         {{{FolderOption},
           u"DIR"_s,
           u"the displayed folder before the load, kept unless the file sets\n"
           "it through %D (default: the current directory)"_s},
          {{DefaultFolderOption},
           u"DIR2"_s,
           u"the folder of entries whose line names none (default: the\n"
           "folder that holds PLAYLIST; the current directory for -)"_s},
          {{FormatOption},
           u"NAME"_s,
           u"read in the format NAME (any letter case), whatever the\n"
           "extension; needed when PLAYLIST is -"_s},
          MapRow},
         u"read a play list and print it as JSON"_s,
         u"Reads the play list PLAYLIST through the templates of the format that its extension\n"
         "selects and prints one JSON object on one line: \"folder\" (the displayed folder after\n"
         "the load), \"entries\" (objects with \"name\" and \"folder\", in order) and "
         "\"complete\"\n"
         "(false when a template did not fit the file, the file ended before its footer or held a\n"
         "line longer than 1 MiB; \"entries\" then holds the entries read before that place, and\n"
         "the exit status is 1). An entry for which the list gives a title, artist, album or\n"
         "length ("_s +
             TemplateCodes::tagCodesListed(u", "_s) +
             u") also has \"title\", \"artist\", \"album\"\n(\"\" when "
             "unknown) and \"seconds\" (-1 when unknown). PLAYLIST - reads standard input, in the\n"
             "format that --format names.\n"_s,
         {},
         &CommandLineTool::load},
        {u"convert"_s,
         {u"INPUT"_s, u"OUTPUT"_s},
         {},
         {{{FolderOption},
           u"DIR"_s,
           u"the displayed folder before the load (default: the current directory)"_s},
          {{FromOption},
           u"NAME"_s,
           u"read INPUT in the format NAME, whatever its extension; needed when\n"
           "INPUT is -"_s},
          {{ToOption},
           u"NAME"_s,
           u"write OUTPUT in the format NAME, whatever its extension; needed\n"
           "when OUTPUT is -"_s},
          {{NoTagsOption}, {}, NoTagsHelp},
          MapRow},
         u"read a play list and write its entries in another format"_s,
         u"Loads INPUT as \"load\" does and saves its entries to OUTPUT as \"save\" does, with "
         u"the\n"
         "displayed folder that the load left. Each file's extension selects its format, unless\n"
         "--from or --to names it. INPUT - is standard input, OUTPUT - standard output. When the\n"
         "load does not finish, nothing is written. Titles, artists and lengths that INPUT holds\n"
         "are kept; the tags of the other files are read as \"save\" reads them.\n"_s,
         u"Examples:\n"
         "  tallomir-cli convert party.m3u party.pls\n"
         "  curl -s https://example.org/list.m3u | tallomir-cli convert - - --from M3U --to PLS\n"_s,
         &CommandLineTool::convert},
        {u"check"_s,
         {u"LIST"_s},
         u"LIST"_s,
         {FormatRow, MapRow, JsonRow},
         u"print the entries whose files are missing"_s,
         u"Loads each LIST as \"load\" does and prints \"LIST:N: PATH\" for each entry N whose\n"
         "file is missing (URLs are skipped; a drive path that no --map maps counts as missing).\n"
         "Exit status 0 when none is, 5 when some are; a list that cannot be loaded keeps the\n"
         "load's status and the others are still checked: the highest status wins. --json\n"
         "prints {\"lists\":[{\"list\":...,\"missing\":[{\"entry\":N,\"path\":...}]}]}.\n"_s,
         {},
         &CommandLineTool::check},
        {u"repair"_s,
         {u"LIST"_s},
         {},
         {{{SearchOption}, u"DIR"_s, u"look for the missing files under DIR (repeatable)"_s},
          MapRow,
          FormatRow,
          {{OutputOption}, u"FILE"_s, u"write the repaired list to FILE, not in place"_s},
          {{DryRunOption}, {}, u"write nothing; print what would change"_s},
          {{ForceOption}, {}, u"write in place even when the format drops what the list holds"_s},
          {{HiddenOption}, {}, u"also search hidden folders"_s},
          JsonRow},
         u"re-point the entries whose files moved"_s,
         u"Loads LIST, re-points its entries by --map, then looks for each file still missing\n"
         "under the DIRs: the same name, else the same name in any letter case; of several, the\n"
         "one whose folders share the longest tail with the entry's, then the one whose tags\n"
         "give the entry's title and artist; else it is reported as having several candidates.\n"
         "An entry whose file is there is never changed. Prints \"N: OLD -> NEW\" per change,\n"
         "\"N: missing: PATH\" per entry still missing and \"N: several candidates: PATH\"\n"
         "followed by one indented line per candidate; --json prints {\"changed\":[{\"entry\":N,\n"
         "\"from\":...,\"to\":...}],\"missing\":[{\"entry\":N,\"path\":...}],\"ambiguous\":\n"
         "[{\"entry\":N,\"path\":...,\"candidates\":[...]}]}. The DIRs are walked once; links\n"
         "are followed, link loops and unreadable folders skipped and counted on standard error.\n"
         "The list is written (only when something changed, replaced once complete) in the\n"
         "format that read it; a write in place that would drop the titles, artists, albums or\n"
         "lengths the list holds is refused (status 3) unless --output or --force. Exit status\n"
         "0 when no entry is missing afterwards, 5 when some still are.\n"_s,
         u"Example:\n"
         "  tallomir-cli repair party.m3u --map 'D:\\Music=/home/me/Music' --search ~/Music\n"_s,
         &CommandLineTool::repair},
    };
    // Here the name means the local list, which hides the function. Callers get the list itself
    // and no copy; being const, it never moves its rows, which is what find relies on.
    return commands;
}

// The match is exact and in letter case, so "Format" finds nothing although format names
// themselves are taken in any letter case. The result points into the static list: the caller does
// not own it and may keep it.
const Command *find(const QString &name)
{
    const QList<Command> &all = commands();
    // Goes through the rows in table order and stops at the first match. Names therefore have to
    // be unique: a second row with the same name could never be reached from here.
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [&](const Command &command) { return command.name == name; });
    // The end is tested first because it has no row behind it and must not be dereferenced. An
    // unknown or empty name ends here as nullptr, which callers have to check before they use the
    // row.
    return found == all.cend() ? nullptr : &*found;
}

// Kept apart from commands() because these options belong to no single command: find does not see
// them, and no row of the table lists them.
const QList<Option> &toolOptions()
{
    // Both rows are switches, having an empty value name. The one-letter names are written out
    // here, as only the long ones have constants; the short one comes first, in the order that
    // Option::names asks for.
    static const QList<Option> options{
        {{u"h"_s, HelpOption},
         {},
         u"show the tool's help or, after a command, that command's help"_s},
        {{u"v"_s, VersionOption}, {}, u"show the version"_s},
    };
    return options;
}

// Takes either spelling without dashes: "h" and "help" give the same row. Unlike find it has no
// answer for an unknown name, so it is meant for names fixed in the code, such as HelpOption, and
// not for what a user typed.
const Option &toolOption(const QString &name)
{
    const QList<Option> &options = toolOptions();
    const auto found = std::find_if(options.cbegin(), options.cend(), [&](const Option &option) {
        // Compares whole names in exact letter case, so "h" matches the element "h" and not the
        // start of "help", and "V" does not match "v".
        return option.names.contains(name);
    });
    // Checked in debug builds only; Q_ASSERT is empty in a release build. The caller must pass a
    // name that toolOptions() holds, because the next line dereferences the result either way.
    Q_ASSERT(found != options.cend());
    return *found;
}

// The tables hold option names without dashes, and this adds them for texts shown to the user. The
// length alone decides: "v" becomes "-v" and "dry-run" becomes "--dry-run".
QString spelled(const QString &optionName)
{
    // The brackets are needed, since + binds tighter than ?: and without them the name would be
    // joined to "--" only, leaving a bare "-" for "v".
    return (optionName.size() == 1 ? u"-"_s : u"--"_s) + optionName;
}

} // namespace CommandTable
