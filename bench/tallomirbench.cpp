// tallomir-bench: one measurement of Tallomir a run, its figures printed as key=value words.
//   tallomir-bench load LIST                LoadPlayList
//   tallomir-bench save LIST.m3u OUT        SavePlayList of the entries of LIST.m3u to OUT
//   tallomir-bench save LIST OUT READY-MADE SavePlayList through that ready-made format of LIST
//                                           as its reader loads it, its tags included
//   tallomir-bench refresh FOLDER FILTER    FVRefresh of the window's file view
//   tallomir-bench window LIST MODE         the window: Open to a painted view, scrolling and
//                                           selecting; MODE 2 (list) or 3 (report)
//   tallomir-bench remove LIST MODE alternate|block   removing half of the rows at once, undone
//   tallomir-bench sort LIST MODE           sorting by name and by folder, each undone
//   tallomir-bench tags COUNT               tagging COUNT files in the window's background
//   tallomir-bench tagfloor COUNT           TagLib alone over the same files, on every processor
//   tallomir-bench loadwait LIST COPIES [MODE]   the window's events during a load of COPIES
//                                           times LIST's body; MODE as for window (default: the
//                                           first start's)
//   tallomir-bench repairwait LIST FOLDER   the window's events while it looks for LIST's
//                                           missing files under FOLDER
// A run that takes longer than a few minutes is stopped (a hang is a failure, not a figure).
#include "formatsbench.h"
#include "windowbench.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *command = argc > 1 ? argv[1] : "";
    alarm(240);
    const bool widgets = !std::strcmp(command, "refresh") || !std::strcmp(command, "window") ||
                         !std::strcmp(command, "remove") || !std::strcmp(command, "sort") ||
                         !std::strcmp(command, "tags") || !std::strcmp(command, "loadwait") ||
                         !std::strcmp(command, "repairwait");
    if (widgets)
        qputenv("QT_QPA_PLATFORM",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::unique_ptr<QCoreApplication> app;
    if (widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = app->arguments();

    if (args.size() == 3 && args[1] == QLatin1String("load"))
        return benchLoad(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("save"))
        return benchSave(args[2], args[3]);
    if (args.size() == 5 && args[1] == QLatin1String("save"))
        return benchSaveAs(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == QLatin1String("refresh"))
        return benchRefresh(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("window"))
        return benchWindow(args[2], args[3].toInt());
    if (args.size() == 5 && args[1] == QLatin1String("remove"))
        return benchRemove(args[2], args[3].toInt(), args[4] == QLatin1String("alternate"));
    if (args.size() == 4 && args[1] == QLatin1String("sort"))
        return benchSort(args[2], args[3].toInt());
    if (args.size() == 3 && args[1] == QLatin1String("tags"))
        return benchTags(args[2].toInt());
    if (args.size() == 3 && args[1] == QLatin1String("tagfloor"))
        return benchTagFloor(args[2].toInt());
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("loadwait"))
        return benchLoadWait(args[2], args[3].toInt(), args.size() == 5 ? args[4].toInt() : -1);
    if (args.size() == 4 && args[1] == QLatin1String("repairwait"))
        return benchRepairWait(args[2], args[3]);
    std::fprintf(
        stderr, "usage: tallomir-bench load LIST | save LIST.m3u OUT [READY-MADE] | refresh FOLDER "
                "FILTER | window LIST MODE | remove LIST MODE alternate|block | "
                "sort LIST MODE | tags COUNT | tagfloor COUNT | loadwait LIST COPIES "
                "[MODE] | repairwait LIST FOLDER\n");
    return 2;
}
