// The XML readers' floor: libxml2's xmlTextReader streams the file, and the text of every
// <location> is kept as a string, as a loaded list keeps it. No Qt.
// Usage: bench-floor-xml FILE      Prints "ms=... entries=..." on stdout.
#include "benchclock.h"

#include <cstdio>
#include <libxml/xmlreader.h>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const double start = benchNowMs();
    xmlTextReaderPtr reader = xmlReaderForFile(argv[1], nullptr, XML_PARSE_NONET);
    if (!reader) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::vector<std::string> locations;
    int status;
    while ((status = xmlTextReaderRead(reader)) == 1) {
        if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT ||
            !xmlStrEqual(xmlTextReaderConstLocalName(reader), BAD_CAST "location"))
            continue;
        // The element's text is the node after it.
        if ((status = xmlTextReaderRead(reader)) != 1)
            break;
        if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_TEXT)
            locations.emplace_back(reinterpret_cast<const char *>(xmlTextReaderConstValue(reader)));
    }
    xmlFreeTextReader(reader);
    if (status != 0) {
        std::fprintf(stderr, "%s: %s is not well-formed\n", argv[0], argv[1]);
        return 1;
    }
    const double ms = benchNowMs() - start;
    std::printf("ms=%.3f entries=%zu\n", ms, locations.size());
    return 0;
}
