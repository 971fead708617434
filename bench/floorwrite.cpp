// The writer's floor: writes the bytes that a save of the list writes, with one buffered stream
// (glibc's unlocked writes: one thread).
// The entries are read before the clock starts: from an M3U list, or with "-" from standard
// input, one path a line (as tallomir-cli save reads them); the process's own time is then
// the floor of a save from standard input or of a conversion.
// With "durable", it writes as a safe save does: to a temporary file that it syncs to the disk
// and then renames over OUT.
// Usage: bench-floor-write m3u|pls LIST.m3u|- OUT [durable]
// Prints "ms=... entries=..." on stdout.
#include "benchclock.h"
#include "floorlines.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 4 || argc > 5 || (std::string(argv[1]) != "m3u" && std::string(argv[1]) != "pls") ||
        (argc == 5 && std::string(argv[4]) != "durable")) {
        std::fprintf(stderr, "usage: %s m3u|pls LIST.m3u|- OUT [durable]\n", argv[0]);
        return 2;
    }
    const bool pls = std::string(argv[1]) == "pls";
    const bool durable = argc == 5;
    const std::string target = argv[3];
    const std::string path = durable ? target + ".tmp" : target;

    std::vector<std::pair<std::string, std::string>> entries;
    {
        const bool fromStdin = std::string(argv[2]) == "-";
        std::FILE *in = fromStdin ? stdin : std::fopen(argv[2], "rb");
        if (!in) {
            std::perror(argv[2]);
            return 1;
        }
        bool header = !fromStdin;
        bool footer = false;
        ForEachLine(in, [&](const char *begin, const char *end) {
            if (header || footer || begin == end) {
                footer = footer || (!header && !fromStdin);
                header = false;
                return;
            }
            const char *name = NameStart(begin, end);
            entries.emplace_back(std::string(begin, FolderEnd(begin, name)),
                                 std::string(name, end));
        });
        if (!fromStdin)
            std::fclose(in);
    }

    const double start = BenchNowMs();
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return 1;
    }
    std::vector<char> buffer(1 << 20);
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    auto put = [out](const std::string &s) { fwrite_unlocked(s.data(), 1, s.size(), out); };
    auto putNumber = [out](size_t n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        fwrite_unlocked(digits, 1, end - digits, out);
    };
    std::fputs(pls ? "[playlist]\r\n" : "#EXTM3U\r\n", out);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (pls) {
            fwrite_unlocked("File", 1, 4, out);
            putNumber(i + 1);
            putc_unlocked('=', out);
        }
        put(entries[i].first);
        putc_unlocked('/', out);
        put(entries[i].second);
        fwrite_unlocked("\r\n", 1, 2, out);
    }
    if (pls) {
        std::fputs("NumberOfEntries=", out);
        putNumber(entries.size());
    }
    std::fputs("\r\n", out);
    if (durable && (std::fflush(out) != 0 || fdatasync(fileno(out)) != 0)) {
        std::perror(path.c_str());
        return 1;
    }
    if (std::fclose(out) != 0 || (durable && std::rename(path.c_str(), target.c_str()) != 0)) {
        std::perror(path.c_str());
        return 1;
    }
    const double ms = BenchNowMs() - start;
    std::printf("ms=%.3f entries=%zu\n", ms, entries.size());
    return 0;
}
