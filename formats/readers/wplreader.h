#pragma once

#include "xmllistreader.h"

#include <vector>

// WPL: <smil> with <media src="…"/> elements, in its <body><seq> as Windows writes it, their
// paths often relative with "\" between folders. Names in any letter case.
class WplReader : public XmlListReader
{
public:
    WplReader() : XmlListReader(Syntax::Xml) {}

protected:
    void begin() override;
    void startElement(const char *localName, const char *uri,
                      const Attributes &attributes) override;
    void endElement() override;
    Outcome end() override;

private:
    enum class Part { Before, Inside, After };

    int m_depth = 0;
    Part m_root = Part::Before;
    std::vector<int> m_sequences; // the depths of the <seq> elements open
    bool m_sequenceEnded = false;
};
