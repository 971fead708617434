#pragma once

#include "playlistentry.h"
#include "xmllistreader.h"

#include <QByteArray>

#include <string>

// ASX: <asx> with <entry> elements, each the first <ref href="…"/> it holds, with its <title>
// and <author> (the artist). Names in any letter case; read as HTML, since many such lists are
// not XML (unquoted values, a bare "&", tags never closed). <entryref> (another list) is no
// entry.
class AsxReader : public XmlListReader
{
public:
    AsxReader() : XmlListReader(Syntax::Html, "asx") {}

protected:
    void begin() override;
    void startElement(const char *localName, const char *uri,
                      const Attributes &attributes) override;
    void endElement() override;
    Outcome end() override;

private:
    enum class Part { Before, Inside, After };
    enum class Field { None, Title, Author };

    void endEntry();

    int m_depth = 0;
    Part m_root = Part::Before;
    int m_entryDepth = 0; // of the entry being read, or 0
    Field m_field = Field::None;
    int m_fieldDepth = 0;
    QByteArray m_location;
    bool m_haveLocation = false;
    std::string m_title, m_author; // the entry's, UTF-8
};
