#include "asxreader.h"

void AsxReader::Begin()
{
    m_depth = 0;
    m_root = Part::Before;
    m_entryDepth = 0;
    m_field = Field::None;
    m_fieldDepth = 0;
    m_haveLocation = false;
    m_title.resize(0);
    m_author.resize(0);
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
            m_title.resize(0);
            m_author.resize(0);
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
    } else if (NameIs(localName, "title") && m_title.isEmpty()) {
        m_field = Field::Title;
    } else if (NameIs(localName, "author") && m_author.isEmpty()) {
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
        SetMetadata({m_title, m_author, {}, -1});
}

void AsxReader::EndElement()
{
    const int depth = m_depth--;
    if (m_field != Field::None && depth == m_fieldDepth) {
        const QByteArrayView text = TakeText();
        QByteArray &into = m_field == Field::Title ? m_title : m_author;
        into.resize(0);
        into.append(text.data(), text.size());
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
