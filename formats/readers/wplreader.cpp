/*
 * Appends the src of <media> elements below a <smil> root as the parser reports them, then judges
 * whether the list was whole. m_depth follows the start and end calls, which must pair up for the
 * root and the open sequences to be recognised.
 */
#include "wplreader.h"

void WplReader::begin()
{
    m_depth = 0;
    m_root = Part::Before;
    m_sequences.clear();
    m_sequenceEnded = false;
}

void WplReader::startElement(const char *localName, const char *, const Attributes &attributes)
{
    ++m_depth;
    if (m_depth == 1) {
        if (!nameIs(localName, "smil"))
            return stop(); // not WPL
        m_root = Part::Inside;
    } else if (nameIs(localName, "media")) {
        location().appendTo(appender(), attributes.value("src"), EntryLocation::Kind::Path);
    } else if (nameIs(localName, "seq")) {
        m_sequences.push_back(m_depth);
    }
}

void WplReader::endElement()
{
    const int depth = m_depth--;
    if (depth == 1) {
        m_root = Part::After;
    } else if (!m_sequences.empty() && m_sequences.back() == depth) {
        m_sequences.pop_back();
        m_sequenceEnded = true;
    }
}

StandardReader::Outcome WplReader::end()
{
    if (m_root == Part::Before)
        return Outcome::NotThisKind;
    // Cut after its sequence of entries, a list lacks nothing.
    const bool whole = m_root == Part::After || (m_sequenceEnded && m_sequences.empty());
    return whole ? Outcome::Finished : Outcome::CutShort;
}
