// The reader's floor: reads a file with a large buffer and splits every line at its last '/'
// into two strings, kept in memory as a loaded list is. No Qt.
// Usage: bench-floor-read FILE      Prints "ms=... entries=..." on stdout.
#include "benchclock.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const double start = BenchNowMs();

    std::FILE *file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<char> buffer(1 << 20);
    std::string pending; // a line cut by the end of the buffer
    auto split = [&lines](const char *begin, const char *end) {
        if (end > begin && end[-1] == '\r')
            --end;
        const char *slash = end;
        while (slash > begin && slash[-1] != '/')
            --slash;
        const char *folderEnd = slash > begin ? slash - 1 : begin;
        lines.emplace_back(std::string(begin, folderEnd), std::string(slash, end));
    };
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        const char *p = buffer.data();
        const char *end = p + got;
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', end - p));
            if (!nl) {
                pending.append(p, end);
                break;
            }
            if (pending.empty()) {
                split(p, nl);
            } else {
                pending.append(p, nl);
                split(pending.data(), pending.data() + pending.size());
                pending.clear();
            }
            p = nl + 1;
        }
    }
    if (!pending.empty())
        split(pending.data(), pending.data() + pending.size());
    std::fclose(file);

    const double ms = BenchNowMs() - start;
    std::printf("ms=%.3f entries=%zu\n", ms, lines.size());
    return 0;
}
