#include "taggedfiles.h"

#include <QByteArray>
#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tstring.h>

namespace {

// MPEG-2 layer III, 8 kbit/s, 16 kHz, mono: 36-byte frames of 36 ms whose side information
// is all zero (no audio data: silence).
QByteArray mp3Stream()
{
    QByteArray frame(36, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xF3); // MPEG-2, layer III, no CRC
    frame[2] = char(0x18); // 8 kbit/s, 16 kHz, no padding
    frame[3] = char(0xC0); // mono
    QByteArray stream;
    for (int i = 0; i < 84; ++i) // 3.024 s
        stream += frame;
    return stream;
}

quint8 crc8(const QByteArray &bytes)
{
    quint8 crc = 0;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = quint8(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (const char byte : bytes) {
        crc ^= quint16(quint8(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = quint16(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

// FLAC, 8 kHz, mono, 8 bits: one frame of 24,000 samples as a constant subframe of zero.
QByteArray flacStream()
{
    constexpr quint32 SampleRate = 8000;
    constexpr quint32 Samples = 24000;
    QByteArray stream("fLaC");
    // STREAMINFO, the last metadata block: 34 bytes.
    stream += char(0x80);
    stream += char(0);
    stream += char(0);
    stream += char(34);
    QByteArray info(34, '\0');
    info[0] = char(Samples >> 8); // smallest block
    info[1] = char(Samples & 0xFF);
    info[2] = char(Samples >> 8); // largest block
    info[3] = char(Samples & 0xFF);
    // Frame sizes unknown (0). Rate (20 bits), channels - 1 (3), bits - 1 (5), samples (36).
    const quint64 packed =
        (quint64(SampleRate) << 44) | (quint64(0) << 41) | (quint64(7) << 36) | quint64(Samples);
    for (int i = 0; i < 8; ++i)
        info[10 + i] = char(packed >> (56 - 8 * i));
    stream += info; // MD5 left zero: not computed
    QByteArray frame;
    frame += char(0xFF);
    frame += char(0xF8); // fixed block size
    frame += char(0x70); // block size in 16 bits below; rate from STREAMINFO
    frame += char(0x02); // mono, 8 bits
    frame += char(0x00); // frame 0
    frame += char((Samples - 1) >> 8);
    frame += char((Samples - 1) & 0xFF);
    frame += char(crc8(frame));
    frame += char(0x00); // constant subframe
    frame += char(0x00); // of 0
    const quint16 crc = crc16(frame);
    frame += char(crc >> 8);
    frame += char(crc & 0xFF);
    return stream + frame;
}

QByteArray oggVorbisStream()
{
    QFile file(QStringLiteral(TALLOMIR_TEST_DATA "/silence.ogg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TagLib::String tagText(const QString &text)
{
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

} // namespace

bool TaggedFiles::write(const QString &path, Kind kind, const EntryMetadata &tags)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray stream = kind == Kind::Mp3    ? mp3Stream()
                                  : kind == Kind::Flac ? flacStream()
                                                       : oggVorbisStream();
        if (stream.isEmpty() || file.write(stream) != stream.size())
            return false;
    }
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData());
    if (file.isNull() || !file.tag())
        return false;
    TagLib::Tag *tag = file.tag();
    tag->setTitle(tagText(tags.title));
    tag->setArtist(tagText(tags.artist));
    tag->setAlbum(tagText(tags.album));
    return file.save();
}
