// Runs every measurement and its floor in one run, interleaved, and prints the medians as
// ratios to the floors, with the peak memory of each process. Plain C++: it only starts the
// measuring programs (tallomir-bench, the floors, find) and reads what they print.
// Usage: bench-driver INPUTS WORK [RUNS]
#include "benchclock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Handed to every child as its environment, so the XDG_CONFIG_HOME that main() sets reaches the
// tool.
extern char **environ;

namespace {

// Both strings are set by main() before the first runProgram(), which builds program paths from
// the one and opens the other for each child.
std::string binFolder;
std::string errorLog; // what the programs print on standard error

// What one run of a program printed ("key=value" words), its wall time and peak memory.
struct Run
{
    // Stays empty when the output was discarded; such runs are judged by wallMs and peakKb.
    std::map<std::string, double> values;
    double wallMs = 0;
    long peakKb = 0;
    bool available = true; // false: exit code 4, the measurement is not part of this build
};

// Starts args (a bare name other than find is one of the bench programs, "tallomir-cli" the
// tool of the same build) and waits for it. With discard, what it prints goes to /dev/null
// unread; standard input is the file input when one is named.
Run runProgram(std::vector<std::string> args, bool discard = false, const std::string &input = {})
{
    // With binFolder "build/bench", "tallomir-bench" becomes "build/bench/tallomir-bench" and the
    // tool "build/bench/../cli/tallomir-cli". find and sh stay bare, so that posix_spawnp() looks
    // them up in PATH.
    if (args[0] == "tallomir-cli")
        args[0] = binFolder + "/../cli/tallomir-cli";
    else if (args[0].find('/') == std::string::npos && args[0] != "find" && args[0] != "sh")
        args[0] = binFolder + "/" + args[0];
    // The pointers lead into the strings of args, so args must not change from here until the
    // child is started. The null pointer marks the end of the list for the child.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The pipe is made even when the output is discarded: the child then writes to /dev/null, both
    // write ends are closed, and the read loop below meets the end of file at once.
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // The child carries these actions out in the order they are added. The copy of the pipe's
    // write end to descriptor 1 therefore has to come before the two closes, which drop the
    // original descriptors.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_APPEND | O_CREAT,
                                     0644);
    if (!input.empty())
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    if (discard)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    // Taken before the spawn, so the wall time includes the start of the process on both sides of
    // a comparison.
    const double start = benchNowMs();
    pid_t pid;
    // posix_spawnp() returns the error number instead of setting errno, which is why the message
    // below uses spawned.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end: while it is open, read() would wait for more
    // after the child has ended.
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "bench-driver: cannot start %s: %s\n", argv[0],
                     std::strerror(spawned));
        std::exit(1);
    }
    std::string text;
    char buffer[65536];
    ssize_t got;
    // The pipe is drained before the wait, because a child that fills it would block and never
    // exit. A read interrupted by a signal is tried again; other errors end the loop like the end
    // of file.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            text.append(buffer, got);
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4() reports the usage of this one child, where getrusage() for children would give the
    // largest peak of those waited for so far. ru_maxrss is in kB on Linux.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    Run run;
    run.wallMs = benchNowMs() - start;
    run.peakKb = usage.ru_maxrss;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) {
        run.available = false;
        return run;
    }
    // A child ended by a signal counts as failed too. Unlike a failed spawn, which ends the
    // driver, this only marks the run as unavailable, and Figures::add() then leaves it out.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Its figures are missing from the table; the others go on.
        std::fprintf(stderr, "bench-driver: %s %s failed; see %s\n", argv[0],
                     args.size() > 1 ? args[1].c_str() : "", errorLog.c_str());
        run.available = false;
        return run;
    }
    // Programs that print figures print them as key=value words on their last line.
    const size_t lastLine = text.find_last_of('\n', text.size() >= 2 ? text.size() - 2 : 0);
    // The search for the line break starts at the last character but one, to pass over the final
    // one. From "ready\nms=12.5 rate=80\n" it finds the break after "ready" and leaves "ms=12.5
    // rate=80"; text of a single line is taken whole.
    std::istringstream words(lastLine == std::string::npos ? text : text.substr(lastLine + 1));
    std::string word;
    while (words >> word) {
        // "ms=12.5" has its '=' at 2, so the key is "ms" and atof() starts at 3. Words without '='
        // are skipped, and a key given twice keeps its last value.
        const size_t eq = word.find('=');
        if (eq != std::string::npos)
            run.values[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
    }
    return run;
}

// Takes a copy, so sorting leaves the caller's order of runs alone. {7, 1, 3} gives 3; {9, 1, 4,
// 2} sorts to 1, 2, 4, 9 and gives (2 + 4) / 2 = 3. No figures give NAN, which print() shows as
// "n/a".
double median(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Compares block by block, 1 MiB at a time. A file that cannot be opened makes the answer false
// from the start, so an output that was not written counts as a difference.
bool sameBytes(const std::string &a, const std::string &b)
{
    std::FILE *fa = std::fopen(a.c_str(), "rb");
    std::FILE *fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    while (same) {
        const size_t na = std::fread(ba.data(), 1, ba.size(), fa);
        const size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
        // Blocks of unequal length settle it before any byte is compared; the check on na also
        // guards std::equal() against leftovers of an earlier block in bb.
        same = na == nb && std::equal(ba.begin(), ba.begin() + na, bb.begin());
        if (na == 0)
            break;
    }
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return same;
}

// In bytes; 0 when the file cannot be examined.
long long fileSize(const std::string &path)
{
    struct stat st
    {
    };
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// The medians of a program's figures over runs, and its largest peak memory.
struct Figures
{
    std::map<std::string, std::vector<double>> values;
    std::vector<double> wallMs;
    long peakKb = 0;

    // Runs that failed or are not in this build leave no trace, so a median covers only the runs
    // that worked. When none did, the vectors stay empty and the figure becomes NAN.
    void add(const Run &run)
    {
        if (!run.available)
            return;
        for (const auto &[key, value] : run.values)
            values[key].push_back(value);
        wallMs.push_back(run.wallMs);
        peakKb = std::max(peakKb, run.peakKb);
    }
    // The leading :: is needed: inside the struct, the plain name would find this member and not
    // the free function.
    double median(const std::string &key) const
    {
        const auto it = values.find(key);
        return it == values.end() ? NAN : ::median(it->second);
    }
    // The worst value over the runs, for figures such as the longest wait, where a median would
    // hide a single bad run.
    double max(const std::string &key) const
    {
        const auto it = values.find(key);
        return it == values.end() ? NAN : *std::max_element(it->second.begin(), it->second.end());
    }
};

// One line of the table. The value and the floor share the unit. A floor above 0 is printed with
// the ratio to it; with a target of 0 the row is shown without a verdict.
struct Row
{
    std::string name;
    double value;
    std::string unit;
    double floor;
    std::string floorName;
    double target; // the ratio, or the limit in the unit when floor is 0
    long peakKb;   // 0: none
};

// Printed in the order of insertion. Rows whose names start with blanks speak of the row above
// them, so they have to be added right after it.
std::vector<Row> resultRows;

void print()
{
    std::printf("\n%-64s %11s %11s %-16s %7s %8s %4s %9s\n", "measurement", "Tallomir", "floor", "",
                "ratio", "target", "", "peak RSS");
    for (const Row &r : resultRows) {
        char value[32], floor[32], ratio[16] = "", target[16];
        std::snprintf(value, sizeof value, "%.1f %s", r.value, r.unit.c_str());
        bool holds;
        // Has to come before the comparisons: they are false for NAN, so a missing figure would
        // otherwise be shown as a missed limit.
        if (std::isnan(r.value) || std::isnan(r.floor)) {
            std::printf("%-64s %11s\n", r.name.c_str(), "n/a");
            continue;
        }
        // A value of 120 ms on a floor of 100 ms with a target of 1.5 prints "1.20x" and "<=1.5x"
        // and is "ok". A ratio equal to the target still holds.
        if (r.floor > 0) {
            std::snprintf(floor, sizeof floor, "%.1f %s", r.floor, r.unit.c_str());
            std::snprintf(ratio, sizeof ratio, "%.2fx", r.value / r.floor);
            // Without a target the format is empty and the extra argument is ignored, which leaves
            // the column blank.
            std::snprintf(target, sizeof target, r.target > 0 ? "<=%.1fx" : "", r.target);
            holds = r.value / r.floor <= r.target;
        } else {
            // No floor: the target is a limit in the row's own unit, and a strict one, so 50.0 ms
            // misses a limit of 50.
            floor[0] = 0;
            std::snprintf(target, sizeof target, "<%g %s", r.target, r.unit.c_str());
            holds = r.value < r.target;
        }
        char peak[16] = "";
        if (r.peakKb > 0)
            std::snprintf(peak, sizeof peak, "%.0f MB", r.peakKb / 1024.0);
        std::printf("%-64s %11s %11s %-16s %7s %8s %4s %9s\n", r.name.c_str(), value, floor,
                    r.floorName.c_str(), ratio, target,
                    r.target <= 0 ? ""
                    : holds       ? "ok"
                                  : "MISS",
                    peak);
    }
}

} // namespace

// One measurement and its floor, run alternately.
struct Pair
{
    // The defaults let a caller give the two commands alone and add the rest only when needed. The
    // parameters hide the members of the same names, so each initialiser moves from its parameter.
    Pair(std::vector<std::string> measure, std::vector<std::string> floor,
         bool discardMeasure = false, bool discardFloor = false,
         std::vector<std::string> outputs = {}, std::string input = {})
        : measure(std::move(measure)), floor(std::move(floor)), discardMeasure(discardMeasure),
          discardFloor(discardFloor), outputs(std::move(outputs)), input(std::move(input))
    {}
    std::vector<std::string> measure, floor;
    bool discardMeasure, discardFloor;
    std::vector<std::string> outputs; // the measurement's, the floor's: removed before each run
    std::string input;                // standard input of both
};

// Works in phases: folders and stored formats first, then the measurements, which only collect
// Figures, then the rows built from them, and print() last. An output that differs from its
// reference ends the program with 1 at that point, before any table is printed.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s INPUTS WORK [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string inputs = argv[1];
    const std::string work = argv[2];
    // atoi() gives 0 for text that is no number, and the maximum lifts that to one run, so the
    // medians have something to work on.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    {
        // Started as "build/bench/bench-driver", the folder is "build/bench"; without a slash in
        // the name, the current folder is used.
        std::string self = argv[0];
        const size_t slash = self.rfind('/');
        binFolder = slash == std::string::npos ? "." : self.substr(0, slash);
    }
    const std::string folder = inputs + "/folder";
    const std::string empty = work + "/empty-folder";
    // The results of mkdir() are not looked at, as the folders may be there from an earlier run.
    // work has to come first, because mkdir() makes one level only and the log and the other
    // folders lie inside it.
    mkdir(work.c_str(), 0755);
    errorLog = work + "/bench.log";
    // The children append to the log, so lines of an earlier run have to go before the first one
    // starts.
    unlink(errorLog.c_str());
    mkdir(empty.c_str(), 0755);
    // The tool's settings store, holding the formats of the inputs (tallomir-bench makes its
    // own).
    const std::string config = work + "/config";
    mkdir(config.c_str(), 0755);
    // Must be set before the first start of the tool: the formats stored below have to land in the
    // same store that the later load, save and convert commands read, and not in the user's own
    // settings.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    runProgram({"tallomir-cli", "store-format", "M3U", "--extension", ".m3u", "--header", "#EXTM3U",
                "--body", "%F", "--footer", ""},
               true);
    runProgram({"tallomir-cli", "store-format", "PLS", "--extension", ".pls", "--header",
                "[playlist]", "--body", "File%n=%F", "--footer", "NumberOfEntries=%N"},
               true);
    // The ready-made formats, read by their own readers, named by --format.
    const std::vector<std::string> presets = {
        "M3U", "M3U relative", "PLS", "XSPF", "Extended M3U", "PLS with titles", "XSPF with titles",
        "WPL", "ASX"};
    for (const std::string &preset : presets)
        runProgram(
            {"tallomir-cli", "store-format", std::string("Ready ") + preset, "--preset", preset},
            true);

    // The first run of each side warms the caches and is not counted.
    auto pair = [runs](const Pair &p, Figures &m, Figures &f) {
        // output is the index into p.outputs: 0 for the measurement, 1 for the floor. Removing the
        // file first keeps a failed run from leaving an older result that would pass the
        // comparison afterwards. A pair without outputs removes nothing.
        auto run = [&](const std::vector<std::string> &command, size_t output, bool discard) {
            if (output < p.outputs.size())
                unlink(p.outputs[output].c_str());
            return runProgram(command, discard, p.input);
        };
        // With 5 runs, each side is started 6 times and 5 of them count.
        run(p.floor, 1, p.discardFloor);
        run(p.measure, 0, p.discardMeasure);
        // Taking turns spreads a slow change in the machine's speed over both sides, so that it
        // largely drops out of the ratio.
        for (int i = 0; i < runs; ++i) {
            f.add(run(p.floor, 1, p.discardFloor));
            m.add(run(p.measure, 0, p.discardMeasure));
        }
    };
    // Looks at the files that the last run of a pair left behind. Callers end the program on
    // false, since a time for different bytes would not be comparable.
    const auto sameOutputs = [](const std::string &a, const std::string &b) {
        if (sameBytes(a, b))
            return true;
        std::fprintf(stderr, "bench-driver: %s differs from the floor's %s\n", a.c_str(),
                     b.c_str());
        return false;
    };

    std::printf("Tallomir benchmark: medians of %d runs; inputs in %s\n", runs, inputs.c_str());
    // Standard output is buffered when it goes to a file or a pipe; without the flush the heading
    // would not show until much later.
    std::fflush(stdout);

    // Every measurement of a list runs on both orders of the same lines: albums together, and
    // shuffled so that no entry shares the folder of the one before it.
    struct Order
    {
        std::string name; // as the rows show it
        std::string list; // the inputs' file names without extension
        std::string paths;
        // The sizes in MB become the floors of the memory rows, so their ratios read as memory per
        // size of the file.
        double fileMb = 0;
        // These come in twos, a measurement and its floor, filled together by one call of pair().
        Figures loadM3u, floorM3u, loadPls, floorPls, arena, arenaSplit;
        Figures cliLoad, cliLoadFloor, cliSave, cliSaveFloor, convert, convertFloor;
        Figures save, durable;
        Figures loadXspf, floorXspf;
        double xspfMb = 0;
        // Index 0 is mode 2, the list; index 1 is mode 3, the report. Hence the "mode - 2"
        // wherever these are used.
        Figures window[2], windowReader[2];
        // The ready-made formats through the tool: M3U on the list above, Extended M3U and PLS
        // with titles on lists with a title and a length for every entry.
        Figures readyM3u, readyM3uFloor, extendedM3u, extendedM3uFloor, titledPls, titledPlsFloor;
        Figures readyXspf, readyXspfFloor; // against the xmlReader floor's process
        double extendedMb = 0, titledPlsMb = 0;
    };
    // Kept until the end: the window measurements fill in further figures much later, and the rows
    // read them after that.
    Order orders[2];
    orders[0].name = "album order";
    orders[0].list = "list";
    orders[0].paths = "paths.txt";
    orders[1].name = "shuffled";
    orders[1].list = "shuffled";
    orders[1].paths = "shuffled.txt";

    // By reference, as the figures must be stored in orders itself; the same holds for the window
    // loop below.
    for (Order &o : orders) {
        const std::string m3u = inputs + "/" + o.list + ".m3u";
        const std::string pls = inputs + "/" + o.list + ".pls";
        const std::string paths = inputs + "/" + o.paths;
        o.fileMb = fileSize(m3u) / 1048576.0;
        // Nothing is discarded here, because the figures come from the "ms" and other words that
        // both programs print. Commands of the tool are discarded instead and judged by their wall
        // time.
        pair({{"tallomir-bench", "load", m3u}, {"bench-floor-read", m3u}}, o.loadM3u, o.floorM3u);
        pair({{"tallomir-bench", "load", pls}, {"bench-floor-read", pls}}, o.loadPls, o.floorPls);
        // Two floors against each other: the arena takes the place of the measurement and the
        // split that of the floor.
        pair({{"bench-floor-read", m3u, "arena"}, {"bench-floor-read", m3u}}, o.arena,
             o.arenaSplit);
        // XSPF laid out as players write it, beside libxml2's own streaming reader.
        const std::string xspf = inputs + "/" + o.list + ".xspf";
        o.xspfMb = fileSize(xspf) / 1048576.0;
        pair({{"tallomir-bench", "load", xspf}, {"bench-floor-xml", xspf}}, o.loadXspf,
             o.floorXspf);

        // The tool, whole processes on both sides.
        pair({{"tallomir-cli", "load", m3u}, {"bench-floor-read", m3u}, true, true}, o.cliLoad,
             o.cliLoadFloor);
        const std::string extended = inputs + "/" + o.list + ".m3u8";
        const std::string titledPls = inputs + "/" + o.list + "-titles.pls";
        o.extendedMb = fileSize(extended) / 1048576.0;
        o.titledPlsMb = fileSize(titledPls) / 1048576.0;
        // The same file as the plain load above, but with the format named, so the two rows can be
        // compared with each other.
        pair({{"tallomir-cli", "load", m3u, "--format", "Ready M3U"},
              {"bench-floor-read", m3u},
              true,
              true},
             o.readyM3u, o.readyM3uFloor);
        pair({{"tallomir-cli", "load", extended, "--format", "Ready Extended M3U"},
              {"bench-floor-read", extended},
              true,
              true},
             o.extendedM3u, o.extendedM3uFloor);
        pair({{"tallomir-cli", "load", titledPls, "--format", "Ready PLS with titles"},
              {"bench-floor-read", titledPls},
              true,
              true},
             o.titledPls, o.titledPlsFloor);
        // The floor has to be the XML reader here, not the split, to face the same kind of input.
        pair({{"tallomir-cli", "load", xspf, "--format", "Ready XSPF with titles"},
              {"bench-floor-xml", xspf},
              true,
              true},
             o.readyXspf, o.readyXspfFloor);
        const std::string cliSaved = work + "/cli-saved.m3u",
                          floorSaved = work + "/floor-saved.m3u";
        // Both sides get the paths on standard input; runProgram() opens the file anew for each
        // run, so every run reads it from the beginning.
        pair({{"tallomir-cli", "save", "--folder", "/default", cliSaved},
              {"bench-floor-write", "m3u", "-", floorSaved, "durable"},
              true,
              true,
              {cliSaved, floorSaved},
              paths},
             o.cliSave, o.cliSaveFloor);
        const std::string converted = work + "/converted.pls", floorConverted = work + "/floor.pls";
        pair({{"tallomir-cli", "convert", m3u, converted},
              {"bench-floor-write", "pls", m3u, floorConverted, "durable"},
              true,
              true,
              {converted, floorConverted}},
             o.convert, o.convertFloor);
        // Checked after both pairs, which write to different files, so the second has not
        // overwritten the first's results.
        if (!sameOutputs(cliSaved, floorSaved) || !sameOutputs(converted, floorConverted))
            return 1;

        // A save that survives a crash syncs its file before it replaces the old one, and the
        // sync is the disk's time: the floor syncs and renames too.
        const std::string saved = work + "/saved.m3u", durable = work + "/durable.m3u";
        // The time is the one the program prints, so unlike the save of the tool above it leaves
        // the start of the process out.
        pair({{"tallomir-bench", "save", m3u, saved},
              {"bench-floor-write", "m3u", m3u, durable, "durable"},
              false,
              false,
              {saved, durable}},
             o.save, o.durable);
        if (!sameOutputs(saved, durable))
            return 1;
    }

    // Saves in every ready-made format, album order, beside the floor that writes the same
    // bytes durably (a copy of the save's own output, made by a run before the pairs): with the
    // tags in the list (a titled list loaded first, the save timed in the process), and from
    // standard input, each file's tags looked up and none of the files there (whole processes).
    struct ReadySave
    {
        // tagged is read by its printed "ms" and lookups by its wall time, each against a floor
        // taken the same way.
        std::string format;
        Figures tagged, taggedFloor, lookups, lookupsFloor;
        double outMb = 0;
    };
    std::vector<ReadySave> readySaves;
    const std::string titledList = inputs + "/list.m3u8", pathsList = inputs + "/paths.txt";
    // Shared by all presets and the conversions after them: each use writes the reference anew
    // before its pair starts.
    const std::string readyOut = work + "/ready.out", readyFloorOut = work + "/ready-floor.out",
                      readyReference = work + "/ready-reference.out";
    for (const std::string &preset : presets) {
        ReadySave r;
        r.format = preset;
        // Must run before the pair, because the floor copies the bytes of this file.
        runProgram({"tallomir-bench", "save", titledList, readyReference, preset});
        pair(
            {{"tallomir-bench", "save", titledList, readyOut, preset},
             {"bench-floor-write", "bytes=" + readyReference, titledList, readyFloorOut, "durable"},
             false,
             false,
             {readyOut, readyFloorOut}},
            r.tagged, r.taggedFloor);
        // The save is held against the reference and not against the floor, whose bytes are a copy
        // of that reference anyway.
        if (!sameOutputs(readyOut, readyReference))
            return 1;
        const std::vector<std::string> save = {"tallomir-cli", "save", readyOut, "--format",
                                               "Ready " + preset};
        // Element 2 is the output path, so the reference comes from the very command that is
        // measured, written to another file.
        std::vector<std::string> reference = save;
        reference[2] = readyReference;
        // Overwrites the reference of the first pair: this save takes bare paths where that one
        // had a titled list, so the bytes may differ.
        runProgram(reference, true, pathsList);
        // Measured now, since the next preset replaces the file.
        r.outMb = fileSize(readyReference) / 1048576.0;
        pair({save,
              {"bench-floor-write", "bytes=" + readyReference, "-", readyFloorOut, "durable"},
              true,
              true,
              {readyOut, readyFloorOut},
              pathsList},
             r.lookups, r.lookupsFloor);
        if (!sameOutputs(readyOut, readyReference))
            return 1;
        readySaves.push_back(r);
    }
    // Conversions, whole processes, beside the floor of the input's reading (the split for a
    // PLS, libxml2's reader for XSPF) and the durable write of the same bytes.
    struct Conversion
    {
        std::string name, input, from, to;
        // Chooses the floor and its name in the table: true for an input that has to be read as
        // XML.
        bool xml;
    };
    struct Converted
    {
        Figures convert, floor;
        double inMb = 0, outMb = 0;
    };
    Conversion conversions[] = {
        {"PLS with titles to XSPF with titles", inputs + "/list-titles.pls", "PLS with titles",
         "XSPF with titles", false},
        {"XSPF to Extended M3U", inputs + "/list.xspf", "XSPF", "Extended M3U", true},
    };
    // Goes with conversions by index, here and again when the rows are built.
    Converted converted[2];
    for (size_t i = 0; i < 2; ++i) {
        const Conversion &c = conversions[i];
        Converted &d = converted[i];
        // Only the output path varies, so the reference and the measured runs use the same command
        // otherwise.
        const auto convert = [&c](const std::string &output) {
            return std::vector<std::string>{"tallomir-cli", "convert",      c.input,
                                            output,         "--from",       "Ready " + c.from,
                                            "--to",         "Ready " + c.to};
        };
        // As above, the reference has to exist before the floor that copies it is started.
        runProgram(convert(readyReference), true);
        d.inMb = fileSize(c.input) / 1048576.0;
        d.outMb = fileSize(readyReference) / 1048576.0;
        // For XML the floor is two programs in one shell, timed as one process: the reader, its
        // output thrown away, then the writer. "&&" keeps the writer from running after a failed
        // read, and exec puts it in the place of the shell. Its standard input is empty, as the
        // reading is done already.
        const std::vector<std::string> floor =
            c.xml ? std::vector<std::string>{"sh", "-c",
                                             binFolder + "/bench-floor-xml '" + c.input +
                                                 "' >/dev/null && exec " + binFolder +
                                                 "/bench-floor-write bytes='" + readyReference +
                                                 "' - '" + readyFloorOut + "' durable </dev/null"}
                  : std::vector<std::string>{"bench-floor-write", "bytes=" + readyReference,
                                             c.input, readyFloorOut, "durable"};
        pair({convert(readyOut), floor, true, true, {readyOut, readyFloorOut}}, d.convert, d.floor);
        if (!sameOutputs(readyOut, readyReference))
            return 1;
    }

    // The plain buffered write, album order: what a save costs besides the disk.
    Figures saveM3u, floorWriteM3u, savePls, floorWritePls;
    {
        const std::string m3u = inputs + "/list.m3u";
        // The floor lacks the "durable" argument of the earlier pairs, so the gap between the two
        // sides includes the cost of the sync.
        pair({{"tallomir-bench", "save", m3u, work + "/saved.m3u"},
              {"bench-floor-write", "m3u", m3u, work + "/floor.m3u"},
              false,
              false,
              {work + "/saved.m3u", work + "/floor.m3u"}},
             saveM3u, floorWriteM3u);
        pair({{"tallomir-bench", "save", m3u, work + "/saved.pls"},
              {"bench-floor-write", "pls", m3u, work + "/floor.pls"},
              false,
              false,
              {work + "/saved.pls", work + "/floor.pls"}},
             savePls, floorWritePls);
        if (!sameOutputs(work + "/saved.m3u", work + "/floor.m3u") ||
            !sameOutputs(work + "/saved.pls", work + "/floor.pls"))
            return 1;
    }

    // find's own start-up, measured on an empty folder, is taken off its time.
    Figures refresh, find, findEmpty;
    // find prints no figures, so its output is discarded and its wall time counts, while the
    // refresh reports its own "ms".
    pair({{"tallomir-bench", "refresh", folder, "mp3"},
          {"find", folder, "-maxdepth", "1", "-iname", "*.mp3"},
          false,
          true},
         refresh, find);
    for (int i = 0; i < runs; ++i)
        findEmpty.add(runProgram({"find", empty, "-maxdepth", "1", "-iname", "*.mp3"}, true));
    // With 180 ms for the folder and 5 ms for the empty one, the floor is 175 ms. If either is
    // missing, the NAN carries over and the row shows "n/a".
    const double findMs = ::median(find.wallMs) - ::median(findEmpty.wallMs);

    // A repair: 20,000 entries, 10,000 of them moved, found in a tree of 100,000 files; against
    // find's walk of the same tree, whole processes on both sides.
    const std::string library = inputs + "/library";
    Figures repairCli, findLibrary, repairWait;
    pair({{"tallomir-cli", "repair", inputs + "/repair.m3u", "--search", library, "--dry-run"},
          {"find", library, "-type", "f"},
          true,
          true},
         repairCli, findLibrary);
    // No floor: this one is after the waits of the window's events during the search, which are
    // held against a fixed limit.
    for (int i = 0; i < runs; ++i)
        repairWait.add(
            runProgram({"tallomir-bench", "repairwait", inputs + "/repair.m3u", library}));

    // The window, with the play list in its two modes: the list in columns (the first start's)
    // and the report.
    Figures removeAlternate, removeBlock, sorting, tagging, tagFloor, loadWait, loadWaitReport,
        ownFolders;
    // A second pass over the orders, adding to the figures of the first. Each mode has its own set
    // of reader runs, taken in turn with that mode's.
    for (Order &o : orders) {
        const std::string m3u = inputs + "/" + o.list + ".m3u";
        // In turn with the reader of the same list, its floor, which the machine's drift would
        // otherwise move apart.
        for (int mode : {2, 3})
            pair({{"tallomir-bench", "window", m3u, std::to_string(mode)},
                  {"tallomir-bench", "load", m3u}},
                 o.window[mode - 2], o.windowReader[mode - 2]);
    }
    // These have no floor program to alternate with. One start of each per round still spreads
    // them over the same stretch of time.
    for (int i = 0; i < runs; ++i) {
        const std::string m3u = inputs + "/list.m3u";
        removeBlock.add(runProgram({"tallomir-bench", "remove", m3u, "3", "block"}));
        removeAlternate.add(runProgram({"tallomir-bench", "remove", m3u, "3", "alternate"}));
        sorting.add(runProgram({"tallomir-bench", "sort", m3u, "3"}));
        ownFolders.add(runProgram({"tallomir-bench", "load", inputs + "/ownfolders.m3u"}));
    }
    // In turn with TagLib alone over the same files on every processor.
    pair({{"tallomir-bench", "tags", "100000"}, {"tallomir-bench", "tagfloor", "100000"}}, tagging,
         tagFloor);
    // Once in each mode: the file is ten times the list, some 700 MB.
    loadWait.add(runProgram({"tallomir-bench", "loadwait", inputs + "/shuffled.m3u", "10", "2"}));
    // A single run, so the median and the maximum of these figures are the same value.
    loadWaitReport.add(
        runProgram({"tallomir-bench", "loadwait", inputs + "/shuffled.m3u", "10", "3"}));

    // From here on nothing is measured, apart from a few file sizes. Rows that take median("ms")
    // use the time a program printed; rows that take the median of wallMs use the whole process.
    for (const Order &o : orders) {
        const std::string in = ", " + o.name;
        resultRows.push_back({"LoadPlayList, M3U" + in, o.loadM3u.median("ms"), "ms",
                              o.floorM3u.median("ms"), "split at '/'", 1.0, o.loadM3u.peakKb});
        resultRows.push_back({"LoadPlayList, PLS" + in, o.loadPls.median("ms"), "ms",
                              o.floorPls.median("ms"), "split at '/'", 1.0, o.loadPls.peakKb});
        resultRows.push_back({"Arena floor (pointers into one buffer), M3U" + in,
                              o.arena.median("ms"), "ms", o.arenaSplit.median("ms"), "split at '/'",
                              0, o.arena.peakKb});
        // list_kb is in kB and the floor in MB, hence the division: 112,640 kB are 110 MB, and
        // against a file of 100 MB the ratio is 1.10x.
        resultRows.push_back({"Memory: list loaded by the reader" + in,
                              o.loadM3u.median("list_kb") / 1024, "MB", o.fileMb, "file size", 1.2,
                              0});
        resultRows.push_back({"LoadPlayList, XSPF with titles, pretty-printed" + in,
                              o.loadXspf.median("ms"), "ms", o.floorXspf.median("ms"), "xmlReader",
                              1.0, o.loadXspf.peakKb});
        // The largest value over the runs, as a limit on memory has to hold for the worst of them.
        resultRows.push_back({"  its peak memory", o.loadXspf.max("peak_above_kb") / 1024, "MB",
                              o.xspfMb, "file size", 1.2, 0});
    }
    // Two entries in three with a folder of their own: the folder store's cost per folder.
    resultRows.push_back({"Memory: list loaded by the reader, most entries in folders of their own",
                          ownFolders.median("list_kb") / 1024, "MB",
                          fileSize(inputs + "/ownfolders.m3u") / 1048576.0, "file size", 1.2, 0});
    for (const Order &o : orders) {
        const std::string in = ", " + o.name;
        resultRows.push_back({"tallomir-cli load, M3U" + in, ::median(o.cliLoad.wallMs), "ms",
                              ::median(o.cliLoadFloor.wallMs), "split (process)", 1.5,
                              o.cliLoad.peakKb});
        // References, so no figures are copied; the array lives only as long as this turn of the
        // loop, in which o stays valid. The default floorName spares the rows that use the split
        // from naming it.
        const struct
        {
            const char *name;
            const Figures &load, &floor;
            double fileMb;
            const char *floorName = "split (process)";
        } ready[] = {
            {"tallomir-cli load, ready-made M3U (its reader)", o.readyM3u, o.readyM3uFloor,
             o.fileMb},
            {"tallomir-cli load, Extended M3U, with titles", o.extendedM3u, o.extendedM3uFloor,
             o.extendedMb},
            {"tallomir-cli load, PLS with titles", o.titledPls, o.titledPlsFloor, o.titledPlsMb},
            {"tallomir-cli load, XSPF with titles, pretty-printed", o.readyXspf, o.readyXspfFloor,
             o.xspfMb, "xmlReader (process)"},
        };
        for (const auto &r : ready) {
            resultRows.push_back({r.name + in, ::median(r.load.wallMs), "ms",
                                  ::median(r.floor.wallMs), r.floorName, 1.0, r.load.peakKb});
            // This peak is that of the whole process as the kernel reports it, not a figure
            // printed by the program.
            resultRows.push_back(
                {"  its peak memory", r.load.peakKb / 1024.0, "MB", r.fileMb, "file size", 1.2, 0});
        }
        resultRows.push_back({"tallomir-cli save from stdin, M3U" + in, ::median(o.cliSave.wallMs),
                              "ms", ::median(o.cliSaveFloor.wallMs), "write+sync+mv", 1.2,
                              o.cliSave.peakKb});
        resultRows.push_back(
            {"  its peak memory", o.cliSave.peakKb / 1024.0, "MB", o.fileMb, "file size", 1.2, 0});
        resultRows.push_back({"tallomir-cli convert, M3U to PLS" + in, ::median(o.convert.wallMs),
                              "ms", ::median(o.convertFloor.wallMs), "read+write+sync", 1.2,
                              o.convert.peakKb});
        resultRows.push_back(
            {"  its peak memory", o.convert.peakKb / 1024.0, "MB", o.fileMb, "file size", 1.2, 0});
    }
    const double pathsMb = fileSize(pathsList) / 1048576.0;
    // Two different clocks in one group: the first row compares printed times, the second wall
    // times, each with a floor measured the same way.
    for (const ReadySave &r : readySaves) {
        resultRows.push_back({"SavePlayList, " + r.format + ", tags in the list",
                              r.tagged.median("ms"), "ms", r.taggedFloor.median("ms"), "copy+sync",
                              1.5, r.tagged.peakKb});
        resultRows.push_back({"tallomir-cli save from stdin, " + r.format + ", tags looked up",
                              ::median(r.lookups.wallMs), "ms", ::median(r.lookupsFloor.wallMs),
                              "copy+sync (proc)", 1.5, r.lookups.peakKb});
        // The larger side sets the measure, so a format that writes more than it reads is not
        // charged for it: 60 MB of paths and 90 MB of output allow 1.2 times 90, or 108 MB.
        resultRows.push_back({"  its peak memory", r.lookups.peakKb / 1024.0, "MB",
                              std::max(pathsMb, r.outMb), "input or output", 1.2, 0});
    }
    for (size_t i = 0; i < 2; ++i) {
        const Conversion &c = conversions[i];
        const Converted &d = converted[i];
        resultRows.push_back({"tallomir-cli convert, " + c.name, ::median(d.convert.wallMs), "ms",
                              ::median(d.floor.wallMs), c.xml ? "xmlReader+write" : "split+write",
                              1.5, d.convert.peakKb});
        // Same measure as for the saves: the larger of input and output.
        resultRows.push_back({"  its peak memory", d.convert.peakKb / 1024.0, "MB",
                              std::max(d.inMb, d.outMb), "input or output", 1.2, 0});
    }
    // The target of 0 leaves this row and the next without a verdict; the durable saves after them
    // are the ones that have to keep to a ratio.
    resultRows.push_back({"SavePlayList, M3U", saveM3u.median("ms"), "ms",
                          floorWriteM3u.median("ms"), "buffered write", 0, saveM3u.peakKb});
    resultRows.push_back({"SavePlayList, PLS", savePls.median("ms"), "ms",
                          floorWritePls.median("ms"), "buffered write", 0, savePls.peakKb});
    for (const Order &o : orders)
        resultRows.push_back({"SavePlayList, M3U, " + o.name, o.save.median("ms"), "ms",
                              o.durable.median("ms"), "write+sync+mv", 1.2, o.save.peakKb});
    // Both sides are without process start-up: the refresh times itself, and findMs has the empty
    // run taken off.
    resultRows.push_back({"FVRefresh, 100,000 files, filter mp3", refresh.median("ms"), "ms",
                          findMs, "find -iname", 1.5, refresh.peakKb});
    resultRows.push_back({"tallomir-cli repair --dry-run, 10,000 of 20,000 moved, 100,000 files",
                          ::median(repairCli.wallMs), "ms", ::median(findLibrary.wallMs),
                          "find -type f", 1.5, repairCli.peakKb});
    resultRows.push_back({"Window: find those 10,000 missing files", repairWait.median("ms"), "ms",
                          0, "", 0, repairWait.peakKb});
    // Taken as a maximum: one long wait in one run is enough to miss the limit.
    resultRows.push_back({"  meanwhile, the longest wait of an event", repairWait.max("gap_max_ms"),
                          "ms", 0, "", 50, 0});

    for (const Order &o : orders) {
        for (int mode : {2, 3}) {
            const Figures &w = o.window[mode - 2];
            const std::string in =
                std::string(mode == 2 ? " (list, " : " (report, ") + o.name + ")";
            // The floor is the bare reader on the same list, so the ratio shows what the window
            // adds: 210 ms against 200 ms is 1.05x.
            resultRows.push_back({"Window" + in + ": Open to painted view", w.median("ms"), "ms",
                                  o.windowReader[mode - 2].median("ms"), "LoadPlayList", 1.1,
                                  w.peakKb});
            resultRows.push_back({"Window" + in + ": scroll, slowest frame",
                                  w.median("scroll_max_ms"), "ms", 0, "", 16, 0});
            resultRows.push_back({"Window" + in + ": select, slowest frame",
                                  w.median("select_max_ms"), "ms", 0, "", 16, 0});
            // Twice against the same file size, here after the load and below after use, so growth
            // through scrolling and selecting shows as the difference of the two rows.
            resultRows.push_back({"Window" + in + ": memory after load", w.median("list_kb") / 1024,
                                  "MB", o.fileMb, "file size", 1.3, 0});
            resultRows.push_back({"Window" + in + ": memory after scrolling, selecting",
                                  w.median("used_kb") / 1024, "MB", o.fileMb, "file size", 1.3, 0});
        }
    }
    resultRows.push_back({"Window: remove 500,000 rows, every other row",
                          removeAlternate.median("ms"), "ms", 0, "", 1000, 0});
    resultRows.push_back({"Window: remove 500,000 rows in one block", removeBlock.median("ms"),
                          "ms", 0, "", 1000, 0});
    // Comes from the same runs as the removal, under another key, so it is the undo of exactly the
    // removal shown above.
    resultRows.push_back({"Window: undo of that removal, every other row",
                          removeAlternate.median("undo_ms"), "ms", 0, "", 1000, 0});
    resultRows.push_back({"Window: undo of that removal, one block", removeBlock.median("undo_ms"),
                          "ms", 0, "", 1000, 0});
    resultRows.push_back(
        {"Window: sort 1,000,000 entries by name", sorting.median("ms"), "ms", 0, "", 1000, 0});
    // The three sort rows likewise read three keys of the same runs.
    resultRows.push_back({"Window: sort 1,000,000 entries by folder", sorting.median("folder_ms"),
                          "ms", 0, "", 1000, 0});
    resultRows.push_back({"Window: undo of a sort of 1,000,000 entries", sorting.median("undo_ms"),
                          "ms", 0, "", 1000, 0});
    // At least half the rate of the floor: at most twice its time.
    resultRows.push_back({"Window: tag 100,000 files in the background", tagging.median("ms"), "ms",
                          tagFloor.median("ms"), "TagLib, all CPUs", 2.0, tagging.peakKb});
    // A higher rate is better, so a ratio of at most the target would judge it the wrong way
    // round; the row has no target and the time above carries the verdict.
    resultRows.push_back({"  its rate, files per second", tagging.median("rate"), "files/s",
                          tagFloor.median("rate"), "TagLib, all CPUs", 0, 0});
    resultRows.push_back({"  meanwhile, the longest wait of an event", tagging.max("gap_max_ms"),
                          "ms", 0, "", 50, 0});
    resultRows.push_back(
        {"  meanwhile, the slowest page scroll", tagging.max("scroll_max_ms"), "ms", 0, "", 16, 0});
    // Pointers keep the two sets of figures from being copied into the list. The second pair needs
    // no type, as it is converted to that of the first.
    for (const auto &[mode, figures] :
         {std::pair{"list", &loadWait}, {"report", &loadWaitReport}}) {
        const Figures &w = *figures;
        resultRows.push_back(
            {std::string("Window (") + mode + "): Open of 10,000,000 entries (one run)",
             w.median("ms"), "ms", 0, "", 0, w.peakKb});
        resultRows.push_back({"  meanwhile, the longest wait of an event while reading",
                              w.max("gap_max_ms"), "ms", 0, "", 50, 0});
        resultRows.push_back({"  the hand-over of the list to the window (one step)",
                              w.max("handover_ms"), "ms", 0, "", 50, 0});
        // Spans more than the row before it: that one is a single step, this one the longest wait
        // over the whole stretch until the last row is placed.
        resultRows.push_back(
            {"  the longest wait of an event from the hand-over to the last row placed",
             w.max("handover_gap_max_ms"), "ms", 0, "", 50, 0});
        resultRows.push_back({"  from the hand-over to the last row placed", w.max("laid_out_ms"),
                              "ms", 0, "", 0, 0});
    }
    // A "MISS" shows in the table only; the exit status stays 0.
    print();
    return 0;
}
