#include "standardreaderrun.h"

#include "fuzzinput.h"
#include "playlist.h"
#include "playlistappender.h"
#include "playlistinput.h"
#include "readers/standardreader.h"
#include "scratchfolder.h"

#include <QFile>

void RunStandardReader(StandardReader &reader, const uint8_t *data, size_t size)
{
    static ScratchFolder folder;
    static const QString listPath = folder.Path() + QStringLiteral("/list.fz");
    {
        QFile file(listPath);
        FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        FuzzCheck(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                  "scratch file written");
    }
    PlayListInput input;
    FuzzCheck(input.Open(listPath), "scratch file reads");
    PlayList entries;
    StandardReader::Outcome outcome;
    {
        PlayListAppender appender(entries);
        outcome = reader.Read(input, {QStringLiteral("/lists/here"), QStringLiteral("/default")},
                              appender);
    }
    FuzzCheck(!input.Failed(), "a readable file is read to its end or to what ends the list");
    if (outcome == StandardReader::Outcome::Finished && !input.LineTooLong())
        FuzzCheck(input.Consumed() == input.Size(), "a finished list was read to its end");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        FuzzCheck(entries.FileName(i).toUtf8() == entries.FileNameUtf8(i) &&
                      entries.Folder(i).toUtf8() == entries.FolderUtf8(i),
                  "entries are UTF-8 and decode to themselves");
        FuzzCheck(entries.Seconds(i) >= -1, "a length is whole seconds or unknown");
    }
}
