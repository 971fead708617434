#include "benchsupport.h"

#include "formatcatalogue.h"
#include "readymadeformat.h"
#include "settingsstore.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

Reporter::Button BenchReporter::ShowMessage(const QString &text, Style style, const QString &title)
{
    std::fprintf(stderr, "tallomir-bench: unexpected message (%d, %s): %s\n", style,
                 qUtf8Printable(title), qUtf8Printable(text));
    std::exit(3);
}

void BenchReporter::ShowFormatManager()
{
    std::fprintf(stderr, "tallomir-bench: unexpected format manager\n");
    std::exit(3);
}

void BenchReporter::StartEditor(const QString &path)
{
    std::fprintf(stderr, "tallomir-bench: unexpected editor on %s\n", qUtf8Printable(path));
    std::exit(3);
}

BenchFormats::BenchFormats()
{
    if (!m_home.isValid()) {
        std::fprintf(stderr, "tallomir-bench: no temp folder\n");
        std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
    m_store = std::make_unique<SettingsStore>(m_reporter);
    m_catalogue = std::make_unique<FormatCatalogue>(*m_store, m_reporter);
    m_catalogue->StoreFormat(QStringLiteral("M3U"), QStringLiteral(".m3u"),
                             QStringLiteral("#EXTM3U"), QStringLiteral("%F"), QString(), 0);
    m_catalogue->StoreFormat(QStringLiteral("PLS"), QStringLiteral(".pls"),
                             QStringLiteral("[playlist]"), QStringLiteral("File%n=%F"),
                             QStringLiteral("NumberOfEntries=%N"), 1);
    // As a user stores them, from the ready-made ones: read by their own readers.
    int position = 2;
    for (const QString &name :
         {QStringLiteral("XSPF with titles"), QStringLiteral("Extended M3U")}) {
        const std::optional<ReadyMadeFormat> ready = ReadyMadeFormat::Named(name);
        m_catalogue->StoreFormat(ready->name, ready->format, position++);
    }
}

BenchFormats::~BenchFormats() = default;

void PrintFigures(const QString &words)
{
    std::printf("%s\n", qUtf8Printable(words));
    std::fflush(stdout);
}
