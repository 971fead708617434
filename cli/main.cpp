/*
 * Gives the application its name and version, then returns the status of CommandLineTool::Run() as
 * the process's own.
 */
#include "commandlinetool.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallomir-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLOMIR_VERSION));
    return CommandLineTool().Run(QCoreApplication::arguments());
}
