/*
 * Writes the completion scripts for bash, zsh and fish as text, made from the commands and options
 * of CommandTable, so a new command or option there reaches all three. Each of the three methods
 * builds a whole script in one pass: first what applies before a command is typed, then one part
 * per command. The helpers above them turn options into spellings and value words and quote texts
 * by the rules of each shell. No state is kept between calls.
 */
#include "shellcompletion.h"

#include "commandtable.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using CommandTable::Command;
using CommandTable::Option;

namespace {

// Only the fish script takes the name from here; the bash and zsh scripts have it written out in
// their texts and must be changed along with it.
const QString ToolName = u"tallomir-cli"_s;
const QString Heading =
    u"# Completion of tallomir-cli, made from its command table at build time.\n"_s;

// The help of a command, an option or the tool as one line.
QString oneLine(const QString &text)
{
    // Line breaks inside a help text become single spaces; left in, they would break the one-line
    // entries of the scripts.
    return text.simplified();
}

// The words a value may be, for a value name spelled "none|xml"; empty for a free value.
QStringList choices(const Option &option)
{
    // The bar is what tells fixed words from a free value: "none|xml" gives "none" and "xml",
    // while a name without a bar gives an empty list, which callers take as "complete file names".
    if (!option.valueName.contains(u'|'))
        return {};
    return option.valueName.split(u'|', Qt::SkipEmptyParts);
}

// Every command also takes the help option.
QList<Option> optionsOf(const Command &command)
{
    return QList<Option>{CommandTable::toolOption(CommandTable::HelpOption)} + command.options;
}

QStringList spelledNames(const Option &option)
{
    QStringList spelled;
    for (const QString &name : option.names)
        spelled.append(CommandTable::spelled(name));
    return spelled;
}

QStringList commandNames()
{
    QStringList names;
    for (const Command &command : CommandTable::commands())
        names.append(command.name);
    return names;
}

// A text inside single quotes of a POSIX shell or fish.
QString singleQuoted(QString text)
{
    // No escape works inside single quotes of a POSIX shell, so each quote closes the text, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    return u'\'' + text.replace(u'\'', u"'\\''"_s) + u'\'';
}

// In fish a backslash does escape inside single quotes, so backslashes must be doubled too, and
// first, or those put before the quotes would be doubled as well. it's becomes 'it\'s'.
QString fishQuoted(QString text)
{
    text.replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s);
    return u'\'' + text + u'\'';
}

// A description inside the brackets of a zsh _arguments item.
QString zshDescription(QString text)
{
    text = oneLine(text);
    // Brackets and colons separate the parts of an _arguments item, so those in the text are
    // escaped. Backslashes come first, to leave the added ones alone.
    text.replace(u'\\', u"\\\\"_s).replace(u'[', u"\\["_s).replace(u']', u"\\]"_s);
    text.replace(u':', u"\\:"_s);
    return text;
}

// The options' spellings of a list, and those of them that take a value.
struct Spellings
{
    QStringList all;
    // An option with fixed words is here and in choices as well, so code that reads both must look
    // at choices first.
    QStringList valued;
    QList<std::pair<QStringList, QStringList>> choices; // spellings, words
};

Spellings spellingsOf(const QList<Option> &options)
{
    Spellings spellings;
    for (const Option &option : options) {
        const QStringList names = spelledNames(option);
        spellings.all += names;
        if (option.valueName.isEmpty())
            continue;
        spellings.valued += names;
        const QStringList words = choices(option);
        if (!words.isEmpty())
            spellings.choices.append({names, words});
    }
    return spellings;
}

} // namespace

// The generated function takes the first word without a leading dash as the command, sets options
// and valued for it, and then completes by the word before the cursor. With no command yet, or
// after help, it returns early with command names or the tool's options.
QByteArray ShellCompletion::bash()
{
    QString script = Heading;
    script += u"_tallomir_cli()\n"
              "{\n"
              "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
              "    local command= i\n"
              "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
              "        case ${COMP_WORDS[i]} in\n"
              "            -*) ;;\n"
              "            *) command=${COMP_WORDS[i]}; break ;;\n"
              "        esac\n"
              "    done\n"
              "    local options= valued=\n"
              "    case $command in\n"_s;
    const Spellings tool = spellingsOf(CommandTable::toolOptions());
    script += u"        '')\n"
              "            if [[ $cur == -* ]]; then\n"
              "                COMPREPLY=($(compgen -W '"_s +
              tool.all.join(u' ') +
              u"' -- \"$cur\"))\n"
              "            else\n"
              "                COMPREPLY=($(compgen -W 'help "_s +
              commandNames().join(u' ') +
              u"' -- \"$cur\"))\n"
              "            fi\n"
              "            return ;;\n"
              "        help)\n"
              "            COMPREPLY=($(compgen -W '"_s +
              commandNames().join(u' ') +
              u"' -- \"$cur\"))\n"
              "            return ;;\n"_s;
    for (const Command &command : CommandTable::commands()) {
        const Spellings spellings = spellingsOf(optionsOf(command));
        script += u"        "_s + command.name + u")\n            options='"_s +
                  spellings.all.join(u' ') + u"'\n            valued='"_s +
                  spellings.valued.join(u' ') + u"'\n"_s;
        // These lines run and return inside the command's case, ahead of the common test on
        // $valued at the end, which would offer file names for the same option.
        for (const auto &[names, words] : spellings.choices) {
            script += u"            case $prev in "_s + names.join(u'|') +
                      u") COMPREPLY=($(compgen -W '"_s + words.join(u' ') +
                      u"' -- \"$cur\")); return ;; esac\n"_s;
        }
        script += u"            ;;\n"_s;
    }
    // The spaces around $valued and $prev make the test match whole words; without them, "-o"
    // would be found inside "--output".
    script += u"    esac\n"
              "    case \" $valued \" in\n"
              "        *\" $prev \"*) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
              "    esac\n"
              "    if [[ $cur == -* ]]; then\n"
              "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
              "    else\n"
              "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
              "    fi\n"
              "}\n"
              "complete -o filenames -F _tallomir_cli tallomir-cli\n"_s;
    return script.toUtf8();
}

QByteArray ShellCompletion::zsh()
{
    const auto optionSpecs = [](const QList<Option> &options) {
        QString specs;
        for (const Option &option : options) {
            const QStringList names = spelledNames(option);
            // With several spellings, the list in parentheses keeps zsh from offering the others
            // once one is given. It is quoted by itself, and the shell joins it with the quoted
            // text that follows into one word.
            const QString exclusion =
                names.size() > 1 ? u"'("_s + names.join(u' ') + u")'"_s : QString();
            QString value;
            if (!option.valueName.isEmpty()) {
                const QStringList words = choices(option);
                // The part after the name says how to complete the value: "none|xml" gives
                // ":none|xml:(none xml)", a free value ends in "_files". An option without a value
                // gets no such part.
                value = u":"_s + zshDescription(option.valueName) + u":"_s +
                        (words.isEmpty() ? u"_files"_s : u'(' + words.join(u' ') + u')');
            }
            for (const QString &name : names) {
                // Each item starts with the line continuation, so the text can follow _arguments
                // directly and an empty list of options leaves no loose backslash.
                specs += u" \\\n        "_s + exclusion +
                         singleQuoted(name + u'[' + zshDescription(option.help) + u']' + value);
            }
        }
        return specs;
    };

    // The #compdef line must be the first of the file, because zsh looks for it there; the heading
    // can only follow.
    QString script = u"#compdef tallomir-cli\n"_s + Heading;
    script += u"\nlocal -a commands\ncommands=(\n"_s;
    for (const Command &command : CommandTable::commands())
        script += u"    "_s + singleQuoted(command.name + u':' + oneLine(command.summary)) + u'\n';
    // Word 2 is the command itself. Past it, the shift drops the tool's name and CURRENT goes down
    // with it, so that $words[1] is the command and _arguments counts from there.
    script += u"    'help:show the help of a command'\n)\n\n"
              "if (( CURRENT == 2 )); then\n"
              "    _arguments"_s +
              optionSpecs(CommandTable::toolOptions()) +
              u" \\\n        '1:command:{_describe command commands}'\n"
              "    return\n"
              "fi\n"
              "shift words\n"
              "(( CURRENT-- ))\n"
              "case $words[1] in\n"
              "    help)\n"
              "        _describe command commands ;;\n"_s;
    for (const Command &command : CommandTable::commands()) {
        script +=
            u"    "_s + command.name + u")\n        _arguments"_s + optionSpecs(optionsOf(command));
        // A command without arguments gets no file item, so only its options are offered.
        if (!command.arguments.isEmpty() || !command.moreArguments.isEmpty())
            script += u" \\\n        '*:file:_files'"_s;
        script += u" ;;\n"_s;
    }
    script += u"esac\n"_s;
    return script.toUtf8();
}

// A fish script is a list of independent complete lines, each with a condition that says when it
// applies, so there is no function that works out the command as in bash.
QByteArray ShellCompletion::fish()
{
    const QString complete = u"complete -c "_s + ToolName;
    const auto optionLines = [&](const QString &condition, const QList<Option> &options) {
        QString lines;
        for (const Option &option : options) {
            QString line = complete + u" -n "_s + fishQuoted(condition);
            // fish wants the names without dashes: one letter goes after -s, a longer name after
            // -l.
            for (const QString &name : option.names)
                line += (name.size() == 1 ? u" -s "_s : u" -l "_s) + name;
            if (!option.valueName.isEmpty()) {
                const QStringList words = choices(option);
                // A free value needs -F to get files back in spite of the general -f below; -x
                // requires a value and offers only the given words.
                line += words.isEmpty() ? u" -r -F"_s : u" -x -a "_s + fishQuoted(words.join(u' '));
            }
            lines += line + u" -d "_s + fishQuoted(oneLine(option.help)) + u'\n';
        }
        return lines;
    };

    QString script = Heading;
    // Files only where a command takes them.
    script += complete + u" -f\n"_s;
    // Holds until help or a command has been typed; the tool's own options and the command names
    // are offered only that long.
    const QString noCommand =
        u"not __fish_seen_subcommand_from help "_s + commandNames().join(u' ');
    script += optionLines(noCommand, CommandTable::toolOptions());
    script += complete + u" -n "_s + fishQuoted(noCommand) +
              u" -a help -d 'show the help of a command'\n"_s;
    for (const Command &command : CommandTable::commands())
        script += complete + u" -n "_s + fishQuoted(noCommand) + u" -a "_s + command.name +
                  u" -d "_s + fishQuoted(oneLine(command.summary)) + u'\n';
    script += complete + u" -n '__fish_seen_subcommand_from help' -a "_s +
              fishQuoted(commandNames().join(u' ')) + u'\n';
    for (const Command &command : CommandTable::commands()) {
        const QString condition = u"__fish_seen_subcommand_from "_s + command.name;
        script += optionLines(condition, optionsOf(command));
        // Lifts the general -f again for this command alone.
        if (!command.arguments.isEmpty() || !command.moreArguments.isEmpty())
            script += complete + u" -n "_s + fishQuoted(condition) + u" -F\n"_s;
    }
    return script.toUtf8();
}
