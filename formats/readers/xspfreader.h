#pragma once

#include "playlistentry.h"
#include "xmllistreader.h"

#include <QByteArray>

#include <string>

// XSPF: <playlist><trackList><track> with <location>, <title>, <creator>, <album> and
// <duration> (milliseconds), in the XSPF namespace (default or prefixed) or in none, laid out in
// any way. Every other element, <extension> among them, is passed over with all it holds. A
// track's first location is its entry, read as a URI reference from the list's folder.
class XspfReader : public XmlListReader
{
public:
    XspfReader() : XmlListReader(Syntax::Xml) {}

protected:
    void begin() override;
    void startElement(const char *localName, const char *uri,
                      const Attributes &attributes) override;
    void endElement() override;
    Outcome end() override;

private:
    enum class Field { None, Location, Title, Creator, Album, Duration };
    enum class Part { Before, Inside, After }; // of the root, and of the track list

    bool inListNamespace(const char *uri) const;
    void endField();
    void endTrack();
    void clearTrack();

    int m_depth = 0;
    int m_skipFrom = 0; // the depth of an element passed over with its content, or 0
    Part m_root = Part::Before;
    Part m_trackList = Part::Before;
    QByteArray m_namespace; // the root's: its tracks' elements are in it too
    bool m_namespaced = false;
    bool m_inTrack = false;
    Field m_field = Field::None;
    QByteArray m_location;
    bool m_haveLocation = false;
    // The track's texts so far, UTF-8.
    std::string m_title, m_creator, m_album;
    int m_seconds = -1;
};
