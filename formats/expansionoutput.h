#pragma once

#include "utf8text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <cstring>
#include <vector>

// Where a template's expansion goes: a string, the file, or bytes to measure. Each takes text
// (append) and UTF-8 or a name's own bytes (appendUtf8); they run on every entry and stay inline.
namespace TemplateExpansion {

// The decimal digits of a non-negative number, without building a string for them.
struct Digits
{
    explicit Digits(qsizetype number)
    {
        do {
            text[--start] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
    }
    QByteArrayView bytes() const { return QByteArrayView(text + start, Size - start); }

    static constexpr int Size = 24;
    char text[Size];
    int start = Size;
};

// Expansion output into a string (ExpandTemplate).
class StringOutput
{
public:
    explicit StringOutput(QString &text) : m_text(text) {}
    void append(QStringView text) { m_text.append(text); }
    void appendUtf8(QByteArrayView text) { m_text.append(QString::fromUtf8(text)); }
    // Lets write put at most room bytes of UTF-8 at a pointer and give their end.
    template <typename Write> void appendWritten(qsizetype room, const Write &write)
    {
        std::vector<char> bytes(static_cast<size_t>(room));
        appendUtf8(QByteArrayView(bytes.data(), write(bytes.data()) - bytes.data()));
    }

private:
    QString &m_text;
};

// Expansion output for the file, gathered as UTF-8 and written in large pieces. Text that is
// UTF-8 already (the entries' names and folders) is copied as it is.
class FileOutput
{
public:
    explicit FileOutput(QIODevice &file) : m_file(file), m_bytes(BufferSize) {}

    void append(QStringView text)
    {
        m_used = writeUtf8(room(text.size() * 3), text) - m_bytes.data();
    }
    void appendUtf8(QByteArrayView text)
    {
        char *out = room(text.size());
        if (!text.isEmpty())
            std::memcpy(out, text.data(), size_t(text.size()));
        m_used += text.size();
    }
    // Lets write put at most room bytes straight into the buffer and give their end.
    template <typename Write> void appendWritten(qsizetype room, const Write &write)
    {
        char *const out = this->room(room);
        m_used = write(out) - m_bytes.data();
    }
    // Gives false once any write has failed.
    bool flush()
    {
        // A short write carries no reason; the next attempt gives it (disk full, say).
        const char *data = m_bytes.data();
        const char *const end = data + m_used;
        m_used = 0;
        while (data < end && m_error.isEmpty()) {
            const qint64 written = m_file.write(data, end - data);
            if (written <= 0)
                m_error = m_file.errorString();
            else
                data += written;
        }
        return m_error.isEmpty();
    }
    // Why the first failed write failed (the file forgets it by the time it is committed).
    QString error() const { return m_error; }

private:
    // Where count more bytes go.
    char *room(qsizetype count)
    {
        if (m_used + count > qsizetype(m_bytes.size())) {
            flush();
            if (count > qsizetype(m_bytes.size()))
                m_bytes.resize(size_t(count));
        }
        return m_bytes.data() + m_used;
    }

    static constexpr qsizetype BufferSize = 1 << 20;
    QIODevice &m_file;
    std::vector<char> m_bytes;
    qsizetype m_used = 0;
    QString m_error;
};

// Output for texts that hold a path's bytes one to a character (ByteText): each character is
// written as its byte, so that a name that is not UTF-8 is written as the bytes it is.
template <typename Output> class ByteOutput
{
public:
    explicit ByteOutput(Output &out) : m_out(out) {}
    void append(QStringView bytes) { m_out.appendUtf8(bytes.toLatin1()); }
    void appendUtf8(QByteArrayView bytes) { m_out.appendUtf8(bytes); }
    template <typename Write> void appendWritten(qsizetype room, const Write &write)
    {
        m_out.appendWritten(room, write);
    }

private:
    Output &m_out;
};

// Expansion output gathered as bytes, for measuring lines.
class BytesOutput
{
public:
    explicit BytesOutput(QByteArray &bytes) : m_bytes(bytes) {}
    void append(QStringView text) { m_bytes.append(text.toUtf8()); }
    void appendUtf8(QByteArrayView text) { m_bytes.append(text); }
    template <typename Write> void appendWritten(qsizetype room, const Write &write)
    {
        const qsizetype used = m_bytes.size();
        m_bytes.resize(used + room);
        m_bytes.truncate(write(m_bytes.data() + used) - m_bytes.constData());
    }

private:
    QByteArray &m_bytes;
};

} // namespace TemplateExpansion
