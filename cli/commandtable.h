#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CommandLineTool;
class QCommandLineParser;

// The commands of tallomir-cli with their arguments and options: the parser, the help and
// the man page's test all read this table, so a command or option is added in one place.
namespace CommandTable {

// A play-list argument that stands for standard input or output.
inline const QString StandardStream = QStringLiteral("-");

// The option names that the commands read back from their parser.
inline const QString FolderOption = QStringLiteral("folder");
inline const QString DefaultFolderOption = QStringLiteral("default-folder");
inline const QString ExtensionOption = QStringLiteral("extension");
inline const QString HeaderOption = QStringLiteral("header");
inline const QString BodyOption = QStringLiteral("body");
inline const QString FooterOption = QStringLiteral("footer");
inline const QString PresetOption = QStringLiteral("preset");
inline const QString EscapingOption = QStringLiteral("escaping");
inline const QString SeparatorOption = QStringLiteral("separator");
inline const QString CommentsOption = QStringLiteral("comments");
inline const QString ReadAsOption = QStringLiteral("read-as");
inline const QString FormatOption = QStringLiteral("format");
inline const QString FromOption = QStringLiteral("from");
inline const QString ToOption = QStringLiteral("to");
inline const QString NullOption = QStringLiteral("null");
inline const QString NoTagsOption = QStringLiteral("no-tags");
inline const QString MapOption = QStringLiteral("map");
inline const QString SearchOption = QStringLiteral("search");
inline const QString OutputOption = QStringLiteral("output");
inline const QString DryRunOption = QStringLiteral("dry-run");
inline const QString ForceOption = QStringLiteral("force");
inline const QString JsonOption = QStringLiteral("json");
inline const QString HiddenOption = QStringLiteral("hidden");
inline const QString HelpOption = QStringLiteral("help");
inline const QString VersionOption = QStringLiteral("version");

struct Option
{
    QStringList names; // short names first, as the help lists them ("h", "help")
    QString valueName; // empty for a switch
    QString help;      // lines separated by '\n'
};

struct Command
{
    using Handler = int (CommandLineTool::*)(const QStringList &positional,
                                             const QCommandLineParser &parser);

    QString name;
    QStringList arguments; // the positional arguments that must be given, in order
    QString moreArguments; // the name of any number of further arguments; empty when none
    QList<Option> options;
    QString summary;     // the tool's help, beside the synopsis
    QString description; // the command's help, before its options
    QString notes;       // the command's help, after its options; may be empty
    Handler run;
};

const QList<Command> &commands();
// The command called name; nullptr when there is none.
const Command *find(const QString &name);
// The options of the tool itself (before any command); the help option is also every
// command's.
const QList<Option> &toolOptions();
const Option &toolOption(const QString &name);
// An option name as written on the command line: "-h", "--help".
QString spelled(const QString &optionName);

} // namespace CommandTable
