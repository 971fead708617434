#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Calls take(begin, end) for every line of file, without its CR LF or LF, read with a 1 MiB
// buffer; a line cut by the end of the buffer is joined first.
template <typename Take> void forEachLine(std::FILE *file, Take take)
{
    std::vector<char> buffer(1 << 20);
    std::string pending;
    const auto line = [&take](const char *begin, const char *end) {
        if (end > begin && end[-1] == '\r')
            --end;
        take(begin, end);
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
                line(p, nl);
            } else {
                pending.append(p, nl);
                line(pending.data(), pending.data() + pending.size());
                pending.clear();
            }
            p = nl + 1;
        }
    }
    if (!pending.empty())
        line(pending.data(), pending.data() + pending.size());
}

// Where a line's file name begins: after its last '/', or at begin when it has none. The
// folder ends one before it (at begin when there is no '/').
inline const char *nameStart(const char *begin, const char *end)
{
    const char *name = end;
    while (name > begin && name[-1] != '/')
        --name;
    return name;
}

inline const char *folderEnd(const char *begin, const char *nameStart)
{
    return nameStart > begin ? nameStart - 1 : begin;
}
