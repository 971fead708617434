/*
 * Keeps one table of play list formats, built at its first use, and finds entries in it by name,
 * by extension or by the first bytes of a file. The three searches go through the table from the
 * front, so its order decides which of several formats sharing an extension or a kind is given.
 * The search by file turns the bytes into a kind first and falls back on the extension when they
 * tell nothing. What a search gives is a copy, so changing it leaves the table as it was.
 */
#include "readymadeformat.h"

#include "formatname.h"
#include "lineends.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The kind of list that the head of a file is, by the marks that players write first.
FormatOptions::ReadAs kindOfHead(QByteArray head)
{
    // The UTF-8 byte order mark is not white space, so trimmed() would leave it and each
    // startsWith below would fail.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    const QByteArray text = head.trimmed();
    const QByteArray lower = text.toLower();
    using ReadAs = FormatOptions::ReadAs;
    if (lower.startsWith('<')) {
        // An XML declaration alone does not settle the kind: without the XSPF namespace the tests
        // below go on, so "<?xml ...?><smil>" is still Wpl. The namespace has to lie within the
        // bytes that were read.
        if (lower.startsWith("<?xml") && lower.contains("http://xspf.org/ns/0/"))
            return ReadAs::Xspf;
        if (lower.contains("<asx"))
            return ReadAs::Asx;
        if (lower.contains("<?wpl") || lower.contains("<smil"))
            return ReadAs::Wpl;
        // Template stands for "no known kind" here and sends forFile to the extension.
        return ReadAs::Template;
    }
    if (lower.startsWith("[playlist]"))
        return ReadAs::Pls;
    // Tested on the text with its letter case kept, unlike "[playlist]" above: "#extm3u" gives
    // Template.
    if (text.startsWith("#EXTM3U") || text.startsWith("#EXTINF"))
        return ReadAs::M3u;
    return ReadAs::Template;
}

// The order matters where formats share an extension: ".m3u" gives "M3U" rather than "M3U
// relative", and ".pls" and ".xspf" give the ones without titles. A new format put before these
// would change what files with that extension get.
QList<ReadyMadeFormat> makeAll()
{
    using ReadAs = FormatOptions::ReadAs;
    FormatOptions m3u;
    m3u.comments = QStringLiteral("#");
    m3u.readAs = ReadAs::M3u;
    FormatOptions pls;
    pls.readAs = ReadAs::Pls;
    FormatOptions xml;
    xml.escaping = FormatOptions::Escaping::Xml;
    // The three XML kinds start as copies of xml so that they share its escaping: a "&" in a path
    // would otherwise break the markup around it.
    FormatOptions xspf = xml;
    xspf.readAs = ReadAs::Xspf;
    FormatOptions wpl = xml;
    wpl.readAs = ReadAs::Wpl;
    FormatOptions asx = xml;
    asx.readAs = ReadAs::Asx;
    const QString xspfHeader =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + CrLf +
        QStringLiteral("<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">") + CrLf +
        QStringLiteral("  <trackList>");
    const QString xspfFooter =
        QStringLiteral("  </trackList>") + CrLf + QStringLiteral("</playlist>");
    return {
        {QStringLiteral("M3U"),
         {QStringLiteral(".m3u"), QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString(), m3u}},
        {QStringLiteral("M3U relative"),
         {QStringLiteral(".m3u"), QStringLiteral("#EXTM3U"), QStringLiteral("%r"), QString(), m3u}},
        {QStringLiteral("PLS"),
         {QStringLiteral(".pls"), QStringLiteral("[playlist]"), QStringLiteral("File%n=%F"),
          QStringLiteral("NumberOfEntries=%N") + CrLf + QStringLiteral("Version=2"), pls}},
        {QStringLiteral("XSPF"),
         {QStringLiteral(".xspf"), xspfHeader,
          QStringLiteral("    <track><location>%u</location></track>"), xspfFooter, xspf}},
        {QStringLiteral("Extended M3U"),
         {QStringLiteral(".m3u8"), QStringLiteral("#EXTM3U"),
          QStringLiteral("#EXTINF:%s,%A%t") + CrLf + QStringLiteral("%F"), QString(), m3u}},
        {QStringLiteral("PLS with titles"),
         {QStringLiteral(".pls"), QStringLiteral("[playlist]"),
          QStringLiteral("File%n=%F") + CrLf + QStringLiteral("Title%n=%t") + CrLf +
              QStringLiteral("Length%n=%s"),
          QStringLiteral("NumberOfEntries=%N") + CrLf + QStringLiteral("Version=2"), pls}},
        {QStringLiteral("XSPF with titles"),
         {QStringLiteral(".xspf"), xspfHeader,
          QStringLiteral("    <track><location>%u</location><title>%t</title><creator>%a"
                         "</creator></track>"),
          xspfFooter, xspf}},
        {QStringLiteral("WPL"),
         {QStringLiteral(".wpl"),
          QStringLiteral("<?wpl version=\"1.0\"?>") + CrLf + QStringLiteral("<smil>") + CrLf +
              QStringLiteral("  <body>") + CrLf + QStringLiteral("    <seq>"),
          QStringLiteral("      <media src=\"%F\"/>"),
          QStringLiteral("    </seq>") + CrLf + QStringLiteral("  </body>") + CrLf +
              QStringLiteral("</smil>"),
          wpl}},
        {QStringLiteral("ASX"),
         {QStringLiteral(".asx"), QStringLiteral("<asx version=\"3.0\">"),
          QStringLiteral("  <entry><ref href=\"%u\"/></entry>"), QStringLiteral("</asx>"), asx}},
    };
}

} // namespace

const QList<ReadyMadeFormat> &ReadyMadeFormat::all()
{
    // Made once, at the first call, and kept until the program ends, so the reference stays valid
    // for callers and the loops below.
    static const QList<ReadyMadeFormat> all = makeAll();
    return all;
}

std::optional<ReadyMadeFormat> ReadyMadeFormat::named(const QString &name)
{
    for (const ReadyMadeFormat &format : all())
        if (sameFormatName(format.name, name))
            return format;
    return std::nullopt;
}

std::optional<ReadyMadeFormat> ReadyMadeFormat::forExtension(const QString &extension)
{
    // The extensions in the table begin with a dot: ".M3U" matches, "m3u" does not.
    for (const ReadyMadeFormat &format : all())
        if (format.format.extension.compare(extension, Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}

std::optional<ReadyMadeFormat> ReadyMadeFormat::forFile(const QString &path,
                                                        const QString &extension)
{
    // Only a regular file is looked into: a pipe or a device could block.
    constexpr qint64 HeadSize = 4096;
    QFile file(path);
    FormatOptions::ReadAs kind = FormatOptions::ReadAs::Template;
    // When the file cannot be opened, or is empty, kind stays Template and the extension decides.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        kind = kindOfHead(file.read(HeadSize));
    if (kind == FormatOptions::ReadAs::Template)
        return forExtension(extension);
    // The bytes outrank the extension. An "#EXTM3U" head with ".m3u8" gives "Extended M3U"; with
    // ".txt" no extension matches, and the first M3u format, "M3U", is given. A "[playlist]" head
    // in a ".m3u" file gives "PLS".
    std::optional<ReadyMadeFormat> first;
    for (const ReadyMadeFormat &format : all()) {
        if (format.format.options.readAs != kind)
            continue;
        if (format.format.extension.compare(extension, Qt::CaseInsensitive) == 0)
            return format;
        if (!first)
            first = format;
    }
    return first;
}
