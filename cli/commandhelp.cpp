#include "commandhelp.h"

namespace {

struct CommandText
{
    const char *name;
    const char *synopsis;
    const char *text;
};

const CommandText Commands[] = {
    {"formats", "tallomir-cli formats",
     "Prints the names of the stored formats, one per line, in the order in which they were\n"
     "created. A format waiting in the store without a number is numbered on the way, as the\n"
     "program does.\n"},
    {"format", "tallomir-cli format NAME",
     "Prints the format NAME (any letter case) as one JSON object on one line, with the keys\n"
     "\"name\", \"extension\", \"header\", \"body\" and \"footer\", the strings as stored.\n"
     "Header and footer may hold CR LF line breaks.\n"},
    {"store-format",
     "tallomir-cli store-format NAME [--extension E] [--header H] [--body B] [--footer F]",
     "Creates the format NAME, or changes it when a format of that name (any letter case)\n"
     "exists. An option left out keeps the stored value of an existing format and is empty\n"
     "for a new one. A new format comes last in the list. Prints the extension as stored:\n"
     "a \".\" is put in front when E does not begin with one.\n"
     "\n"
     "Options:\n"
     "  --extension E  the file extension that selects the format, such as .m3u\n"
     "  --header H     written once before the entries; may hold CR LF line breaks\n"
     "  --body B       written once per entry, one line\n"
     "  --footer F     written once after the entries; may hold CR LF line breaks\n"
     "\n"
     "Codes in the templates:\n"
     "  %D  the displayed folder         %N  the number of entries\n"
     "  %n  the entry's number, from 1   %f  the entry's file name\n"
     "  %d  the entry's folder           %F  the entry's folder, '/', file name\n"
     "  %%  one '%'\n"
     "%n, %f, %d and %F belong in the body only. The same templates read a file back.\n"
     "\n"
     "NAME may not be empty, nor \"Index\", \"Initialisation\" or \"New Format\" in any\n"
     "letter case.\n"
     "\n"
     "Example:\n"
     "  tallomir-cli store-format M3U --extension .m3u --header '#EXTM3U' --body %F\n"},
    {"delete-format", "tallomir-cli delete-format NAME",
     "Deletes the format NAME (any letter case); the formats after it move up one place.\n"},
    {"filter", "tallomir-cli filter",
     "Prints the file-type filter of the program's file dialogs: the name and pattern of each\n"
     "format, in order, then \"All Files|*.*\", all separated by '|'.\n"},
    {"save", "tallomir-cli save PLAYLIST [--folder DIR] [--] [PATH...]",
     "Writes the play list PLAYLIST in the format that its extension selects (the text after\n"
     "its last \".\", matched in exact letter case). The entries are the PATH arguments, in\n"
     "order, or, when there are none, the lines of standard input: one path per line, LF or\n"
     "CR LF, empty lines skipped; no line at all gives an empty play list. The format is\n"
     "looked up before standard input is read. An existing PLAYLIST is replaced only once the\n"
     "new one is complete.\n"
     "\n"
     "Each PATH is taken as given and split at its last '/': the folder is what stands before\n"
     "it (empty for a file directly in /), the file name what follows. A PATH without '/' is a\n"
     "file in DIR.\n"
     "\n"
     "Options:\n"
     "  --folder DIR   the displayed folder (%D) and the folder of a PATH without '/'\n"
     "                 (default: the current directory; --folder \"\" makes it empty)\n"
     "\n"
     "Example:\n"
     "  find ~/Music -name '*.mp3' | sort | tallomir-cli save party.m3u\n"},
    {"load", "tallomir-cli load PLAYLIST [--folder DIR] [--default-folder DIR2]",
     "Reads the play list PLAYLIST through the templates of the format that its extension\n"
     "selects and prints one JSON object on one line: \"folder\" (the displayed folder after\n"
     "the load), \"entries\" (objects with \"name\" and \"folder\", in order) and \"complete\"\n"
     "(false when a template did not fit the file, the file ended before its footer or held a\n"
     "line longer than 1 MiB; \"entries\" then holds the entries read before that place, and\n"
     "the exit status is 1).\n"
     "\n"
     "Options:\n"
     "  --folder DIR           the displayed folder before the load, kept unless the file sets\n"
     "                         it through %D (default: the current directory)\n"
     "  --default-folder DIR2  the folder of entries whose line names none (default: the\n"
     "                         folder that holds PLAYLIST)\n"},
    {"convert", "tallomir-cli convert INPUT OUTPUT [--folder DIR]",
     "Loads INPUT as \"load\" does and saves its entries to OUTPUT as \"save\" does, with the\n"
     "displayed folder that the load left. Each file's extension selects its format. When the\n"
     "load does not finish, nothing is written.\n"
     "\n"
     "Options:\n"
     "  --folder DIR   the displayed folder before the load (default: the current directory)\n"
     "\n"
     "Example:\n"
     "  tallomir-cli convert party.m3u party.pls\n"},
};

const CommandText *Find(const QString &command)
{
    for (const CommandText &entry : Commands) {
        if (command == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

} // namespace

QByteArray CommandHelp::ToolHelp()
{
    return "Usage: tallomir-cli COMMAND [ARGUMENT...] [OPTION...]\n"
           "       tallomir-cli COMMAND --help\n"
           "       tallomir-cli --help | --version\n"
           "\n"
           "Builds, reads and converts play lists, and manages the formats that say what a play\n"
           "list file holds, from the command line. It shares its formats with the program\n"
           "Tallomir and never needs a display.\n"
           "\n"
           "Commands:\n"
           "  formats                  list the format names, one per line\n"
           "  format NAME              print a format as JSON\n"
           "  store-format NAME [--extension E] [--header H] [--body B] [--footer F]\n"
           "                           create or change a format; prints its extension\n"
           "  delete-format NAME       delete a format\n"
           "  filter                   print the file-type filter of the file dialogs\n"
           "  save PLAYLIST [--folder DIR] [PATH...]\n"
           "                           write a play list of the PATHs, or of the paths read\n"
           "                           from standard input, one per line\n"
           "  load PLAYLIST [--folder DIR] [--default-folder DIR2]\n"
           "                           read a play list and print it as JSON\n"
           "  convert INPUT OUTPUT [--folder DIR]\n"
           "                           read a play list and write its entries in another format\n"
           "\n"
           "PLAYLIST, INPUT and OUTPUT are taken relative to the current directory. Every message\n"
           "goes to standard error as one line; the tool never asks anything.\n"
           "\n"
           "Exit status:\n"
           "  0  success\n"
           "  1  a template of the format does not fit the play list (the format error report),\n"
           "     or the play list ends before its footer or holds a line longer than 1 MiB\n"
           "  2  no format has the file's extension\n"
           "  3  wrong usage, an unknown format name, or a name that may not be stored\n"
           "  4  a file or the settings store could not be read or written\n"
           "\n"
           "Files:\n"
           "  $XDG_CONFIG_HOME/Tallomir/settings.sqlite (~/.config/Tallomir/settings.sqlite when\n"
           "  XDG_CONFIG_HOME is unset): the formats, shared with the program.\n"
           "\n"
           "Run 'tallomir-cli COMMAND --help' for a command's details; see also tallomir-cli(1).\n";
}

QByteArray CommandHelp::ForCommand(const QString &command)
{
    const CommandText *entry = Find(command);
    if (!entry)
        return {};
    return QByteArray("Usage: ") + entry->synopsis + "\n\n" + entry->text;
}

QString CommandHelp::Synopsis(const QString &command)
{
    const CommandText *entry = Find(command);
    return entry ? QString::fromUtf8(entry->synopsis) : QString();
}
