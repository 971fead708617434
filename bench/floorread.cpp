// The reader's floors: read a file with a large buffer and split every line at its last '/'
// into two strings, kept in memory as a loaded list is. No Qt.
// With "arena", the whole file is read into one buffer and each line is kept as two pointers
// into it: what no copy at all costs.
// Usage: bench-floor-read FILE [arena]      Prints "ms=... entries=..." on stdout.
#include "benchclock.h"
#include "floorlines.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

size_t splitLines(std::FILE *file)
{
    std::vector<std::pair<std::string, std::string>> lines;
    forEachLine(file, [&lines](const char *begin, const char *end) {
        const char *name = nameStart(begin, end);
        lines.emplace_back(std::string(begin, folderEnd(begin, name)), std::string(name, end));
    });
    return lines.size();
}

size_t arenaLines(std::FILE *file)
{
    struct stat st
    {
    };
    fstat(fileno(file), &st);
    const size_t size = size_t(st.st_size);
    std::unique_ptr<char[]> bytes(new char[size + 1]);
    size_t got = 0;
    for (size_t n; got < size && (n = std::fread(bytes.get() + got, 1, size - got, file)) > 0;)
        got += n;
    struct Line
    {
        const char *begin, *name, *end;
    };
    std::vector<Line> lines;
    const char *p = bytes.get();
    const char *const end = p + got;
    while (p < end) {
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = nl ? nl : end;
        const char *textEnd = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        lines.push_back({p, nameStart(p, textEnd), textEnd});
        p = lineEnd + 1;
    }
    return lines.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "arena")) {
        std::fprintf(stderr, "usage: %s FILE [arena]\n", argv[0]);
        return 2;
    }
    const double start = benchNowMs();
    std::FILE *file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const size_t entries = argc == 3 ? arenaLines(file) : splitLines(file);
    std::fclose(file);
    const double ms = benchNowMs() - start;
    std::printf("ms=%.3f entries=%zu\n", ms, entries);
    return 0;
}
