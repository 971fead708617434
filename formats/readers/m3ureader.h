#pragma once

#include "standardreader.h"

#include <QByteArrayView>

#include <string>

// M3U and extended M3U as players write them: any line end, blank lines, "#EXTINF" with an
// integer or decimal length, attributes and "artist - title", "#EXTALB" for the entries after
// it; every other "#" line is a comment. Lines are worked on as the file's bytes.
class M3uReader : public StandardReader
{
public:
    Outcome read(PlayListInput &input, const StandardReadContext &context,
                 PlayListAppender &appender) override;

    // The title and artist (as UTF-8) of an "#EXTINF:" line's text after the colon, and its
    // length as the result.
    static int parseExtInf(QByteArrayView text, bool latin1, std::string &title,
                           std::string &artist);
};
