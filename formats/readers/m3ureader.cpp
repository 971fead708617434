#include "m3ureader.h"

#include "entrylocation.h"
#include "playlistappender.h"
#include "playlistentry.h"
#include "playlistinput.h"
#include "textbytes.h"

#include <cstring>

namespace {

// What a list of another kind begins with; the first line that is not blank tells.
bool IsOtherKind(QByteArrayView line)
{
    return StartsWithNoCase(line, "[playlist]") || line.startsWith('<');
}

} // namespace

void M3uReader::ParseExtInf(QByteArrayView text, bool latin1, EntryMetadata &metadata)
{
    qsizetype i = 0;
    metadata.seconds = SecondsOfBytes(text, i);
    // Attributes up to the first comma outside quotes; the title after it.
    bool quoted = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ',' && !quoted)
            break;
    }
    if (i >= text.size())
        return;
    // Split before trimming: "- Title" after the comma is an empty artist.
    const QByteArrayView title = text.sliced(i + 1);
    const auto textOf = [latin1](QByteArrayView bytes) {
        return latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    };
    const qsizetype dash = title.indexOf(QByteArrayView(" - "));
    if (dash < 0) {
        metadata.title = textOf(Trimmed(title));
        return;
    }
    metadata.artist = textOf(Trimmed(title.first(dash)));
    metadata.title = textOf(Trimmed(title.sliced(dash + 3)));
}

StandardReader::Outcome M3uReader::Read(PlayListInput &input, const StandardReadContext &context,
                                        PlayListAppender &appender)
{
    // A NUL byte this early means a file that is no text at all.
    constexpr qint64 BinaryWindow = 4096;
    bool first = true;
    EntryMetadata info; // from the "#EXTINF" line for the next location
    QString album;      // from the last "#EXTALB" line
    EntryLocation location(context);
    QByteArrayView bytes;
    qint64 lineStart = input.Consumed();
    while (input.ReadLineBytes(bytes)) {
        if (lineStart < BinaryWindow &&
            std::memchr(bytes.data(), 0,
                        size_t(qMin<qint64>(bytes.size(), BinaryWindow - lineStart))))
            return Outcome::NotThisKind;
        lineStart = input.Consumed();
        QByteArrayView line = Trimmed(bytes);
        if (line.isEmpty())
            continue;
        if (first) {
            first = false;
            if (IsOtherKind(line))
                return Outcome::NotThisKind;
        }
        if (line.front() == '#') {
            const bool utf8 = line.isValidUtf8();
            if (StartsWithNoCase(line, "#EXTINF:")) {
                info = {};
                ParseExtInf(line.sliced(8), !utf8, info);
            } else if (StartsWithNoCase(line, "#EXTALB:")) {
                const QByteArrayView name = Trimmed(line.sliced(8));
                album = utf8 ? QString::fromUtf8(name) : QString::fromLatin1(name);
            }
            continue;
        }
        // An old 8-bit line is read as Latin-1 there.
        if (!location.AppendTo(appender, line, EntryLocation::Kind::Path))
            continue;
        info.album = album;
        if (!info.IsEmpty()) {
            // Known from the list: kept, never replaced by the file's own tags.
            appender.SetInfo({info, true, true, false});
            info = {};
        }
    }
    return Outcome::Finished;
}
