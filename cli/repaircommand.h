#pragma once

#include "foldermap.h"
#include "playlist.h"
#include "playlistformat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class CommandLineTool;
class QCommandLineParser;
class RepairPlan;

// The commands that look at the files of lists: check, which names the entries whose files are
// missing, and repair, which re-points them; and the --map of every command that takes it.
class RepairCommand
{
public:
    explicit RepairCommand(CommandLineTool &tool);

    int check(const QStringList &lists, const QCommandLineParser &parser);
    int repair(const QString &list, const QCommandLineParser &parser);

    // The map of the --map options; nothing after a usage message for command.
    std::optional<FolderMap> mapOf(const QCommandLineParser &parser, const QString &command);

    // The codes of tags that a body writes and that some entry holds from its list, but
    // that format's body does not write, in the order t, a, b, s.
    static QString droppedTagCodes(const PlayList &entries, const QString &body);

private:
    // Loads the list into entries, its format named by --format or found by its extension
    // (formatName is set to it). The load's exit status; usage messages name command.
    int load(const QString &argument, const QCommandLineParser &parser, const QString &command,
             PlayList &entries, QString &folder, QString &formatName, PlayListFormat &format);
    // A stored or ready-made format that writes every code of codes, its extension preferred;
    // empty when there is none.
    QString formatKeeping(const QString &codes, const QString &extension);
    void writeReport(const RepairPlan &plan, bool json);

    CommandLineTool &m_tool;
};
