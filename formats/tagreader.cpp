#include "tagreader.h"

#include "boundedfilestream.h"
#include "pathhelpers.h"
#include "tagjob.h"
#include "tagpool.h"

#include <QFile>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tstring.h>
#include <unistd.h>

namespace {

// A tag's text for one line of a play list: at most MaxTextBytes of UTF-8, cut before a
// character that would not fit whole; line breaks and other control characters become blanks.
QString textOf(const TagLib::String &text)
{
    const std::string utf8 = text.to8Bit(true);
    size_t length = utf8.size();
    if (length > size_t(TagReader::MaxTextBytes)) {
        length = size_t(TagReader::MaxTextBytes);
        // Back to the first byte of the character that did not fit.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
            --length;
    }
    QString result = QString::fromUtf8(utf8.data(), qsizetype(length));
    for (QChar &c : result)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return result.trimmed();
}

// Closes a descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

TagReader::FileTags TagReader::read(const QString &path, const std::atomic<bool> *cancel)
{
    return read(path, cancel, Bound());
}

TagReader::FileTags TagReader::read(const QString &path, const std::atomic<bool> *cancel,
                                    Bound bound)
{
    FileTags result;
    const QByteArray name = QFile::encodeName(path);
    // A first look by name, so that a device or a folder is not even opened. A name holding
    // NUL names no file (the system would stop at the NUL).
    struct stat status;
    if (name.contains('\0') || ::stat(name.constData(), &status) != 0) {
        result.missing = true;
        return result;
    }
    if (!S_ISREG(status.st_mode))
        return result;
    // The name may name another file by now: what counts is what was opened. Opening a pipe
    // without O_NONBLOCK would wait for a writer for ever.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        result.missing = errno == ENOENT || errno == ENOTDIR;
        return result;
    }
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return result;

    BoundedFileStream stream(file.get(), name, std::int64_t(status.st_size),
                             {bound.time, bound.bytes}, cancel);
    FileTags read;
    {
        const TagLib::FileRef tags(&stream, true, TagLib::AudioProperties::Fast);
        if (tags.isNull() || stream.givenUp())
            return result;
        if (const TagLib::Tag *tag = tags.tag()) {
            read.metadata.title = textOf(tag->title());
            read.metadata.artist = textOf(tag->artist());
            read.metadata.album = textOf(tag->album());
        }
        if (const TagLib::AudioProperties *properties = tags.audioProperties()) {
            const int milliseconds = properties->lengthInMilliseconds();
            if (milliseconds > 0)
                read.metadata.seconds = (milliseconds + 500) / 1000;
        }
    }
    // A read refused on the way leaves tags that may be wrong: none rather than those.
    if (stream.givenUp())
        return result;
    return read;
}

TagReader::FileTags TagReader::look(const QString &path)
{
    FileTags result;
    struct stat status;
    const QByteArray name = QFile::encodeName(path);
    result.missing = name.contains('\0') || ::stat(name.constData(), &status) != 0;
    return result;
}

qsizetype TagReader::countMissing(const PlayList &entries)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        count += !entries.tagsKnown(i);
    }
    return count;
}

bool TagReader::readMissing(PlayList &entries,
                            const std::function<void(qsizetype, qsizetype)> &progress,
                            const std::atomic<bool> *cancel)
{
    const auto job = std::make_shared<TagJob>(entries, TagJob::Rows::TagsUnknown);
    const qsizetype toDo = job->toDo();
    if (toDo == 0)
        return !(cancel && cancel->load());
    TagPool::start(job);
    qsizetype done = 0, told = -1;
    std::vector<TagJob::Found> found;
    for (;;) {
        if (cancel && cancel->load()) {
            job->cancel();
            return false;
        }
        const bool finished = job->take(found);
        for (TagJob::Found &f : found)
            entries.setFileTags(f.row, f.tags.metadata, f.tags.missing);
        done += qsizetype(found.size());
        found.clear();
        if (progress && done != told) {
            progress(done, toDo);
            told = done;
        }
        if (finished)
            return !(cancel && cancel->load());
        job->waitFor(std::chrono::milliseconds(50));
    }
}
