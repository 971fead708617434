#include "commandlinetool.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // As the system gave them, before anything takes its options out.
    QList<QByteArray> argumentBytes;
    for (int i = 0; i < argc; ++i)
        argumentBytes.append(QByteArray(argv[i]));
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallomir-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLOMIR_VERSION));
    return CommandLineTool().run(QCoreApplication::arguments(), argumentBytes);
}
