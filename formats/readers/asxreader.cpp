#include "asxreader.h"

#include "textbytes.h"

void AsxReader::Begin()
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

void AsxReader::StartElement(const char *localName, const char *, const Attributes &attributes)
{
    ++m_depth;
    if (m_depth == 1 && m_root == Part::Before) {
        if (!NameIs(localName, "asx"))
            return Stop(); // not ASX
        m_root = Part::Inside;
        return;
    }
    if (m_root != Part::Inside || m_field != Field::None)
        return;
    if (m_entryDepth == 0) {
        if (NameIs(localName, "entry")) {
            m_entryDepth = m_depth;
            m_haveLocation = false;
            m_title.clear();
            m_author.clear();
        }
        return;
    }
    if (NameIs(localName, "ref")) {
        const QByteArrayView href = attributes.Value("href");
        if (!m_haveLocation && !href.isEmpty()) {
            m_location.resize(0);
            m_location.append(href.data(), href.size());
            m_haveLocation = true;
        }
    } else if (NameIs(localName, "title") && m_title.empty()) {
        m_field = Field::Title;
    } else if (NameIs(localName, "author") && m_author.empty()) {
        m_field = Field::Author;
    }
    if (m_field != Field::None) {
        m_fieldDepth = m_depth;
        GatherText();
    }
}

void AsxReader::EndEntry()
{
    m_entryDepth = 0;
    if (m_haveLocation &&
        Location().AppendTo(Appender(), m_location, EntryLocation::Kind::Reference))
        SetMetadata({ViewOf(m_title), ViewOf(m_author), {}, -1});
}

void AsxReader::EndElement()
{
    const int depth = m_depth--;
    if (m_field != Field::None && depth == m_fieldDepth) {
        const QByteArrayView text = TakeText();
        SetUtf8(m_field == Field::Title ? m_title : m_author, text, false);
        m_field = Field::None;
    }
    if (m_entryDepth != 0 && depth == m_entryDepth)
        EndEntry();
    if (depth == 1 && m_root == Part::Inside)
        m_root = Part::After;
}

StandardReader::Outcome AsxReader::End()
{
    if (m_root == Part::Before)
        return Outcome::NotThisKind;
    // An entry cut short whose reference was read whole is still an entry.
    if (m_entryDepth != 0)
        EndEntry();
    return RootEndWritten() ? Outcome::Finished : Outcome::CutShort;
}
