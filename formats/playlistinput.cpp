/*
 * Serves a play list's bytes from one sliding buffer, as single characters, whole lines or raw
 * blocks. Both ways to open meet in opened(), which resets the state, sets the reading limit and
 * skips a byte-order mark. After that only fill() reads the file, and the readers move m_begin
 * over what it brought. A fill may move or reallocate the buffer, so pointers into it have to be
 * taken again afterwards. Text given back and halves of characters or line breaks still due are
 * handed out by readChar alone.
 */
#include "playlistinput.h"

#include "filekind.h"
#include "utf8text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype BlockSize = 1 << 20;

// True when every byte is below 0x80; eight bytes per step.
bool isAscii(const char *bytes, qsizetype length)
{
    // Gathers the bits of all bytes, so one test at the end is enough: 0x41 and 0xC3 together give
    // 0xC3, whose top bit shows. The bytes left over land in the lowest byte, which the mask
    // covers too.
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        // Copied, because bytes + i need not be aligned for a quint64.
        std::memcpy(&word, bytes + i, sizeof word);
        seen |= word;
    }
    for (; i < length; ++i)
        seen |= uchar(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

// Takes a whole, valid sequence of 2 to 4 bytes and checks nothing itself. For E2 82 AC the lead
// gives 0x2, the next byte makes it 0x82 and the last one 0x20AC.
char32_t decodeUtf8(const uchar *bytes, int length)
{
    static constexpr uchar LeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = bytes[0] & LeadMask[length];
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (bytes[i] & 0x3F);
    return code;
}

} // namespace

// Each line is decoded as a text of its own, so nothing may carry over from one to the next.
// ConvertInitialBom keeps a U+FEFF that begins a line; the file's own mark is dropped in opened().
PlayListInput::PlayListInput()
    : m_decoder(QStringDecoder::Utf8,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom),
      m_latin1Decoder(QStringDecoder::Latin1, QStringDecoder::Flag::Stateless)
{}

bool PlayListInput::open(const QString &path)
{
    close();
    // Refused before opening: opening a pipe for reading waits for a writer, and a device may
    // act on being opened.
    m_errorString = nonRegularFileReason(path);
    if (!m_errorString.isEmpty())
        return false;
    // Without blocking, and checked again once open, in case something else took its place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_errorString = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info;
    m_errorString = ::fstat(fd, &info) != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                            : nonRegularFileReason(info.st_mode);
    if (!m_errorString.isEmpty()) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_file.setFileName(path);
    const bool opened =
        m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    // Every failure up to here has to close the descriptor itself; after a successful open
    // AutoCloseHandle leaves that to m_file.
    if (!opened)
        ::close(fd);
    return this->opened(opened);
}

// A pipe is accepted here, unlike by path; opened() then sets no limit and it is read to its end.
bool PlayListInput::open(int descriptor)
{
    close();
    return opened(m_file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                              QFileDevice::DontCloseHandle));
}

// A control must be set before opening to learn the size, which is published only here. The look
// for a byte-order mark already reads from the file, so a read error or a stop at that point shows
// in failed(), not in the result.
bool PlayListInput::opened(bool opened)
{
    if (!opened) {
        m_errorString = m_file.errorString();
        return false;
    }
    m_size = m_file.size();
    // The size of a regular file when opened bounds the reading; a pipe has none, and a file
    // that reports 0 may hold more (those of /proc).
    struct stat info;
    m_limit = ::fstat(m_file.handle(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
                  ? qint64(info.st_size)
                  : -1;
    if (m_control) {
        m_control->size = m_size;
        m_control->bytesRead = 0;
    }
    m_atEnd = false;
    m_failed = false;
    m_lineTooLong = false;
    m_errorString.clear();
    m_lineNumber = 1;
    m_lineBytes = 0;
    m_begin = m_end = 0;
    m_consumedBefore = 0;
    m_lastLineBroken = false;
    m_givenBack.clear();
    m_givenBackPos = 0;
    m_afterCr = false;
    m_lineFeedDue = false;
    m_lowSurrogate = 0;
    // A byte-order mark is no part of the header.
    if (available(3) >= 3 && std::memcmp(m_buffer.constData() + m_begin, "\xEF\xBB\xBF", 3) == 0)
        m_begin += 3;
    return true;
}

void PlayListInput::close()
{
    m_file.close();
    // Fresh objects give the memory back. The error text and the line number stay readable until
    // the next open.
    m_buffer = QByteArray();
    m_line = QString();
    m_lineBytesView = {};
    m_givenBack.clear();
}

bool PlayListInput::fill()
{
    if (m_atEnd)
        return false;
    // Moves only a rest smaller than half the buffer, to keep copying cheap. With a buffer of
    // 1,048,576 bytes and m_begin at 1,000,000, the last 48,576 bytes go to the front and
    // m_consumedBefore grows by 1,000,000, so consumed() gives the same as before.
    if (m_begin > 0 && m_end - m_begin < m_buffer.size() / 2) {
        // Keep only what is not yet taken, at the front.
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, m_end - m_begin);
        m_consumedBefore += m_begin;
        m_end -= m_begin;
        m_begin = 0;
    }
    // Asked before every read from the file; bytes already in the buffer can still be taken after
    // a stop.
    if (m_control && m_control->stop) {
        m_failed = true;
        m_errorString = QCoreApplication::translate("PlayListInput", "The load was cancelled.");
        m_atEnd = true;
        return false;
    }
    // Doubling keeps the total copying in proportion when one long line has to gather in the
    // buffer.
    if (m_buffer.size() - m_end < BlockSize)
        m_buffer.resize(qMax(m_end + BlockSize, m_buffer.size() * 2));
    qint64 room = m_buffer.size() - m_end;
    // m_consumedBefore + m_end counts all bytes read so far. With a limit of 3,000,000 and
    // 2,097,152 read, room shrinks to 902,848; at the limit it is 0 and the input ends.
    if (m_limit >= 0)
        room = qMin(room, m_limit - (m_consumedBefore + m_end));
    if (room <= 0) {
        m_atEnd = true;
        return false;
    }
    const qint64 read = m_file.read(m_buffer.data() + m_end, room);
    if (read < 0) {
        m_failed = true;
        m_errorString = m_file.errorString();
    }
    if (read <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += read;
    if (m_control)
        m_control->bytesRead = m_consumedBefore + m_end;
    return true;
}

qsizetype PlayListInput::available(qsizetype count)
{
    // One read can bring fewer bytes than asked for, as a pipe does, hence the loop.
    while (m_end - m_begin < count && fill()) {
    }
    return m_end - m_begin;
}

bool PlayListInput::readChar(QChar &c)
{
    // The low surrogate goes ahead even of text given back in between, so that a pair is never
    // split.
    if (m_lowSurrogate != 0) {
        c = QChar(m_lowSurrogate);
        m_lowSurrogate = 0;
        return true;
    }
    if (m_givenBackPos < m_givenBack.size()) {
        c = m_givenBack.at(m_givenBackPos++);
        if (m_givenBackPos == m_givenBack.size()) {
            m_givenBack.clear();
            m_givenBackPos = 0;
        }
        return true;
    }
    if (m_lineFeedDue) {
        m_lineFeedDue = false;
        c = QLatin1Char('\n');
        return true;
    }
    // Tested after the leftovers, so text given back is still served once an overlong line has
    // ended the input.
    if (m_lineTooLong)
        return false;
    const qsizetype available = this->available(1);
    if (available == 0)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(m_buffer.constData() + m_begin);
    // For a lone LF the first call gives CR and leaves the byte in place; the second finds the
    // same byte with m_afterCr set, gives LF and takes it. The LF of a CR LF ends in that second
    // step too.
    if (bytes[0] == '\n') {
        if (m_afterCr) {
            m_afterCr = false;
            ++m_begin;
        } else {
            // A lone LF: give the CR first and leave the LF for the next read.
            m_afterCr = true;
            c = QLatin1Char('\r');
            ++m_lineNumber;
            m_lineBytes = 0;
            return true;
        }
        c = QLatin1Char('\n');
        return true;
    }
    m_afterCr = false;
    if (bytes[0] == '\r') {
        ++m_begin;
        // The line counts as over with its CR, so lineNumber() already names the next line when
        // the LF is given.
        ++m_lineNumber;
        m_lineBytes = 0;
        c = QLatin1Char('\r');
        // Only the LF of a CR LF is the file's own; after a lone CR one is made up.
        if (this->available(1) > 0 && m_buffer.at(m_begin) == '\n')
            m_afterCr = true;
        else
            m_lineFeedDue = true;
        return true;
    }
    // A line of exactly MaxLineBytes passes; one byte more ends the input and is not taken.
    if (bytes[0] < 0x80) {
        if (++m_lineBytes > MaxLineBytes)
            return stopLineTooLong();
        c = QLatin1Char(char(bytes[0]));
        ++m_begin;
        return true;
    }
    const qsizetype sequenceBytes = this->available(4); // may move the buffer
    bytes = reinterpret_cast<const uchar *>(m_buffer.constData() + m_begin);
    // A length below 1 becomes 1, the Latin-1 case: a stray byte 0xE9 reads as U+00E9.
    const int length = qMax(1, utf8SequenceLength(bytes, sequenceBytes));
    if ((m_lineBytes += length) > MaxLineBytes)
        return stopLineTooLong();
    if (length == 1) {
        c = QChar(char16_t(bytes[0])); // Latin-1
        ++m_begin;
        return true;
    }
    const char32_t code = decodeUtf8(bytes, length);
    m_begin += length;
    // U+1F3B5 gives 0xD83C now and leaves 0xDFB5 for the next call.
    if (QChar::requiresSurrogates(code)) {
        c = QChar(QChar::highSurrogate(code));
        m_lowSurrogate = QChar::lowSurrogate(code);
    } else {
        c = QChar(char16_t(code));
    }
    return true;
}

bool PlayListInput::stopLineTooLong()
{
    m_lineTooLong = true;
    return false;
}

bool PlayListInput::readLineBytes(QByteArrayView &line)
{
    m_afterCr = false;
    m_lineFeedDue = false;
    if (m_lineTooLong)
        return false;
    qsizetype scanned = 0; // bytes after m_begin known to hold neither CR nor LF
    for (;;) {
        // Taken anew on each turn, since fill() may have moved the bytes; scanned counts from
        // m_begin and so stays right.
        const char *begin = m_buffer.constData() + m_begin;
        const qsizetype available = m_end - m_begin;
        const auto *lf =
            static_cast<const char *>(std::memchr(begin + scanned, '\n', available - scanned));
        // A CR matters only ahead of the first LF, so the second search stops there.
        const qsizetype limit = lf ? lf - begin : available;
        const auto *cr =
            static_cast<const char *>(std::memchr(begin + scanned, '\r', limit - scanned));
        // A CR in the last byte read is not decided yet: with "ab\r" in the buffer the LF may come
        // with the next block, and taking the line now would turn that LF into an empty line. At
        // the end of the input nothing can follow, and the CR counts as it is.
        if (cr && (cr - begin + 1 < available || m_atEnd)) {
            const qsizetype length = cr - begin;
            if (length > MaxLineBytes)
                return stopLineTooLong();
            const bool crLf = length + 1 < available && cr[1] == '\n';
            m_lineBytesView = QByteArrayView(begin, length);
            m_begin += length + (crLf ? 2 : 1);
            break;
        }
        if (!cr && lf) {
            const qsizetype length = lf - begin;
            if (length > MaxLineBytes)
                return stopLineTooLong();
            m_lineBytesView = QByteArrayView(begin, length);
            m_begin += length + 1;
            break;
        }
        // No line end yet (or a CR that ends the buffer, whose LF may follow): read on.
        scanned = cr ? cr - begin : available;
        // Tested before reading more, so a line without an end cannot make the buffer grow on and
        // on.
        if (scanned > MaxLineBytes)
            return stopLineTooLong();
        // Each way in which fill() gives false leaves m_atEnd set. The repeated turn for a final
        // CR depends on that, or it would never end.
        if (!fill()) {
            if (cr)
                continue; // now at the end: the CR ends the line
            if (available == 0)
                return false;
            // Fill may have moved it.
            m_lineBytesView = QByteArrayView(m_buffer.constData() + m_begin, available);
            // No line break was passed, so lineNumber() stays at this line.
            m_lastLineBroken = false;
            m_begin += available;
            line = m_lineBytesView;
            return true;
        }
    }
    m_lastLineBroken = true;
    ++m_lineNumber;
    line = m_lineBytesView;
    return true;
}

bool PlayListInput::readLine(QStringView &line)
{
    QByteArrayView bytes;
    if (!readLineBytes(bytes))
        return false;
    line = decodeLastLine();
    return true;
}

QStringView PlayListInput::decodeLastLine()
{
    decodeLine(m_lineBytesView.data(), m_lineBytesView.size());
    return m_line;
}

void PlayListInput::decodeLine(const char *bytes, qsizetype length)
{
    // Neither UTF-8 nor Latin-1 gives more UTF-16 units than bytes; the decoders ask for one
    // unit of room more.
    m_line.resize(length + 1);
    QChar *out = m_line.data();
    const QByteArrayView text(bytes, length);
    const QChar *end = nullptr;
    m_lineAscii = isAscii(bytes, length);
    m_lineLatin1 = false;
    if (m_lineAscii) {
        end = m_latin1Decoder.appendToBuffer(out, text); // the fast widening of ASCII
    } else {
        // Clears the error of an earlier line, which would otherwise make this one count as
        // Latin-1.
        m_decoder.resetState();
        end = m_decoder.appendToBuffer(out, text);
        // The second pass overwrites the first from the start of m_line: the bytes 63 61 66 E9 21
        // are no UTF-8 and become five characters, the fourth U+00E9.
        m_lineLatin1 = m_decoder.hasError();
        if (m_lineLatin1) // not UTF-8: one byte one character
            end = m_latin1Decoder.appendToBuffer(out, text);
    }
    m_line.truncate(end - out);
}

QStringView PlayListInput::lastLineBreak() const
{
    return m_lastLineBroken ? QStringView(u"\r\n") : QStringView();
}

void PlayListInput::giveBack(QStringView text)
{
    // Goes ahead of what is still left from before: with "cd" left of "abcd", giving back "xy"
    // makes "xycd".
    m_givenBack = text.toString().append(QStringView(m_givenBack).mid(m_givenBackPos));
    m_givenBackPos = 0;
}

bool PlayListInput::readBlock(QByteArrayView &block)
{
    m_afterCr = false;
    m_lineFeedDue = false;
    if (m_begin == m_end && !fill())
        return false;
    block = QByteArrayView(m_buffer.constData() + m_begin, m_end - m_begin);
    // The whole rest counts as taken, but its bytes stay in place until the next fill(). Lines are
    // neither counted nor limited in length here.
    m_begin = m_end;
    return true;
}
