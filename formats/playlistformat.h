#pragma once

#include <QString>

// A format's options, kept in its section beside the four strings. Each absent option means
// the behaviour of a format that has none, so formats stored without them keep their meaning.
struct FormatOptions
{
    enum class Escaping { None, Xml };
    enum class Separator { Slash, Backslash };
    // The reader of a kind of list that other programs write freely; Template: the format's
    // own templates read it.
    enum class ReadAs { Template, M3u, Pls, Xspf, Wpl, Asx };

    Escaping escaping = Escaping::None;     // Xml: every code's replacement written XML-escaped
    Separator separator = Separator::Slash; // Backslash: %F, %d and %r write "\" between folders
    QString comments; // a prefix: template lines that begin with it are optional when reading,
                      // file lines that begin with it and fit no template line are skipped
    ReadAs readAs = ReadAs::Template;

    bool operator==(const FormatOptions &other) const
    {
        return escaping == other.escaping && separator == other.separator &&
               comments == other.comments && readAs == other.readAs;
    }
    bool operator!=(const FormatOptions &other) const { return !(*this == other); }
};

// A format's four stored strings and its options. Header, body and footer may hold CR LF line
// breaks.
struct PlayListFormat
{
    QString extension;
    QString header;
    QString body;
    QString footer;
    FormatOptions options;
};
