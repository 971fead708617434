// The XML lists' readers over a file from the input: its first byte chooses the reader (XSPF,
// WPL, ASX by its value modulo 3), the rest is the file, read from a real file through the
// input as a load reads it.

#include "fuzzinput.h"
#include "playlist.h"
#include "playlistappender.h"
#include "playlistinput.h"
#include "readers/asxreader.h"
#include "readers/wplreader.h"
#include "readers/xspfreader.h"
#include "scratchfolder.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {
struct Fixture
{
    ScratchFolder folder;
    QString listPath = folder.Path() + QStringLiteral("/list.xml");
    XspfReader xspf;
    WplReader wpl;
    AsxReader asx;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    if (size == 0)
        return 0;
    StandardReader *const readers[] = {&fixture.xspf, &fixture.wpl, &fixture.asx};
    StandardReader &reader = *readers[data[0] % 3];
    {
        QFile file(fixture.listPath);
        FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        FuzzCheck(file.write(reinterpret_cast<const char *>(data) + 1, qint64(size - 1)) ==
                      qint64(size - 1),
                  "scratch file written");
    }
    PlayListInput input;
    FuzzCheck(input.Open(fixture.listPath), "scratch file reads");
    PlayList entries;
    {
        PlayListAppender appender(entries);
        reader.Read(input, {QStringLiteral("/lists/here"), QStringLiteral("/default")}, appender);
    }
    FuzzCheck(!input.Failed(), "a readable file is read to its end or to what ends the list");
    // The entries' storage gives back what it was given: each text as UTF-8 that decodes to it.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        FuzzCheck(entries.FileName(i).toUtf8() == entries.FileNameUtf8(i) &&
                      entries.Folder(i).toUtf8() == entries.FolderUtf8(i),
                  "entries are UTF-8 and decode to themselves");
        if (const EntryMetadata *metadata = entries.MetadataIfAny(i))
            FuzzCheck(metadata->title.size() <= XmlListReader::MaxTextBytes &&
                          metadata->artist.size() <= XmlListReader::MaxTextBytes,
                      "a kept text is bounded");
    }
    return 0;
}
