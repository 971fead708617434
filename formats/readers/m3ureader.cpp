#include "m3ureader.h"

#include "entrylocation.h"
#include "playlistappender.h"
#include "playlistentry.h"
#include "playlistinput.h"
#include "textbytes.h"
#include "utf8text.h"

#include <cstring>

namespace {

// What a list of another kind begins with; the first line that is not blank tells.
bool isOtherKind(QByteArrayView line)
{
    return startsWithNoCase(line, "[playlist]") || line.startsWith('<');
}

} // namespace

int M3uReader::parseExtInf(QByteArrayView text, bool latin1, std::string &title,
                           std::string &artist)
{
    title.clear();
    artist.clear();
    qsizetype i = 0;
    const int seconds = secondsOfBytes(text, i);
    // Attributes up to the first comma outside quotes; the title after it.
    bool quoted = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ',' && !quoted)
            break;
    }
    if (i >= text.size())
        return seconds;
    // Split before trimming: "- Title" after the comma is an empty artist.
    const QByteArrayView both = text.sliced(i + 1);
    // The first " - ": the first dash with a blank on either side.
    qsizetype dash = -1;
    for (qsizetype at = 1; at + 1 < both.size(); ++at) {
        const auto *next = static_cast<const char *>(
            std::memchr(both.data() + at, '-', size_t(both.size() - 1 - at)));
        if (!next)
            break;
        at = next - both.data();
        if (both[at - 1] == ' ' && both[at + 1] == ' ') {
            dash = at - 1;
            break;
        }
    }
    if (dash < 0) {
        setUtf8(title, trimmed(both), latin1);
        return seconds;
    }
    setUtf8(artist, trimmed(both.first(dash)), latin1);
    setUtf8(title, trimmed(both.sliced(dash + 3)), latin1);
    return seconds;
}

StandardReader::Outcome M3uReader::read(PlayListInput &input, const StandardReadContext &context,
                                        PlayListAppender &appender)
{
    // A NUL byte this early means a file that is no text at all.
    constexpr qint64 BinaryWindow = 4096;
    bool first = true;
    // From the "#EXTINF" line for the next location, as UTF-8.
    std::string title, artist;
    int seconds = -1;
    std::string album; // from the last "#EXTALB" line
    EntryLocation location(context);
    QByteArrayView bytes;
    qint64 lineStart = input.consumed();
    while (input.readLineBytes(bytes)) {
        if (lineStart < BinaryWindow &&
            std::memchr(bytes.data(), 0,
                        size_t(qMin<qint64>(bytes.size(), BinaryWindow - lineStart))))
            return Outcome::NotThisKind;
        lineStart = input.consumed();
        QByteArrayView line = trimmed(bytes);
        if (line.isEmpty())
            continue;
        if (first) {
            first = false;
            if (isOtherKind(line))
                return Outcome::NotThisKind;
        }
        if (line.front() == '#') {
            if (startsWithNoCase(line, "#EXTINF:"))
                seconds = parseExtInf(line.sliced(8), !isUtf8(line), title, artist);
            else if (startsWithNoCase(line, "#EXTALB:"))
                setUtf8(album, trimmed(line.sliced(8)), !isUtf8(line));
            continue;
        }
        // An old 8-bit line is read as Latin-1 there.
        if (!location.appendTo(appender, line, EntryLocation::Kind::Path))
            continue;
        // Known from the list: kept, never replaced by the file's own tags.
        appender.setListMetadata({viewOf(title), viewOf(artist), viewOf(album), seconds});
        title.clear();
        artist.clear();
        seconds = -1;
    }
    return Outcome::Finished;
}
