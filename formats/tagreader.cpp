/*
 * Fills a play list's missing titles, artists, albums and lengths from the media files themselves.
 * ReadMissing() counts the entries still to do, then walks the list, passing each one's full path
 * to Read() and storing the outcome back in the entry. Cancelling takes effect between files, and
 * what was stored by then stays.
 */
#include "tagreader.h"

#include "pathhelpers.h"

#include <QFile>

#include <sys/stat.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tstring.h>

namespace {

// A tag's text for one line of a play list: line breaks and other control characters become
// blanks.
QString TextOf(const TagLib::String &text)
{
    QString result = QString::fromUtf8(text.toCString(true));
    for (QChar &c : result)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return result.trimmed();
}

} // namespace

TagReader::FileTags TagReader::Read(const QString &path)
{
    FileTags result;
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // stat follows symbolic links, so a dangling link counts as missing too, as does a path whose
    // folder cannot be searched.
    if (::stat(name.constData(), &status) != 0) {
        result.missing = true;
        return result;
    }
    // TagLib opens whatever it is given; a pipe or a device would block or never end.
    if (!S_ISREG(status.st_mode))
        return result;
    const TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Fast);
    if (file.isNull())
        return result;
    if (const TagLib::Tag *tag = file.tag()) {
        result.metadata.title = TextOf(tag->title());
        result.metadata.artist = TextOf(tag->artist());
        result.metadata.album = TextOf(tag->album());
    }
    if (const TagLib::AudioProperties *properties = file.audioProperties()) {
        const int milliseconds = properties->lengthInMilliseconds();
        // A length of zero or less leaves seconds at its default. Others round to the nearest
        // second: 3499 ms gives 3, 3500 ms gives 4.
        if (milliseconds > 0)
            result.metadata.seconds = (milliseconds + 500) / 1000;
    }
    return result;
}

qsizetype TagReader::CountMissing(const PlayList &entries)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        count += !entries.TagsKnown(i);
    }
    return count;
}

bool TagReader::ReadMissing(PlayList &entries,
                            const std::function<void(qsizetype, qsizetype)> &progress,
                            const std::atomic<bool> *cancel)
{
    const qsizetype toDo = CountMissing(entries);
    qsizetype done = 0;
    // Stops at the last entry that needs reading, without walking the known ones after it.
    for (qsizetype i = 0; i < entries.size() && done < toDo; ++i) {
        if (entries.TagsKnown(i))
            continue;
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        const FileTags tags = Read(FullPathOf(entries.Folder(i), entries.FileName(i)));
        entries.SetFileTags(i, tags.metadata, tags.missing);
        ++done;
        // With 130 entries to do, progress is told at 64, 128 and 130; with none to do it is not
        // called.
        if (progress && (done % 64 == 0 || done == toDo))
            progress(done, toDo);
    }
    // A cancel that arrives during the last file still gives false, although every entry was
    // handled.
    return !(cancel && cancel->load(std::memory_order_relaxed));
}
