// The formats core's measurements: LoadPlayList and SavePlayList of the generated lists.
#include "formatsbench.h"

#include "benchclock.h"
#include "benchsupport.h"
#include "formatcatalogue.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "readymadeformat.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

// Times one load of path and measures the memory it adds. The formats and the reader are set up
// before the clock starts, and only the last load is timed.
int benchLoad(const QString &path)
{
    BenchFormats formats;
    PlayListReader reader(formats.catalogue(), formats.reports());
    PlayList entries;
    QString folder;

    // For a profiler: TALLOMIR_BENCH_REPEAT=n loads n - 1 more times first.
    const int repeat = std::max(1, qEnvironmentVariableIntValue("TALLOMIR_BENCH_REPEAT"));
    // Starts at 1, so 3 gives two untimed loads and then the timed one. An unset or non-numeric
    // variable reads as 0, which max raises to 1: no extra load.
    for (int i = 1; i < repeat; ++i) {
        reader.LoadPlayList(path, QStringLiteral("/default"), entries, folder);
        // Drops the loaded list, so that the next load starts empty and no old list is still held
        // when the memory baseline is taken.
        entries = PlayList();
    }
    const long rssBefore = benchStatusKb("VmRSS");
    const double start = benchNowMs();
    const auto result = reader.LoadPlayList(path, QStringLiteral("/default"), entries, folder);
    // The clock is read before the memory figures, which keeps their cost out of ms.
    const double ms = benchNowMs() - start;
    const long rssAfter = benchStatusKb("VmRSS");
    if (result != PlayListReader::Result::Finished) {
        std::fprintf(stderr, "tallomir-bench: the load did not finish\n");
        return 1;
    }
    // Both memory figures are relative to rssBefore: with 40000 before, 90000 after and a peak of
    // 120000, list_kb is 50000 and peak_above_kb is 80000. VmHWM is the peak of the whole process
    // so far, so repeated loads count in it too.
    printFigures(QStringLiteral("ms=%1 entries=%2 list_kb=%3 peak_above_kb=%4")
                     .arg(ms, 0, 'f', 3)
                     .arg(entries.size())
                     .arg(rssAfter - rssBefore)
                     .arg(benchStatusKb("VmHWM") - rssBefore));
    return 0;
}

// Reads the list with plain QFile calls instead of PlayListReader, so that a save can be measured
// without running the reader first. An entry takes the name first and the folder second:
// "/music/a/b.mp3" gives "b.mp3" and "/music/a".
PlayList benchEntriesOfM3u(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tallomir-bench: cannot open %s\n", qUtf8Printable(path));
        std::exit(1);
    }
    PlayList entries;
    file.readLine(); // the header
    for (;;) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        // Checked after the LF is gone, since only then is the CR of a CR LF the last byte.
        if (line.endsWith('\r'))
            line.chop(1);
        // readLine returns an empty array at the end of the file, so this ends the loop there as
        // well as at the first blank line.
        if (line.isEmpty())
            break;
        const qsizetype slash = line.lastIndexOf('/');
        entries.append(
            {QString::fromUtf8(line.mid(slash + 1)), QString::fromUtf8(line.left(slash))});
    }
    return entries;
}

int benchSave(const QString &listPath, const QString &outPath)
{
    BenchFormats formats;
    PlayListWriter writer(formats.catalogue(), formats.reports());
    const PlayList entries = benchEntriesOfM3u(listPath);

    // For a profiler: TALLOMIR_BENCH_REPEAT=n repeats the save, so that the setup counts little.
    const int repeat = std::max(1, qEnvironmentVariableIntValue("TALLOMIR_BENCH_REPEAT"));
    // The results of these saves are not looked at, but a report made during one still ends the
    // process through BenchReporter.
    for (int i = 1; i < repeat; ++i)
        writer.SavePlayList(outPath, entries, QStringLiteral("/default"));
    const double start = benchNowMs();
    const auto result = writer.SavePlayList(outPath, entries, QStringLiteral("/default"));
    const double ms = benchNowMs() - start;
    if (result != PlayListWriter::Result::Saved) {
        std::fprintf(stderr, "tallomir-bench: the save failed\n");
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 entries=%2").arg(ms, 0, 'f', 3).arg(entries.size()));
    return 0;
}

// Times a save in a ready-made format chosen by name. Unlike benchSave, it gets its entries
// through PlayListReader, and it passes the folder which that load filled in on to the save.
int benchSaveAs(const QString &listPath, const QString &outPath, const QString &formatName)
{
    BenchFormats formats;
    const std::optional<ReadyMadeFormat> ready = ReadyMadeFormat::named(formatName);
    // An unknown name returns 2, while a failed load or save returns 1.
    if (!ready) {
        std::fprintf(stderr, "tallomir-bench: no ready-made format %s\n",
                     qUtf8Printable(formatName));
        return 2;
    }
    // Under a name of its own: the inputs' formats may have the ready-made one's name.
    const QString stored = QStringLiteral("Ready ") + ready->name;
    // Position 100 is clear of the 0 to 3 that BenchFormats has filled. "Extended M3U", already
    // stored there, is added again as "Ready Extended M3U".
    formats.catalogue().StoreFormat(stored, ready->format, 100);
    PlayList entries;
    QString folder;
    if (PlayListReader(formats.catalogue(), formats.reports())
            .LoadPlayList(listPath, QStringLiteral("/default"), entries, folder) !=
        PlayListReader::Result::Finished) {
        std::fprintf(stderr, "tallomir-bench: the load did not finish\n");
        return 1;
    }
    PlayListWriter writer(formats.catalogue(), formats.reports());
    PlayListChannel channel;
    // Must match the name stored above, as the channel refers to the format by name only.
    channel.formatName = stored;
    // For a profiler: TALLOMIR_BENCH_REPEAT=n repeats the save, so that the load counts little.
    const int repeat = std::max(1, qEnvironmentVariableIntValue("TALLOMIR_BENCH_REPEAT"));
    for (int i = 1; i < repeat; ++i)
        writer.SavePlayList(outPath, entries, folder, channel);
    const double start = benchNowMs();
    const auto result = writer.SavePlayList(outPath, entries, folder, channel);
    const double ms = benchNowMs() - start;
    if (result != PlayListWriter::Result::Saved) {
        std::fprintf(stderr, "tallomir-bench: the save failed\n");
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 entries=%2").arg(ms, 0, 'f', 3).arg(entries.size()));
    return 0;
}
