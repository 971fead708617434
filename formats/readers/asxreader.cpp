/*
 * Builds entries from the starts and ends of elements, told apart by depth. m_depth counts the
 * open elements, and the depths kept for the entry and the field tell which end closes them.
 * begin() has to come first, since it clears what an earlier list left. An entry's location and
 * texts are gathered while it is open and handed on when it ends.
 */
#include "asxreader.h"

#include "textbytes.h"

void AsxReader::begin()
{
    m_depth = 0;
    m_root = Part::Before;
    m_entryDepth = 0;
    m_field = Field::None;
    m_fieldDepth = 0;
    m_haveLocation = false;
    m_title.clear();
    m_author.clear();
}

void AsxReader::startElement(const char *localName, const char *, const Attributes &attributes)
{
    // Counted before any return, since endElement() counts down for ignored elements too.
    ++m_depth;
    if (m_depth == 1 && m_root == Part::Before) {
        if (!nameIs(localName, "asx"))
            return stop(); // not ASX
        m_root = Part::Inside;
        return;
    }
    if (m_root != Part::Inside || m_field != Field::None)
        return;
    if (m_entryDepth == 0) {
        if (nameIs(localName, "entry")) {
            m_entryDepth = m_depth;
            m_haveLocation = false;
            m_title.clear();
            m_author.clear();
        }
        return;
    }
    if (nameIs(localName, "ref")) {
        const QByteArrayView href = attributes.value("href");
        // An empty href does not count, so a later ref can still give the location.
        if (!m_haveLocation && !href.isEmpty()) {
            m_location.resize(0);
            m_location.append(href.data(), href.size());
            m_haveLocation = true;
        }
    } else if (nameIs(localName, "title") && m_title.empty()) {
        m_field = Field::Title;
    } else if (nameIs(localName, "author") && m_author.empty()) {
        m_field = Field::Author;
    }
    if (m_field != Field::None) {
        m_fieldDepth = m_depth;
        gatherText();
    }
}

void AsxReader::endEntry()
{
    m_entryDepth = 0;
    // The metadata is set only after an entry was appended for it to belong to.
    if (m_haveLocation &&
        location().appendTo(appender(), m_location, EntryLocation::Kind::Reference))
        setMetadata({viewOf(m_title), viewOf(m_author), {}, -1});
}

void AsxReader::endElement()
{
    // The depth of the element that ends: for a title in an entry in asx it is 3, which matches
    // m_fieldDepth.
    const int depth = m_depth--;
    if (m_field != Field::None && depth == m_fieldDepth) {
        const QByteArrayView text = takeText();
        setUtf8(m_field == Field::Title ? m_title : m_author, text, false);
        m_field = Field::None;
    }
    if (m_entryDepth != 0 && depth == m_entryDepth)
        endEntry();
    if (depth == 1 && m_root == Part::Inside)
        m_root = Part::After;
}

StandardReader::Outcome AsxReader::end()
{
    if (m_root == Part::Before)
        return Outcome::NotThisKind;
    // An entry cut short whose reference was read whole is still an entry.
    if (m_entryDepth != 0)
        endEntry();
    return rootEndWritten() ? Outcome::Finished : Outcome::CutShort;
}
