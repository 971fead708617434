#pragma once

#include <QString>

// Each prints its figures (PrintFigures) and gives the exit code. viewMode is the play list's:
// 2 the list in columns, 3 the report.
int benchRefresh(const QString &folder, const QString &filter);
// Open to a painted view, then scrolling and selecting frames.
int benchWindow(const QString &listPath, int viewMode);
// Removes half of the loaded rows at once: every other row, or the first half in one block;
// then undoes that.
int benchRemove(const QString &listPath, int viewMode, bool alternate);
// Sorts the loaded list by name and by folder from the popup's items, each undone.
int benchSort(const QString &listPath, int viewMode);
// Reads the tags of count copies of tiny tagged files in the background of the window showing
// them, the report in view: how long, how fast, and how long the window's events wait.
int benchTags(int count);
// The floor of that: TagLib alone over the same files, on as many threads as the process has
// processors.
int benchTagFloor(int count);
// Opens copies times the body of the list at listPath in one file, the window answering a
// 10 ms timer meanwhile: how long the load takes and how long the window's events wait, while
// the worker reads and when the list is handed over; in viewMode unless it is -1.
int benchLoadWait(const QString &listPath, int copies, int viewMode);
// Looks for the missing files of the list at listPath under folder from the play list's
// popup command, the window answering a 10 ms timer meanwhile: how long it takes and how long
// the window's events wait.
int benchRepairWait(const QString &listPath, const QString &folder);
