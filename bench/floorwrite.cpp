// The writer's floor: writes the bytes that a save of the list writes, with one buffered stream
// (glibc's unlocked writes: one thread).
// The entries are read before the clock starts: from an M3U list, or with "-" from standard
// input, one path a line (as tallomir-cli save reads them); the process's own time is then
// the floor of a save from standard input or of a conversion.
// With "durable", it writes as a safe save does: to a temporary file that it syncs to the disk
// and then renames over OUT.
// With bytes=FILE, what it writes is FILE's bytes (a save's own output, as no format's lines
// are made more cheaply than by copying them), from a mapping of FILE; the entries are still
// read as above, the work of a save's input.
// Usage: bench-floor-write m3u|pls|bytes=FILE LIST.m3u|- OUT [durable]
// Prints "ms=... entries=..." on stdout.
#include "benchclock.h"
#include "floorlines.h"

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char **argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    const bool copy = kind.rfind("bytes=", 0) == 0;
    if (argc < 4 || argc > 5 || (kind != "m3u" && kind != "pls" && !copy) ||
        (argc == 5 && std::string(argv[4]) != "durable")) {
        std::fprintf(stderr, "usage: %s m3u|pls|bytes=FILE LIST.m3u|- OUT [durable]\n", argv[0]);
        return 2;
    }
    const bool pls = kind == "pls";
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
        forEachLine(in, [&](const char *begin, const char *end) {
            if (header || footer || begin == end) {
                footer = footer || (!header && !fromStdin);
                header = false;
                return;
            }
            const char *name = nameStart(begin, end);
            entries.emplace_back(std::string(begin, folderEnd(begin, name)),
                                 std::string(name, end));
        });
        if (!fromStdin)
            std::fclose(in);
    }

    const double start = benchNowMs();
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
    if (copy) {
        const std::string source = kind.substr(6);
        const int descriptor = open(source.c_str(), O_RDONLY);
        struct stat status
        {
        };
        if (descriptor < 0 || fstat(descriptor, &status) != 0) {
            std::perror(source.c_str());
            return 1;
        }
        const size_t size = size_t(status.st_size);
        void *bytes =
            size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0) : nullptr;
        if (bytes == MAP_FAILED) {
            std::perror(source.c_str());
            return 1;
        }
        if (std::fflush(out) != 0 ||
            (size > 0 && write(fileno(out), bytes, size) != ssize_t(size))) {
            std::perror(path.c_str());
            return 1;
        }
        if (size > 0)
            munmap(bytes, size);
        close(descriptor);
    }
    if (!copy)
        std::fputs(pls ? "[playlist]\r\n" : "#EXTM3U\r\n", out);
    for (size_t i = 0; i < entries.size() && !copy; ++i) {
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
    if (!copy)
        std::fputs("\r\n", out);
    if (durable && (std::fflush(out) != 0 || fdatasync(fileno(out)) != 0)) {
        std::perror(path.c_str());
        return 1;
    }
    if (std::fclose(out) != 0 || (durable && std::rename(path.c_str(), target.c_str()) != 0)) {
        std::perror(path.c_str());
        return 1;
    }
    const double ms = benchNowMs() - start;
    std::printf("ms=%.3f entries=%zu\n", ms, entries.size());
    return 0;
}
