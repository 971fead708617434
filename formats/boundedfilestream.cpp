/*
 * Serves TagLib's reads from m_position: readBlock clips each request to the size given at
 * construction, asks mayRead for leave, then fills the block and moves the position on. seek
 * changes only m_position, and pread leaves the descriptor's own offset alone. The editing methods
 * do nothing.
 */
#include "boundedfilestream.h"

#include <algorithm>
#include <cerrno>
#include <taglib/tbytevector.h>
#include <unistd.h>

BoundedFileStream::BoundedFileStream(int descriptor, const QByteArray &name, std::int64_t size,
                                     Bound bound, const std::atomic<bool> *cancel)
    : m_descriptor(descriptor), m_name(name), m_size(std::max<std::int64_t>(size, 0)),
      m_deadline(std::chrono::steady_clock::now() + bound.time), m_bytesLeft(bound.bytes),
      m_cancel(cancel)
{}

TagLib::FileName BoundedFileStream::name() const
{
    return m_name.constData();
}

bool BoundedFileStream::mayRead(std::uint64_t length)
{
    if (!m_givenUp) {
        // A refusal is final: later reads come back empty even if they would fit. A request over
        // the budget is refused whole, so with 100 bytes left, 150 wanted gives none.
        m_givenUp = (m_cancel && m_cancel->load(std::memory_order_relaxed)) ||
                    std::uint64_t(m_bytesLeft) < length ||
                    std::chrono::steady_clock::now() >= m_deadline;
    }
    return !m_givenUp;
}

TagLib::ByteVector BoundedFileStream::readBlock(unsigned long length)
{
    // What lies past the end is not read, and not counted: TagLib asks for more than is there.
    const std::uint64_t wanted = std::min<std::uint64_t>(
        length, std::uint64_t(std::max<std::int64_t>(m_size - m_position, 0)));
    if (wanted == 0 || !mayRead(wanted))
        return TagLib::ByteVector();
    TagLib::ByteVector data(static_cast<unsigned int>(wanted), '\0');
    std::uint64_t got = 0;
    while (got < wanted) {
        const ssize_t n =
            ::pread(m_descriptor, data.data() + got, wanted - got, off_t(m_position + got));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file now ends before m_size; the block then keeps only what was read.
        if (n <= 0)
            break;
        got += std::uint64_t(n);
    }
    m_bytesLeft -= std::int64_t(got);
    m_position += std::int64_t(got);
    data.resize(static_cast<unsigned int>(got));
    return data;
}

void BoundedFileStream::writeBlock(const TagLib::ByteVector &) {}

void BoundedFileStream::insert(const TagLib::ByteVector &, unsigned long, unsigned long) {}

void BoundedFileStream::removeBlock(unsigned long, unsigned long) {}

void BoundedFileStream::seek(long offset, Position p)
{
    std::int64_t from = 0;
    if (p == Current)
        from = m_position;
    else if (p == End)
        from = m_size;
    // Only the lower side is clamped: with m_size 1000, -1200 from End gives 0, while a position
    // past the end makes readBlock return nothing.
    m_position = std::max<std::int64_t>(from + offset, 0);
}

void BoundedFileStream::truncate(long) {}
