#include "xmllistreader.h"

#include "playlistappender.h"
#include "playlistentry.h"
#include "playlistinput.h"

#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>

namespace {

// The most given to the parser at once: its own buffer, which copies it, then stays in the
// processor's cache.
constexpr qsizetype ChunkBytes = 64 << 10;

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether bytes are UTF-8, but for a sequence that the block's end may cut.
bool isUtf8Start(QByteArrayView bytes)
{
    qsizetype whole = bytes.size();
    for (qsizetype k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const auto b = uchar(bytes[bytes.size() - k]);
        if ((b & 0xC0) == 0xC0)
            whole = bytes.size() - k;
        if ((b & 0xC0) != 0x80)
            break;
    }
    return bytes.first(whole).isValidUtf8();
}

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

struct ParserFree
{
    void operator()(xmlParserCtxt *parser) const
    {
        // The document holds only the entities declared by the file.
        if (parser->myDoc)
            xmlFreeDoc(parser->myDoc);
        parser->myDoc = nullptr;
        xmlFreeParserCtxt(parser);
    }
};

} // namespace

// libxml2's callbacks, each given the reader as its context.
struct XmlListReader::Callbacks
{
    static XmlListReader &reader(void *context) { return *static_cast<XmlListReader *>(context); }
    static xmlParserCtxt *parser(void *context)
    {
        return static_cast<xmlParserCtxt *>(reader(context).m_parser);
    }

    static void startElementNs(void *context, const xmlChar *localName, const xmlChar *,
                               const xmlChar *uri, int, const xmlChar **, int count, int,
                               const xmlChar **attributes)
    {
        Attributes given;
        given.m_attributes = attributes;
        given.m_count = count;
        XmlListReader &reader = Callbacks::reader(context);
        for (int i = 0; i < count; ++i)
            reader.m_produced += attributes[5 * i + 4] - attributes[5 * i + 3];
        if (!reader.produced(0))
            return;
        reader.startElement(reinterpret_cast<const char *>(localName),
                            reinterpret_cast<const char *>(uri), given);
    }
    static void endElementNs(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        reader(context).endElement();
    }
    static void startElement(void *context, const xmlChar *name, const xmlChar **attributes)
    {
        Attributes given;
        given.m_attributes = attributes;
        given.m_html = true;
        reader(context).startElement(reinterpret_cast<const char *>(name), nullptr, given);
    }
    static void endElement(void *context, const xmlChar *) { reader(context).endElement(); }
    static void characters(void *context, const xmlChar *text, int length)
    {
        XmlListReader &reader = Callbacks::reader(context);
        if (!reader.produced(length) || !reader.m_gathering)
            return;
        if (reader.m_text.size() + length > MaxTextBytes) {
            reader.m_gathering = false;
            reader.m_text.resize(0);
            return;
        }
        reader.m_text.append(reinterpret_cast<const char *>(text), length);
    }
    static void silent(void *, xmlError *) {}

    // The file's own entities, kept as libxml2 keeps them (its callbacks need the parser).
    static void startDocument(void *context) { xmlSAX2StartDocument(parser(context)); }
    static void internalSubset(void *context, const xmlChar *name, const xmlChar *externalId,
                               const xmlChar *systemId)
    {
        xmlSAX2InternalSubset(parser(context), name, externalId, systemId);
    }
    static void entityDecl(void *context, const xmlChar *name, int type, const xmlChar *publicId,
                           const xmlChar *systemId, xmlChar *content)
    {
        // An external entity is never read: without its declaration its references are errors.
        if (type != XML_INTERNAL_GENERAL_ENTITY)
            return;
        xmlSAX2EntityDecl(parser(context), name, type, publicId, systemId, content);
    }
    static xmlEntity *getEntity(void *context, const xmlChar *name)
    {
        return xmlSAX2GetEntity(parser(context), name);
    }

    // A push parser of the reader's syntax with these callbacks; null when out of memory.
    static xmlParserCtxt *makeParser(XmlListReader &reader, QByteArrayView firstBlock)
    {
        xmlSAXHandler sax;
        std::memset(&sax, 0, sizeof sax);
        sax.initialized = XML_SAX2_MAGIC;
        sax.serror = silent;
        sax.characters = characters;
        sax.cdataBlock = characters;
        sax.ignorableWhitespace = characters;
        if (reader.m_syntax == Syntax::Xml) {
            sax.startElementNs = startElementNs;
            sax.endElementNs = endElementNs;
            // Internal entities only; no external subset, no entity resolver: nothing outside
            // the file is ever read.
            sax.startDocument = startDocument;
            sax.internalSubset = internalSubset;
            sax.entityDecl = entityDecl;
            sax.getEntity = getEntity;
            xmlParserCtxt *parser = xmlCreatePushParserCtxt(&sax, &reader, nullptr, 0, nullptr);
            if (parser) {
                xmlCtxtUseOptions(parser, XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                              XML_PARSE_NOWARNING);
                // Attribute values with their entities replaced ("&amp;" as "&", not "&#38;").
                // Not by XML_PARSE_NOENT, which would also let external entities be loaded.
                parser->replaceEntities = 1;
            }
            return parser;
        }
        sax.startElement = startElement;
        sax.endElement = endElement;
        xmlParserCtxt *parser = htmlCreatePushParserCtxt(
            &sax, &reader, nullptr, 0, nullptr,
            isUtf8Start(firstBlock) ? XML_CHAR_ENCODING_UTF8 : XML_CHAR_ENCODING_8859_1);
        if (parser)
            htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NONET |
                                           HTML_PARSE_NOIMPLIED | HTML_PARSE_NOERROR |
                                           HTML_PARSE_NOWARNING);
        return parser;
    }
};

XmlListReader::~XmlListReader() = default;

QByteArrayView XmlListReader::Attributes::value(const char *name) const
{
    if (!m_attributes)
        return {};
    if (m_html) {
        for (const unsigned char **at = m_attributes; at[0]; at += 2) {
            if (nameIs(reinterpret_cast<const char *>(at[0]), name))
                return at[1] ? QByteArrayView(reinterpret_cast<const char *>(at[1]))
                             : QByteArrayView("", 0);
        }
        return {};
    }
    // Five pointers each: local name, prefix, URI, value, end of the value.
    for (int i = 0; i < m_count; ++i) {
        const unsigned char **at = m_attributes + 5 * i;
        if (nameIs(reinterpret_cast<const char *>(at[0]), name))
            return QByteArrayView(reinterpret_cast<const char *>(at[3]), at[4] - at[3]);
    }
    return {};
}

StandardReader::Outcome XmlListReader::read(PlayListInput &input,
                                            const StandardReadContext &context,
                                            PlayListAppender &appender)
{
    xmlInitParser();
    m_location = std::make_unique<EntryLocation>(context);
    m_appender = &appender;
    m_text.resize(0);
    m_gathering = false;
    m_rootEndWritten = false;
    m_stopped = false;
    m_given = m_produced = 0;
    begin();

    // The first block tells the HTML parser the encoding: UTF-8 unless its bytes are not.
    QByteArrayView block;
    const bool some = input.readBlock(block);
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(Callbacks::makeParser(*this, block));
    if (!parser) { // out of memory
        m_appender = nullptr;
        return Outcome::NotThisKind;
    }
    m_parser = parser.get();
    if (some)
        feed(input, block);
    if (!m_stopped && !input.failed())
        give({}, true);
    m_parser = nullptr;
    const Outcome outcome = end();
    m_appender = nullptr;
    return outcome;
}

void XmlListReader::feed(PlayListInput &input, QByteArrayView block)
{
    // A tag that the file's end cuts is never given: told that the file has ended, the parser
    // would make an element of it, with a location cut short. So the bytes from a "<" that no
    // ">" follows yet wait for the next block.
    QByteArray held;
    for (bool more = true; more && !m_stopped; more = input.readBlock(block)) {
        const qsizetype tagEnd = block.lastIndexOf('>');
        if (!held.isEmpty()) {
            if (tagEnd < 0 && held.size() < MaxTextBytes) {
                held.append(block.data(), block.size());
                continue;
            }
            if (m_rootName)
                lookForRootEnd(QByteArray(held).append(block.first(block.indexOf('>') + 1)));
            give(held, false);
            held.clear();
        }
        const qsizetype tagStart = block.lastIndexOf('<');
        if (tagStart > tagEnd) {
            held = block.sliced(tagStart).toByteArray();
            block = block.first(tagStart);
        }
        if (m_rootName)
            lookForRootEnd(block);
        if (!block.isEmpty() && !m_stopped)
            give(block, false);
    }
}

void XmlListReader::give(QByteArrayView bytes, bool last)
{
    auto *parser = static_cast<xmlParserCtxt *>(m_parser);
    do {
        const qsizetype piece = qMin(bytes.size(), ChunkBytes);
        m_given += piece;
        if (m_syntax == Syntax::Xml)
            xmlParseChunk(parser, bytes.data(), int(piece), last);
        else
            htmlParseChunk(parser, bytes.data(), int(piece), last);
        bytes = bytes.sliced(piece);
    } while (!m_stopped && !bytes.isEmpty());
}

void XmlListReader::lookForRootEnd(QByteArrayView bytes)
{
    const qsizetype nameLength = qsizetype(std::strlen(m_rootName));
    for (qsizetype at = bytes.indexOf("</"); at >= 0 && !m_rootEndWritten;
         at = bytes.indexOf("</", at + 2)) {
        qsizetype i = at + 2;
        qsizetype j = 0;
        while (j < nameLength && i < bytes.size() && folded(bytes[i]) == m_rootName[j])
            ++i, ++j;
        if (j < nameLength)
            continue;
        while (i < bytes.size() && isXmlBlank(bytes[i]))
            ++i;
        m_rootEndWritten = i < bytes.size() && bytes[i] == '>';
    }
}

bool XmlListReader::produced(qint64 bytes)
{
    // Entities let a small file make text without end; libxml2's own limits allow a lot of it.
    // A list's text is about its file's size: far past that, the file is an attack.
    m_produced += bytes;
    if (m_produced > 8 * m_given + MaxTextBytes)
        stop();
    return !m_stopped;
}

void XmlListReader::gatherText()
{
    m_text.resize(0);
    m_gathering = true;
}

QByteArrayView XmlListReader::takeText()
{
    m_gathering = false;
    QByteArrayView text = m_text;
    while (!text.isEmpty() && isXmlBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isXmlBlank(text.back()))
        text.chop(1);
    return text;
}

void XmlListReader::stop()
{
    if (!m_stopped)
        xmlStopParser(static_cast<xmlParserCtxt *>(m_parser));
    m_stopped = true;
    m_gathering = false;
}

void XmlListReader::setMetadata(const EntryMetadataUtf8 &metadata)
{
    m_appender->setListMetadata(metadata);
}

bool XmlListReader::nameIs(const char *name, const char *expected)
{
    for (; *expected; ++name, ++expected) {
        if (folded(*name) != *expected)
            return false;
    }
    return *name == 0;
}
