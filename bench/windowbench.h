#pragma once

#include <QString>

// Each prints its figures (PrintFigures) and gives the exit code; 4 when the window is not part
// of this build.
int BenchRefresh(const QString &folder, const QString &filter);
int BenchWindow(const QString &listPath);
