// The reader over a format and a file, both from the input:
//   header NUL body NUL footer NUL file-bytes
// and the format's options from the input's length.
// The format goes through the real settings store; the file is a real file.

#include "countingreporter.h"
#include "endofdata.h"
#include "formatcatalogue.h"
#include "fuzzinput.h"
#include "playlistreader.h"
#include "scratchfolder.h"
#include "settingsstore.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {
struct Fixture
{
    ScratchFolder folder;
    CountingReporter reporter;
    SettingsStore store{reporter};
    FormatCatalogue catalogue{store, reporter};
    PlayListReader reader{catalogue, reporter};
    QString listPath = folder.path() + QStringLiteral("/list.fz");
};
} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    const QList<QByteArray> parts = splitFuzzInput(data, size, 4);

    const FormatOptions options = fuzzOptions(size);
    fixture.catalogue.StoreFormat(QStringLiteral("Fuzz"),
                                  {QStringLiteral(".fz"), QString::fromUtf8(parts[0]),
                                   QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]),
                                   options},
                                  0);
    {
        QFile file(fixture.listPath);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        fuzzCheck(file.write(parts[3]) == parts[3].size(), "scratch file written");
    }

    fixture.reporter.clear();
    PlayList entries{{QStringLiteral("old.mp3"), QStringLiteral("/old")}};
    QString folder = QStringLiteral("/start");
    const PlayListReader::Result result =
        fixture.reader.LoadPlayList(fixture.listPath, QStringLiteral("/default"), entries, folder);

    const CountingReporter &reporter = fixture.reporter;
    switch (result) {
    case PlayListReader::Result::Finished:
        fuzzCheck(reporter.messages == 0, "a finished load reports nothing");
        break;
    case PlayListReader::Result::Stopped: {
        fuzzCheck(reporter.messages == 1, "a stopped load shows one message");
        // A list cut short or an overlong line is about the file: no editor, no manager.
        const bool aboutTheFile =
            reporter.lastText.endsWith(QLatin1String("it may have been cut short.")) ||
            reporter.lastText.endsWith(
                QLatin1String("is longer than 1 MiB: the load stops there."));
        const int reportParts = aboutTheFile ? 0 : 1;
        fuzzCheck(reporter.formatErrors == reportParts,
                  "a mismatch is a format error, a fault of the file is not");
        fuzzCheck(reporter.filesNamed == reportParts,
                  "a format error names the file to show, a fault of the file does not");
        break;
    }
    default:
        fuzzCheck(false, "the stored format is found and its file opens");
    }
    // The entries' storage gives back what it was given: each text as UTF-8 that decodes to
    // it, and one folder number for one folder.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        fuzzCheck(entries.fileName(i).toUtf8() == entries.fileNameUtf8(i) &&
                      entries.Folder(i).toUtf8() == entries.folderUtf8(i),
                  "stored texts are UTF-8 and decode to themselves");
        fuzzCheck(entries.fileNameLength(i) == entries.fileName(i).size(),
                  "a name's length is that of its text");
        if (i > 0)
            fuzzCheck((entries.folderNumber(i) == entries.folderNumber(i - 1)) ==
                          (entries.folderUtf8(i) == entries.folderUtf8(i - 1)),
                      "equal folders have one number, different folders different ones");
    }
    // A NUL read from the file is text like any other; only the marker itself must never land.
    if (!parts[3].contains('\0'))
        for (const PlayListEntry &entry : entries)
            fuzzCheck(entry.fileName != EndOfData && entry.folder != EndOfData,
                      "the end-of-data marker never becomes an entry");
    return 0;
}
