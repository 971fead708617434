#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <taglib/tiostream.h>

// A read-only TagLib stream over an open file descriptor that ends every read, as at the end of
// the file, once a time or a byte budget is spent or a cancel flag is set: TagLib scans a large
// file without frames to its end, which takes minutes. The descriptor stays the caller's.
class BoundedFileStream : public TagLib::IOStream
{
public:
    struct Bound
    {
        std::chrono::steady_clock::duration time;
        std::int64_t bytes;
    };

    // name: the file's name, by which TagLib knows its type. The clock starts here.
    BoundedFileStream(int descriptor, const QByteArray &name, std::int64_t size, Bound bound,
                      const std::atomic<bool> *cancel);

    // Whether a read was refused: what TagLib made of the file is then not to be trusted.
    bool givenUp() const { return m_givenUp; }

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector &data) override;
    void insert(const TagLib::ByteVector &data, unsigned long start = 0,
                unsigned long replace = 0) override;
    void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return long(m_position); }
    long length() override { return long(m_size); }
    void truncate(long length) override;

private:
    bool mayRead(std::uint64_t length);

    int m_descriptor;
    QByteArray m_name;
    std::int64_t m_size;
    std::int64_t m_position = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::int64_t m_bytesLeft;
    const std::atomic<bool> *m_cancel;
    bool m_givenUp = false;
};
