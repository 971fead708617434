#include "windowbench.h"

#include <cstdio>

int BenchRefresh(const QString &, const QString &)
{
    std::fprintf(stderr, "tallomir-bench: the window is not built yet\n");
    return 4;
}

int BenchWindow(const QString &)
{
    std::fprintf(stderr, "tallomir-bench: the window is not built yet\n");
    return 4;
}
