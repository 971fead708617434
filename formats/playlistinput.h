#pragma once

#include "loadcontrol.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

// The play-list file open for reading, front to back in large blocks: characters one at a time
// for the header and the footer, whole lines for the body.
//
// Text is UTF-8. Invalid UTF-8 falls back to Latin-1, one byte one character: per character
// where characters are read singly, per line where lines are read, so one old 8-bit line never
// garbles another. Read singly, every line break (CR LF, a lone LF, a lone CR) reads as CR LF,
// so files with LF-only or CR-only line ends match templates written with CR LF.
//
// Only regular files open: a pipe or a device could block or never end. A regular file is read
// up to the size it had when opened, so that one written to meanwhile (even without end) is
// read as it was; one that reports no size (as those of /proc do) is read to its end. One
// leading UTF-8 byte-order mark is skipped. A line longer than MaxLineBytes ends the input, so
// that memory stays bounded whatever the file holds.
class PlayListInput
{
public:
    static constexpr qsizetype MaxLineBytes = 1 << 20;

    PlayListInput();

    // False when the file cannot be opened or is not a regular file (after following links);
    // errorString() says why.
    bool open(const QString &path);
    // Reads an open descriptor, such as standard input, which stays open after close().
    bool open(int descriptor);
    void close();
    // Publishes progress to control and stops reading once it asks (as a read failure).
    void setControl(LoadControl *control) { m_control = control; }
    // Set when reading failed (the input then ends early); errorString() says why.
    bool failed() const { return m_failed; }
    QString errorString() const { return m_errorString; }
    // Set when a line longer than MaxLineBytes ended the input.
    bool lineTooLong() const { return m_lineTooLong; }
    // The number of the line being read, from 1.
    qint64 lineNumber() const { return m_lineNumber; }

    qint64 size() const { return m_size; }
    // Bytes taken from the file so far.
    qint64 consumed() const { return m_consumedBefore + m_begin; }

    // The next character, text given back with GiveBack first. False at the end of the input.
    bool readChar(QChar &c);

    // The next line without its line break: up to a CR (a LF right after it is dropped too)
    // or a lone LF. The view stays valid until the next read. False at the end of the input;
    // a last line without a line break is still a line.
    bool readLine(QStringView &line);
    // The same, as the bytes that the file holds; decodeLastLine() then gives the line as
    // ReadLine would have. Both views stay valid until the next read.
    bool readLineBytes(QByteArrayView &line);
    QStringView decodeLastLine();
    // The bytes of the last line read, and whether they are all ASCII (each character one
    // byte, at the same position as in the line; known once decoded).
    QByteArrayView lastLineBytes() const { return m_lineBytesView; }
    bool lastLineAscii() const { return m_lineAscii; }
    // Whether the last line decoded was not UTF-8, and so read as Latin-1: each character of
    // it then stands for one of its bytes.
    bool lastLineLatin1() const { return m_lineLatin1; }
    // The line break that ended the last line read, as characters: "\r\n" (whatever the file
    // holds), or "" when the line ended at the end of the file.
    QStringView lastLineBreak() const;

    // Characters that ReadChar gives before anything else.
    void giveBack(QStringView text);

    // The next bytes as the file holds them, up to a block at a time, for readers that parse
    // the file themselves. The view stays valid until the next read. False at the end of the
    // input.
    bool readBlock(QByteArrayView &block);

private:
    bool opened(bool opened);
    // Makes at least count bytes available after m_begin, unless the file ends first.
    // Gives the number available.
    qsizetype available(qsizetype count);
    // Reads one more block onto the end of the buffer; false at the end of the file.
    bool fill();
    void decodeLine(const char *bytes, qsizetype length);
    // Marks the input ended by an overlong line; false, for the caller to give.
    bool stopLineTooLong();

    QFile m_file;
    LoadControl *m_control = nullptr;
    qint64 m_size = 0;
    qint64 m_limit = -1; // the bytes to read at most, or -1 for all there are
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_lineTooLong = false;
    QString m_errorString;
    qint64 m_lineNumber = 1;
    qsizetype m_lineBytes = 0; // bytes of the current line taken singly so far

    QByteArray m_buffer; // bytes [m_begin, m_end) are read but not yet taken
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    qint64 m_consumedBefore = 0; // bytes dropped from the buffer's front by compaction

    QString m_line;                 // the last line, decoded; reused from line to line
    QByteArrayView m_lineBytesView; // its bytes, in m_buffer
    bool m_lineAscii = false;
    bool m_lineLatin1 = false;
    QStringDecoder m_decoder;       // UTF-8
    QStringDecoder m_latin1Decoder; // ASCII, and lines that are not UTF-8
    bool m_lastLineBroken = false;  // the last line read ended in a line break

    QString m_givenBack;
    qsizetype m_givenBackPos = 0;
    bool m_afterCr = false;      // a CR was given and the LF of its CR LF is still in the file
    bool m_lineFeedDue = false;  // a lone CR was given: its LF is still due
    char16_t m_lowSurrogate = 0; // the second half of a character outside the BMP, still due
};
