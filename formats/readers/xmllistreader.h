#pragma once

#include "entrylocation.h"
#include "standardreader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

struct EntryMetadataUtf8;

// What the XML-like lists' readers share: the file is streamed in blocks through libxml2's
// push parser, which calls the element and text handlers below; no tree is built. Strict XML
// recovers from errors (players write lists by hand too); the HTML parser reads what is not XML
// at all (unquoted attributes, tags never closed), names in lower case.
//
// Safe with any file: no network, no external entity or subset is loaded, entities expand
// under libxml2's own amplification limits, and a text kept is bounded.
class XmlListReader : public StandardReader
{
public:
    ~XmlListReader() override;

    Outcome read(PlayListInput &input, const StandardReadContext &context,
                 PlayListAppender &appender) override;

    // An element's attributes as the parser gives them.
    class Attributes
    {
    public:
        // The value of the attribute of that name (ASCII letter case ignored), or a null view.
        QByteArrayView value(const char *name) const;

    private:
        friend class XmlListReader;
        const unsigned char **m_attributes = nullptr;
        int m_count = 0;
        bool m_html = false;
    };

    // The longest text kept from one element; a longer one is dropped.
    static constexpr qsizetype MaxTextBytes = 1 << 20;

protected:
    enum class Syntax { Xml, Html };
    explicit XmlListReader(Syntax syntax, const char *rootName = nullptr)
        : m_syntax(syntax), m_rootName(rootName)
    {}

    // From the start of each Read: the reader's own state made new.
    virtual void begin() = 0;
    // uri is null for an element in no namespace (always with Syntax::Html).
    virtual void startElement(const char *localName, const char *uri,
                              const Attributes &attributes) = 0;
    virtual void endElement() = 0;
    // Called after the last byte: what the list came to.
    virtual Outcome end() = 0;

    // The text of the element being read, from its start on, gathered by the parser: empty
    // until gatherText().
    void gatherText();
    // The text gathered, XML blanks around it left out; gathering stops.
    QByteArrayView takeText();
    // Stops the parser: what comes after does not matter.
    void stop();
    // With Syntax::Html: whether the file holds the end tag of the root named at construction.
    // The HTML parser closes every element still open once the file has ended, and it may
    // hold back much of the file until then, so its calls cannot tell.
    bool rootEndWritten() const { return m_rootEndWritten; }

    EntryLocation &location() { return *m_location; }
    PlayListAppender &appender() { return *m_appender; }
    // Metadata from the list: kept with the entry appended last, winning over the file's tags.
    void setMetadata(const EntryMetadataUtf8 &metadata);

    // ASCII letter case ignored.
    static bool nameIs(const char *name, const char *expected);

private:
    struct Callbacks;

    // Counts text that the parser made; false once it is far more than the file could hold
    // (the parser is then stopped).
    bool produced(qint64 bytes);
    // Looks for the root's end tag in bytes, which hold whole tags.
    void lookForRootEnd(QByteArrayView bytes);
    // Gives the parser the input from block on, a block at a time, whole tags only.
    void feed(PlayListInput &input, QByteArrayView block);
    // Gives the parser bytes in chunks it takes at once; last: the file has ended.
    void give(QByteArrayView bytes, bool last);

    const Syntax m_syntax;
    const char *const m_rootName;
    void *m_parser = nullptr; // the libxml2 context of the Read under way
    std::unique_ptr<EntryLocation> m_location;
    PlayListAppender *m_appender = nullptr;
    QByteArray m_text;
    bool m_gathering = false;
    bool m_rootEndWritten = false;
    bool m_stopped = false;
    qint64 m_given = 0;    // bytes given to the parser
    qint64 m_produced = 0; // bytes of text and attribute values it gave back
};
