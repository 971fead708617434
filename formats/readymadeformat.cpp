/*
 * Builds a fixed table of formats once and answers lookups from it by name or by extension. Both
 * lookups walk the table from the front and return a copy of the first match, so the order of the
 * entries decides which format wins when several share an extension.
 */
#include "readymadeformat.h"

#include "formatname.h"
#include "lineends.h"

namespace {

QList<ReadyMadeFormat> MakeAll()
{
    // Both option sets are shared: m3u by three entries, xspf by two. Without the XML escaping, an
    // ampersand in a title would leave the XSPF file malformed.
    FormatOptions m3u;
    m3u.comments = QStringLiteral("#");
    FormatOptions xspf;
    xspf.escaping = FormatOptions::Escaping::Xml;
    const QString XspfHeader =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + CrLf +
        QStringLiteral("<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">") + CrLf +
        QStringLiteral("  <trackList>");
    const QString XspfFooter =
        QStringLiteral("  </trackList>") + CrLf + QStringLiteral("</playlist>");
    // Each format lists extension, header, body, footer and options, in that order. Templates hold
    // CrLf only between lines, not after the last. The plain PLS and XSPF entries must stay ahead
    // of their titled variants, whose bodies write tags, or a lookup by extension would start to
    // need tags.
    return {
        {QStringLiteral("M3U"),
         {QStringLiteral(".m3u"), QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString(), m3u}},
        {QStringLiteral("M3U relative"),
         {QStringLiteral(".m3u"), QStringLiteral("#EXTM3U"), QStringLiteral("%r"), QString(), m3u}},
        {QStringLiteral("PLS"),
         {QStringLiteral(".pls"),
          QStringLiteral("[playlist]"),
          QStringLiteral("File%n=%F"),
          QStringLiteral("NumberOfEntries=%N") + CrLf + QStringLiteral("Version=2"),
          {}}},
        {QStringLiteral("XSPF"),
         {QStringLiteral(".xspf"), XspfHeader,
          QStringLiteral("    <track><location>%u</location></track>"), XspfFooter, xspf}},
        {QStringLiteral("Extended M3U"),
         {QStringLiteral(".m3u8"), QStringLiteral("#EXTM3U"),
          QStringLiteral("#EXTINF:%s,%a - %t") + CrLf + QStringLiteral("%F"), QString(), m3u}},
        {QStringLiteral("PLS with titles"),
         {QStringLiteral(".pls"),
          QStringLiteral("[playlist]"),
          QStringLiteral("File%n=%F") + CrLf + QStringLiteral("Title%n=%t") + CrLf +
              QStringLiteral("Length%n=%s"),
          QStringLiteral("NumberOfEntries=%N") + CrLf + QStringLiteral("Version=2"),
          {}}},
        {QStringLiteral("XSPF with titles"),
         {QStringLiteral(".xspf"), XspfHeader,
          QStringLiteral("    <track><location>%u</location><title>%t</title><creator>%a"
                         "</creator></track>"),
          XspfFooter, xspf}},
    };
}

} // namespace

const QList<ReadyMadeFormat> &ReadyMadeFormat::All()
{
    // Built on the first call, so the returned reference stays valid until static objects are
    // destroyed at exit.
    static const QList<ReadyMadeFormat> all = MakeAll();
    return all;
}

std::optional<ReadyMadeFormat> ReadyMadeFormat::Named(const QString &name)
{
    for (const ReadyMadeFormat &format : All())
        if (SameFormatName(format.name, name))
            return format;
    return std::nullopt;
}

std::optional<ReadyMadeFormat> ReadyMadeFormat::ForExtension(const QString &extension)
{
    // The dot counts: ".PLS" finds "PLS", while "pls" finds nothing. "M3U relative" is never
    // returned here, since "M3U" has the same extension and comes first.
    for (const ReadyMadeFormat &format : All())
        if (format.format.extension.compare(extension, Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}
