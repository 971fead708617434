/*
 * Turns the command table into the texts that the help requests print. optionUsage and
 * commandUsage spell one option and one command on a single line, hanging sets such a line beside
 * its explanation, and optionTable stacks those rows; the public functions join the pieces. No
 * state is kept between calls. A name the table lacks gives an empty result, which callers test
 * for.
 */
#include "commandhelp.h"

#include "commandtable.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString ToolName = u"tallomir-cli"_s;
// Where the tool's help starts a command's summary, and an option table its help texts.
constexpr qsizetype SummaryColumn = 27;
// The least number of spaces between a usage and its text; hanging tests for it and optionTable
// adds it to its column, so the two have to agree.
constexpr qsizetype OptionGap = 2;

// "--folder DIR", "-h, --help".
QString optionUsage(const CommandTable::Option &option)
{
    QStringList names;
    for (const QString &name : option.names)
        names.append(CommandTable::spelled(name));
    QString usage = names.join(u", "_s);
    if (!option.valueName.isEmpty())
        usage += u' ' + option.valueName;
    return usage;
}

// The command's arguments and options as its synopsis gives them, without the tool's name.
QString commandUsage(const CommandTable::Command &command)
{
    // Required arguments stand bare and options in brackets, in the table's order: an option
    // "--folder DIR" becomes "[--folder DIR]". The "[--]" tells that paths beginning with a dash
    // can follow it.
    QStringList parts{command.name};
    parts += command.arguments;
    for (const CommandTable::Option &option : command.options)
        parts.append(u'[' + optionUsage(option) + u']');
    if (!command.moreArguments.isEmpty())
        parts.append(u"[--] ["_s + command.moreArguments + u"...]"_s);
    return parts.join(u' ');
}

// text, its lines after the first indented to column; a first line that does not fit
// after lead starts on a line of its own.
QString hanging(const QString &lead, const QString &text, qsizetype column)
{
    // With column 27 a lead of 25 characters still fits and gets two spaces; one of 26 would leave
    // a single space, so its text moves to the next line.
    const QString indent(column, u' ');
    QString result = lead;
    if (lead.size() + OptionGap > column)
        result += u'\n' + indent;
    else
        result += QString(column - lead.size(), u' ');
    result += QString(text).replace(u'\n', u'\n' + indent);
    return result + u'\n';
}

QString optionTable(const QList<CommandTable::Option> &options)
{
    // The widest usage is measured first so that all rows share one column. If it is "--folder
    // DIR", 12 characters, the column is 2 + 12 + 2 = 16, and that row just fits without wrapping.
    qsizetype width = 0;
    for (const CommandTable::Option &option : options)
        width = std::max(width, optionUsage(option).size());
    QString table;
    for (const CommandTable::Option &option : options)
        table += hanging(u"  "_s + optionUsage(option), option.help, 2 + width + OptionGap);
    return table;
}

} // namespace

QByteArray CommandHelp::toolHelp()
{
    QByteArray help =
        "Usage: tallomir-cli COMMAND [ARGUMENT...] [OPTION...]\n"
        "       tallomir-cli COMMAND --help\n"
        "       tallomir-cli --help | --version\n"
        "\n"
        "Builds, reads and converts play lists, and manages the formats that say what\n"
        "a play list file holds, from the command line. It shares its formats with the\n"
        "program Tallomir and never needs a display.\n"
        "\n"
        "Commands:\n";
    for (const CommandTable::Command &command : CommandTable::commands())
        help += hanging(u"  "_s + commandUsage(command), command.summary, SummaryColumn).toUtf8();
    help += "\nOptions:\n" + optionTable(CommandTable::toolOptions()).toUtf8();
    help +=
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
    return help;
}

QByteArray CommandHelp::forCommand(const QString &name)
{
    const CommandTable::Command *command = CommandTable::find(name);
    // The empty result is how the tool's help command learns that the topic is unknown.
    if (!command)
        return {};
    QString text = u"Usage: "_s + synopsis(name) + u"\n\n"_s + command->description;
    if (!command->options.isEmpty())
        text += u"\nOptions:\n"_s + optionTable(command->options);
    if (!command->notes.isEmpty())
        text += u'\n' + command->notes;
    return text.toUtf8();
}

QString CommandHelp::synopsis(const QString &name)
{
    const CommandTable::Command *command = CommandTable::find(name);
    // usageFailure relies on the empty string to fall back to the tool's general usage line.
    return command ? ToolName + u' ' + commandUsage(*command) : QString();
}
