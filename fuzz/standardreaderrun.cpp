/*
 * Puts fuzz bytes through a reader by way of a real file, then checks the outcome, how much input
 * was consumed and the entries that came out. The file is written and closed first, then opened as
 * the input, and the entries are looked at once the reading is over.
 */
#include "standardreaderrun.h"

#include "fuzzinput.h"
#include "playlist.h"
#include "playlistappender.h"
#include "playlistinput.h"
#include "readers/standardreader.h"
#include "scratchfolder.h"

#include <QFile>

void runStandardReader(StandardReader &reader, const uint8_t *data, size_t size)
{
    static ScratchFolder folder;
    static const QString listPath = folder.path() + QStringLiteral("/list.fz");
    {
        // The block closes the file, which flushes its buffered bytes before the input opens the
        // same path.
        QFile file(listPath);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        fuzzCheck(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                  "scratch file written");
    }
    PlayListInput input;
    fuzzCheck(input.open(listPath), "scratch file reads");
    PlayList entries;
    StandardReader::Outcome outcome;
    {
        // The appender's life ends with this block, before the checks below look at the entries.
        PlayListAppender appender(entries);
        outcome = reader.read(input, {QStringLiteral("/lists/here"), QStringLiteral("/default")},
                              appender);
    }
    fuzzCheck(!input.failed(), "a readable file is read to its end or to what ends the list");
    // A reader that stopped, or met an overlong line, may leave bytes unread, so the sizes are
    // compared in the other cases only.
    if (outcome == StandardReader::Outcome::Finished && !input.lineTooLong())
        fuzzCheck(input.consumed() == input.size(), "a finished list was read to its end");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        fuzzCheck(entries.fileName(i).toUtf8() == entries.fileNameUtf8(i) &&
                      entries.Folder(i).toUtf8() == entries.folderUtf8(i),
                  "entries are UTF-8 and decode to themselves");
        fuzzCheck(entries.seconds(i) >= -1, "a length is whole seconds or unknown");
    }
}
