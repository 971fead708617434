/*
 * Turns the parser's element calls into play-list entries. startElement() counts the depth and
 * decides from depth and name whether an element is the root, the track list, a track, one of its
 * fields or something to pass over; endElement() counts back, storing the field or appending the
 * track that ends. Fields wait in members until their track ends, so their order within it does
 * not matter. end() judges from how far the root and the track list got whether the list was XSPF,
 * finished or cut short.
 */
#include "xspfreader.h"

#include "textbytes.h"

#include <cstring>
#include <limits>

namespace {

// The XSPF namespace; some lists leave out its last "/".
bool isXspfNamespace(const char *uri)
{
    return std::strcmp(uri, "http://xspf.org/ns/0/") == 0 ||
           std::strcmp(uri, "http://xspf.org/ns/0") == 0;
}

// The whole seconds of a length in milliseconds, or -1 when the text is no such length.
int secondsOfMilliseconds(QByteArrayView text)
{
    // Eighteen digits stay below 10^18, which a qint64 holds, so the loop below cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 milliseconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        milliseconds = milliseconds * 10 + (c - '0');
    }
    // Rounds down: "215999" gives 215.
    const qint64 seconds = milliseconds / 1000;
    return seconds <= std::numeric_limits<int>::max() ? int(seconds) : -1;
}

} // namespace

void XspfReader::begin()
{
    m_depth = 0;
    m_skipFrom = 0;
    m_root = m_trackList = Part::Before;
    m_namespace.clear();
    m_namespaced = false;
    m_inTrack = false;
    m_field = Field::None;
    clearTrack();
}

void XspfReader::clearTrack()
{
    // m_location keeps its old bytes; they count only while m_haveLocation is true.
    m_haveLocation = false;
    m_title.clear();
    m_creator.clear();
    m_album.clear();
    m_seconds = -1;
}

// Holds elements to the root's own spelling of the namespace: one without the last "/" does not
// match a root that has it.
bool XspfReader::inListNamespace(const char *uri) const
{
    if (!uri)
        return !m_namespaced;
    return m_namespaced && std::strcmp(uri, m_namespace.constData()) == 0;
}

void XspfReader::startElement(const char *localName, const char *uri, const Attributes &)
{
    ++m_depth;
    // The depth is counted even inside a skipped element, so that endElement() can tell that
    // element's end from those of its children.
    if (m_skipFrom)
        return;
    if (m_depth == 1) {
        if (std::strcmp(localName, "playlist") != 0 || (uri && !isXspfNamespace(uri))) {
            stop(); // not XSPF
            return;
        }
        m_root = Part::Inside;
        m_namespaced = uri != nullptr;
        if (uri)
            m_namespace = uri;
        return;
    }
    const auto skip = [this] { m_skipFrom = m_depth; };
    if (!inListNamespace(uri))
        return skip();
    if (m_depth == 2) {
        // A second track list is passed over too, since m_trackList is no longer Before.
        if (std::strcmp(localName, "trackList") != 0 || m_trackList != Part::Before)
            return skip();
        m_trackList = Part::Inside;
    } else if (m_depth == 3) {
        if (m_trackList != Part::Inside || std::strcmp(localName, "track") != 0)
            return skip();
        m_inTrack = true;
        clearTrack();
    } else if (m_depth == 4 && m_inTrack) {
        // An empty location leaves m_haveLocation false, so a later one may still serve; after one
        // with text, further ones are skipped.
        if (std::strcmp(localName, "location") == 0 && !m_haveLocation)
            m_field = Field::Location;
        else if (std::strcmp(localName, "title") == 0)
            m_field = Field::Title;
        else if (std::strcmp(localName, "creator") == 0)
            m_field = Field::Creator;
        else if (std::strcmp(localName, "album") == 0)
            m_field = Field::Album;
        else if (std::strcmp(localName, "duration") == 0)
            m_field = Field::Duration;
        else
            return skip();
        gatherText();
    } else {
        // The field stays open: m_field is untouched, and its own end at depth 4 still stores it.
        skip(); // within a track's field
    }
}

void XspfReader::endField()
{
    const QByteArrayView text = takeText();
    const auto keep = [text](std::string &into) { setUtf8(into, text, false); };
    switch (m_field) {
    case Field::Location:
        m_location.resize(0);
        m_location.append(text.data(), text.size());
        m_haveLocation = !text.isEmpty();
        break;
    case Field::Title:
        keep(m_title);
        break;
    case Field::Creator:
        keep(m_creator);
        break;
    case Field::Album:
        keep(m_album);
        break;
    case Field::Duration:
        // Text that is no length gives -1, the same as a track without a duration.
        m_seconds = secondsOfMilliseconds(text);
        break;
    case Field::None:
        break;
    }
    m_field = Field::None;
}

void XspfReader::endElement()
{
    const int depth = m_depth--;
    if (m_skipFrom) {
        if (depth == m_skipFrom)
            m_skipFrom = 0;
        return;
    }
    if (depth == 4 && m_field != Field::None) {
        endField();
    } else if (depth == 3 && m_inTrack) {
        endTrack();
    } else if (depth == 2 && m_trackList == Part::Inside) {
        m_trackList = Part::After;
    } else if (depth == 1) {
        m_root = Part::After;
    }
}

void XspfReader::endTrack()
{
    m_inTrack = false;
    // Metadata goes to the entry appended last, so it is set only when this track's location was
    // appended; otherwise it would land on an earlier track.
    if (m_haveLocation &&
        location().appendTo(appender(), m_location, EntryLocation::Kind::Reference))
        setMetadata({viewOf(m_title), viewOf(m_creator), viewOf(m_album), m_seconds});
}

StandardReader::Outcome XspfReader::end()
{
    // A track cut short whose location was read whole is still an entry.
    if (m_inTrack)
        endTrack();
    // Also the outcome when startElement() refused the root and stopped the parser.
    if (m_root == Part::Before)
        return Outcome::NotThisKind;
    // Past the track list nothing more is an entry: what may follow it does not matter.
    return m_root == Part::After || m_trackList == Part::After ? Outcome::Finished
                                                               : Outcome::CutShort;
}
