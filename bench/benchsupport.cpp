/*
 * Builds the format settings that the measurements run against and turns any report from the
 * formats code into a failed run. The BenchFormats constructor points the configuration at a
 * temporary folder, then creates the store, then the catalogue on top of it, and fills the
 * catalogue with four formats. Store and catalogue share one BenchReporter, whose overrides all
 * end in the same exit, so code after a report never runs.
 */
#include "benchsupport.h"

#include "formatcatalogue.h"
#include "readymadeformat.h"
#include "settingsstore.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void unexpected(const char *kind, const QString &text, const QString &detail)
{
    std::fprintf(stderr, "tallomir-bench: unexpected %s (%s): %s\n", kind, qUtf8Printable(detail),
                 qUtf8Printable(text));
    // Status 3 sets a report apart from the 1 used when there is no temporary folder.
    std::exit(3);
}

} // namespace

void BenchReporter::formatError(const QString &message, const QString &file)
{
    unexpected("format error", message, file);
}

void BenchReporter::unknownExtension(const QString &prompt,
                                     const std::optional<ReadyMadeFormat> &ready)
{
    unexpected("prompt", prompt, ready ? ready->name : QString());
}

void BenchReporter::failed(const QString &text, const QString &title)
{
    unexpected("failure", text, title);
}

void BenchReporter::notice(const QString &text, const QString &title)
{
    unexpected("notice", text, title);
}

BenchFormats::BenchFormats()
{
    if (!m_home.isValid()) {
        std::fprintf(stderr, "tallomir-bench: no temp folder\n");
        std::exit(1);
    }
    // Set before the store is constructed, so that the store cannot start out with the user's own
    // configuration folder.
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
    // These take positions 2 and 3, after the 0 and 1 above.
    for (const QString &name :
         {QStringLiteral("XSPF with titles"), QStringLiteral("Extended M3U")}) {
        const std::optional<ReadyMadeFormat> ready = ReadyMadeFormat::named(name);
        m_catalogue->StoreFormat(ready->name, ready->format, position++);
    }
}

// Defined here, where both classes held by unique_ptr are complete; the header only declares them.
// Members go in reverse order: catalogue, store, reporter, then the folder.
BenchFormats::~BenchFormats() = default;

void printFigures(const QString &words)
{
    std::printf("%s\n", qUtf8Printable(words));
    std::fflush(stdout);
}
