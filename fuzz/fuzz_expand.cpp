// ExpandTemplate over a template and an entry, from the input:
//   selector template NUL file-name NUL entry-folder NUL displayed-folder
// The selector byte picks the section: odd is the header or footer, even a body entry; the
// input's length picks the format options.

#include "countingreporter.h"
#include "endofdata.h"
#include "formatcatalogue.h"
#include "fuzzinput.h"
#include "playlistwriter.h"
#include "scratchfolder.h"
#include "settingsstore.h"

#include <cstddef>
#include <cstdint>

namespace {
struct Fixture
{
    ScratchFolder folder;
    CountingReporter reporter;
    SettingsStore store{reporter};
    FormatCatalogue catalogue{store, reporter};
    PlayListWriter writer{catalogue, reporter};
    QString listPath = folder.path() + QStringLiteral("/list.fz");
};
} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    if (size == 0)
        return 0;
    const int selector = data[0];
    const QList<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 4);
    const QString templ = QString::fromUtf8(parts[0]);
    const bool body = selector % 2 == 0;
    const int entryNumber = body ? 1 + selector / 2 : -1;
    const qsizetype entryCount = body ? entryNumber + selector % 7 : selector;

    const FormatOptions options = fuzzOptions(size);

    fixture.reporter.clear();
    const QString result = fixture.writer.ExpandTemplate(
        templ, entryNumber, body ? QString::fromUtf8(parts[1]) : QString(),
        body ? QString::fromUtf8(parts[2]) : QString(), fixture.listPath,
        QString::fromUtf8(parts[3]), entryCount, options);

    // A failure is told by its report: an expansion that works may give a lone NUL too.
    const CountingReporter &reporter = fixture.reporter;
    if (reporter.messages > 0) {
        fuzzCheck(reporter.messages == 1, "a failed expansion shows one message");
        fuzzCheck(reporter.formatErrors == 1, "a failed expansion is a format error");
        fuzzCheck(result == EndOfData, "a failed expansion gives the end-of-data marker");
    } else {
        fuzzCheck(reporter.formatErrors == 0, "an expansion that works reports nothing");
        if (!templ.contains(QLatin1Char('%')))
            fuzzCheck(result == templ, "a template without codes is written as it stands");
    }
    fuzzCheck(reporter.filesNamed == 0, "no file shown for a play list that does not exist");
    return 0;
}
