#pragma once

#include <QByteArray>
#include <QString>

// The help texts of tallomir-cli, built from its command table.
namespace CommandHelp {

// The whole tool: its commands, options, exit statuses and files.
QByteArray toolHelp();
// One command's usage, what it does and its options; empty for an unknown command.
QByteArray forCommand(const QString &command);
// The one-line synopsis of a command ("tallomir-cli save PLAYLIST ..."); empty when unknown.
QString synopsis(const QString &command);

} // namespace CommandHelp
