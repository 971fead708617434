// Drives the built tallomir-cli as a process, against the real settings store in a temp folder
// and real files.

#include "formatcatalogue.h"
#include "readymadeformat.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "taggedfiles.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString CliPath = QStringLiteral(TALLOMIR_CLI_PATH);
// The texts are spelled out here instead of being taken from the program, so that a change of what
// the user reads shows up as a failure. The two prompts differ in one word only, "for" or "on"
// this file, and have two blanks between their sentences.
const QByteArray SavePrompt =
    "The file extension for this file is unknown.  Please create a format for this file.";
const QByteArray LoadPrompt =
    "The file extension on this file is unknown.  Please create a format for this file.";
const QByteArray Mismatch = "The file format of this file does not match its extension.";

// What one run of the tool gave. With status -1 both outputs stay empty, because cli() returns
// before it reads them.
struct Outcome
{
    int status = -1; // -1: did not start, crashed or hung
    QByteArray out;
    QByteArray err;
};

// Each string followed by CR LF, as the writer ends its lines.
QByteArray crLfLines(const QStringList &lines)
{
    // An empty string gives a bare line end. That is how the tests spell the last line of a list
    // whose format has an empty footer: {"#EXTM3U", ""} becomes "#EXTM3U\r\n\r\n".
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

// Formats are put into the store, and looked up there, by the catalogue classes inside the test
// process, while the behaviour under test comes from a child process. The two meet in the settings
// file of m_config, and the play lists lie in m_work, the child's current directory.
class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpAndVersion_data();
    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();

    void formatsAndFilter();
    void formatPrintsStoredStrings();
    void storeFormat_data();
    void storeFormat();
    void presetsAndOptions_data();
    void presetsAndOptions();
    void refusedAndUnknownNames_data();
    void refusedAndUnknownNames();
    void deleteFormat();
    void namesCompareAsTheStoreDoes();

    void saveFromArguments_data();
    void saveFromArguments();
    void saveFromStandardInput_data();
    void saveFromStandardInput();
    void saveUnknownExtensionFailsBeforeReadingInput();
    void saveRefusesWhatItsLoadWouldNot_data();
    void saveRefusesWhatItsLoadWouldNot();
    void pathsKeepTheirBytes();
    void saveFormatErrorReport();
    void pipelineFromFind();

    void load_data();
    void load();
    void loadStoppedPrintsEntriesRead_data();
    void loadStoppedPrintsEntriesRead();
    void loadJsonHoldsAnyText();

    void convert_data();
    void convert();
    void convertWritesNothingUnlessLoadFinishes_data();
    void convertWritesNothingUnlessLoadFinishes();
    void standardStreamsAndFormatOptions_data();
    void standardStreamsAndFormatOptions();
    void tags_data();
    void tags();

    void fileCannotBeReadOrWritten_data();
    void fileCannotBeReadOrWritten();
    void settingsStoreCannotBeWritten();
    void standardOutputCannotBeWritten_data();
    void standardOutputCannotBeWritten();

private:
    // Runs the tool once to its end, with input as the whole of its standard input.
    Outcome cli(const QStringList &arguments, const QByteArray &input = QByteArray());
    QProcessEnvironment childEnvironment() const;
    void addFormat(const QString &name, const QString &extension, const QString &header,
                   const QString &body, const QString &footer);
    QStringList storedNames();
    PlayListFormat storedFormat(const QString &name);
    QString workPath(const QString &relative = QString()) const;
    void writeFile(const QString &relative, const QByteArray &bytes)
    {
        writeAll(workPath(relative), bytes);
    }
    QByteArray readFile(const QString &relative) const { return readAll(workPath(relative)); }

    // Held by pointer so that init() can replace both folders before each row. They are null while
    // the data functions run.
    std::unique_ptr<TempConfig> m_config;
    std::unique_ptr<QTemporaryDir> m_work;
};

// QTest calls this before every row of a data function, not just once for each test, so no format
// or file is left over from the row before. The data functions run earlier than this, so they
// cannot ask for the work folder and write "<work>" or a flag instead.
void CliTest::init()
{
    m_config = std::make_unique<TempConfig>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

// Destroying the objects removes the folders. This runs after a failed test as well.
void CliTest::cleanup()
{
    m_work.reset();
    m_config.reset();
}

// The system's environment is the base, so that the shell tests still find programs such as find
// and sort on the PATH.
QProcessEnvironment CliTest::childEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Leads the tool to the store that addFormat() and storedNames() open by storePath(); without
    // it the tool would use the settings of whoever runs the tests.
    environment.insert(u"XDG_CONFIG_HOME"_s, m_config->home());
    // Arguments, file names and output contain letters beyond ASCII, so the encoding must not
    // depend on the machine. The messages are compared in English too.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // No display at all: the tool must never need one.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    return environment;
}

Outcome CliTest::cli(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setWorkingDirectory(workPath());
    process.start(CliPath, arguments);
    Outcome outcome;
    // The status is still -1 here, which no test expects, so a tool that cannot be started fails
    // the first check.
    if (!process.waitForStarted())
        return outcome;
    process.write(input);
    // Ends the tool's standard input. Without this a command that reads its paths to the end would
    // wait until the time limit.
    process.closeWriteChannel();
    // Two minutes is the limit for a tool that hangs. A crash counts the same, because the exit
    // code of a crashed process means nothing.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits for the killed process, so that it is gone before the QProcess is destroyed.
        process.waitForFinished();
        return outcome;
    }
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

void CliTest::addFormat(const QString &name, const QString &extension, const QString &header,
                        const QString &body, const QString &footer)
{
    // The store keeps using the reporter and the catalogue uses both, so they are declared in this
    // order and destroyed in the reverse one.
    RecordingReporter reporter;
    SettingsStore store(reporter, m_config->storePath());
    FormatCatalogue catalogue(store, reporter);
    // The number of names already stored is the next free position: the first format gets 0, the
    // second 1. The tests that check an order rely on formats being listed as they were added.
    catalogue.StoreFormat(name, extension, header, body, footer,
                          int(catalogue.ListFormatNames().size()));
}

QStringList CliTest::storedNames()
{
    // Opens a store of its own for each call, instead of keeping one open across runs of the tool.
    RecordingReporter reporter;
    SettingsStore store(reporter, m_config->storePath());
    return FormatCatalogue(store, reporter).ListFormatNames();
}

PlayListFormat CliTest::storedFormat(const QString &name)
{
    // A name that is not stored gives a format with empty strings, which deleteFormat() uses to
    // see that a section is gone.
    RecordingReporter reporter;
    SettingsStore store(reporter, m_config->storePath());
    return FormatCatalogue(store, reporter).LoadFormat(name);
}

// The work folder as the tool sees its current directory.
QString CliTest::workPath(const QString &relative) const
{
    // A temporary folder may be reached through a symbolic link, while a process sees its current
    // directory with links resolved. Without the canonical path the expected lists would then name
    // another path than the tool writes.
    const QString root = QFileInfo(m_work->path()).canonicalFilePath();
    // The folder itself comes without a slash at its end.
    return relative.isEmpty() ? root : root + u'/' + relative;
}

// The expected text is only a part of the output, so the wording around it may change. The rows
// for the general help each look for another part of it.
void CliTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("--help") << QStringList{u"--help"_s} << QByteArray("store-format NAME");
    QTest::newRow("-h") << QStringList{u"-h"_s} << QByteArray("Exit status");
    QTest::newRow("help") << QStringList{u"help"_s} << QByteArray("convert INPUT OUTPUT");
    const QByteArray version = "tallomir-cli " TALLOMIR_VERSION "\n";
    QTest::newRow("--version") << QStringList{u"--version"_s} << version;
    QTest::newRow("-v") << QStringList{u"-v"_s} << version;
    QTest::newRow("--version names the licence")
        << QStringList{u"--version"_s} << QByteArray("\nLicense GPL-3.0-or-later: ");
    const QStringList commands{u"formats"_s, u"format"_s, u"store-format"_s, u"delete-format"_s,
                               u"filter"_s,  u"save"_s,   u"load"_s,         u"convert"_s};
    // Two ways to ask for the same text: "save --help" and "help save" must both contain "Usage:
    // tallomir-cli save".
    for (const QString &command : commands) {
        const QByteArray usage = "Usage: tallomir-cli " + command.toUtf8();
        QTest::addRow("%s --help", qPrintable(command))
            << QStringList{command, u"--help"_s} << usage;
        QTest::addRow("help %s", qPrintable(command)) << QStringList{u"help"_s, command} << usage;
    }
    // --help wins over arguments that would be wrong.
    QTest::newRow("save -h with extra")
        << QStringList{u"save"_s, u"-h"_s, u"x.nope"_s} << QByteArray("Usage: tallomir-cli save");
}

void CliTest::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.out.contains(expected), outcome.out.constData());
    // Help that was asked for is a result: it goes to standard output with status 0, unlike the
    // usage text after an error.
    QCOMPARE(outcome.err, QByteArray());
    // No format was added in this test, so a settings file could only come from the tool, and
    // asking for help must not create one.
    QVERIFY(!QFile::exists(m_config->storePath()));
}

// Rows that must end with status 3 before anything is read or written.
void CliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{u"frobnicate"_s};
    QTest::newRow("unknown tool option") << QStringList{u"--frobnicate"_s};
    QTest::newRow("help for unknown command") << QStringList{u"help"_s, u"frobnicate"_s};
    QTest::newRow("help for two commands") << QStringList{u"help"_s, u"save"_s, u"load"_s};
    QTest::newRow("formats with argument") << QStringList{u"formats"_s, u"Alpha"_s};
    QTest::newRow("format without NAME") << QStringList{u"format"_s};
    QTest::newRow("format with two names") << QStringList{u"format"_s, u"Alpha"_s, u"Beta"_s};
    // One letter more than the real option "--extension": a near match must be refused, not taken
    // for it.
    QTest::newRow("store-format unknown option")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--extensions"_s, u".x"_s};
    QTest::newRow("store-format missing value")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--body"_s};
    QTest::newRow("save without PLAYLIST") << QStringList{u"save"_s};
    // The argument is there but empty, which is another case than leaving it out.
    QTest::newRow("save empty PLAYLIST") << QStringList{u"save"_s, QString(), u"a.mp3"_s};
    QTest::newRow("save unknown option") << QStringList{u"save"_s, u"x.abc"_s, u"--force"_s};
    QTest::newRow("load missing value") << QStringList{u"load"_s, u"x.abc"_s, u"--folder"_s};
    QTest::newRow("load two files") << QStringList{u"load"_s, u"x.abc"_s, u"y.abc"_s};
    // The option exists, but for load only: each command accepts just its own options.
    QTest::newRow("load option of convert")
        << QStringList{u"convert"_s, u"x.abc"_s, u"y.abc"_s, u"--default-folder"_s, u"/"_s};
    QTest::newRow("convert without OUTPUT") << QStringList{u"convert"_s, u"x.abc"_s};
    // "-" has no extension to choose a format by.
    QTest::newRow("save - without --format") << QStringList{u"save"_s, u"-"_s, u"/m/a.mp3"_s};
    QTest::newRow("load - without --format") << QStringList{u"load"_s, u"-"_s};
    // For load the format of "-" is given by --format; --from belongs to convert and does not
    // stand in for it.
    QTest::newRow("load - with --from") << QStringList{u"load"_s, u"-"_s, u"--from"_s, u"Alpha"_s};
    QTest::newRow("convert from - without --from") << QStringList{u"convert"_s, u"-"_s, u"y.abc"_s};
    // --from describes the input alone, so the output "-" still has no format.
    QTest::newRow("convert to - with --from only")
        << QStringList{u"convert"_s, u"x.abc"_s, u"-"_s, u"--from"_s, u"Alpha"_s};
    QTest::newRow("--format without NAME")
        << QStringList{u"save"_s, u"y.abc"_s, u"/m/a.mp3"_s, u"--format"_s};
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    // The format and x.abc both exist, so that a row can fail only for its arguments and not for
    // an unknown extension or a file that is not there.
    addFormat(u"Alpha"_s, u".abc"_s, QString(), u"%F"_s, QString());
    writeFile(u"x.abc"_s, "/m/a.mp3\r\n");

    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.status, 3);
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY(outcome.err.startsWith("tallomir-cli: "));
    QVERIFY2(outcome.err.contains("Usage: tallomir-cli"), outcome.err.constData());
    // y.abc is the output that several rows name. A usage error must not leave even an empty file
    // there.
    QVERIFY(!QFile::exists(workPath(u"y.abc"_s)));
}

void CliTest::formatsAndFilter()
{
    // With an empty store the list of formats is empty and that is no error, while the filter
    // still has its entry for all files.
    Outcome outcome = cli({u"formats"_s});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray());
    outcome = cli({u"filter"_s});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray("All Files|*.*\n"));

    // Beta is stored before Alpha so that a sorted output would differ from the stored order.
    addFormat(u"Beta"_s, u".xyz"_s, QString(), u"%F"_s, QString());
    addFormat(u"Alpha"_s, u".abc"_s, QString(), u"%F"_s, QString());
    addFormat(u"Ünïcode"_s, u".ü"_s, QString(), u"%F"_s, QString());

    outcome = cli({u"formats"_s});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray("Beta\nAlpha\nÜnïcode\n")); // Index order, not sorted
    QCOMPARE(outcome.err, QByteArray());
    outcome = cli({u"filter"_s});
    QCOMPARE(outcome.status, 0);
    // The filter is one line of name and pattern in turn, separated by "|". The pattern is "*"
    // followed by the stored extension, and the entry for all files comes last.
    QCOMPARE(outcome.out, QByteArray("Beta|*.xyz|Alpha|*.abc|Ünïcode|*.ü|All Files|*.*\n"));
}

void CliTest::formatPrintsStoredStrings()
{
    // Line breaks, quotes, a backslash and a tab here, control characters and U+2028 in the
    // footer: text that JSON must escape or carry unharmed.
    const QString header = u"#EXTM3U\r\n#\"quoted\" \\ tab\t"_s;
    const QString footer = QString(u"ctl\u0001\u001f end \u00e9\u2028"_s);
    addFormat(u"Mixed Ünïcode"_s, u".m3u"_s, header, u"%F"_s, footer);

    // Letter case counts for A to Z only, as the store compares names.
    const Outcome outcome = cli({u"format"_s, u"MIXED ÜnïCODE"_s});
    QCOMPARE(outcome.status, 0);
    QVERIFY(outcome.out.endsWith('\n'));
    QCOMPARE(outcome.out.count('\n'), 1); // one line, the CR LF escaped
    QJsonParseError error;
    // The output is parsed before it is compared, so the test fixes the values and not the way in
    // which they are escaped.
    const QJsonObject object = QJsonDocument::fromJson(outcome.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.size(), 9); // the five strings and the four options
    QCOMPARE(object.value(u"readAs"_s).toString(), QString());        // the templates read it
    QCOMPARE(object.value(u"name"_s).toString(), u"Mixed Ünïcode"_s); // as stored
    QCOMPARE(object.value(u"extension"_s).toString(), u".m3u"_s);
    QCOMPARE(object.value(u"header"_s).toString(), header);
    QCOMPARE(object.value(u"body"_s).toString(), u"%F"_s);
    QCOMPARE(object.value(u"footer"_s).toString(), footer);
}

// The rows cover a new name, which is added after Alpha, and an existing one, which is changed in
// place. The output is the extension as stored, on a line of its own.
void CliTest::storeFormat_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("stored"); // of the last name: extension, header, body, footer

    // Alpha (.abc, H, B, F) is stored before each row.
    QTest::newRow("new, every option")
        << QStringList{u"store-format"_s, u"Beta"_s,    u"--extension"_s, u".m3u"_s,
                       u"--header"_s,     u"#EXTM3U"_s, u"--body"_s,      u"%F"_s,
                       u"--footer"_s,     u"end"_s}
        << QByteArray(".m3u\n") << QStringList{u"Alpha"_s, u"Beta"_s}
        << QStringList{u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, u"end"_s};
    // The dot is added by the tool, and the printed line shows it.
    QTest::newRow("new, extension without dot")
        << QStringList{u"store-format"_s, u"Beta"_s, u"--extension"_s, u"pls"_s}
        << QByteArray(".pls\n") << QStringList{u"Alpha"_s, u"Beta"_s}
        << QStringList{u".pls"_s, QString(), QString(), QString()};
    // Every string is empty then, and the extension becomes the dot alone.
    QTest::newRow("new, no option") << QStringList{u"store-format"_s, u"Beta"_s}
                                    << QByteArray(".\n") << QStringList{u"Alpha"_s, u"Beta"_s}
                                    << QStringList{u"."_s, QString(), QString(), QString()};
    // "ALPHA" finds Alpha, which keeps its stored spelling. Only the body was given, so H and F
    // survive.
    QTest::newRow("existing, other case, options left out keep their values")
        << QStringList{u"store-format"_s, u"ALPHA"_s, u"--body"_s, u"%n %f"_s}
        << QByteArray(".abc\n") << QStringList{u"Alpha"_s}
        << QStringList{u".abc"_s, u"H"_s, u"%n %f"_s, u"F"_s};
    // An empty value overwrites, an option left out does not: header and footer are emptied, while
    // the body is still "B". "--footer=" is the other way to write an empty value.
    QTest::newRow("existing, empty values are values")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--header"_s, QString(), u"--footer="_s}
        << QByteArray(".abc\n") << QStringList{u"Alpha"_s}
        << QStringList{u".abc"_s, QString(), u"B"_s, QString()};
    // The argument after an option is its value whatever it looks like: the header becomes the
    // text "--body", and the body stays "B".
    QTest::newRow("values that look like options, line breaks")
        << QStringList{u"store-format"_s, u"Alpha"_s,    u"--header"_s,
                       u"--body"_s,       u"--footer"_s, u"a\r\nb"_s}
        << QByteArray(".abc\n") << QStringList{u"Alpha"_s}
        << QStringList{u".abc"_s, u"--body"_s, u"B"_s, u"a\r\nb"_s};
}

void CliTest::storeFormat()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    addFormat(u"Alpha"_s, u".abc"_s, u"H"_s, u"B"_s, u"F"_s);

    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, out);
    QCOMPARE(storedNames(), names);
    // A new format is last in the index, and in the rows for an existing one it is the only name,
    // so the last name is the one the row is about.
    const PlayListFormat format = storedFormat(names.constLast());
    QCOMPARE((QStringList{format.extension, format.header, format.body, format.footer}), stored);
}

// The expected JSON is compared as text in presetsAndOptions(), so the keys stand in alphabetical
// order, as the tool prints them, and line breaks appear as \r\n escapes.
void CliTest::presetsAndOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("json"); // what "format NAME" then prints

    // Alpha (.abc, H, B, F, with comments ";") is stored before each row.
    QTest::newRow("preset, new name, any letter case")
        << QStringList{u"store-format"_s, u"Mine"_s, u"--preset"_s, u"xspf"_s} << u"Mine"_s
        << uR"({"body":"    <track><location>%u</location></track>","comments":"","escaping":"xml","extension":".xspf","footer":"  </trackList>\r\n</playlist>","header":"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\r\n  <trackList>","name":"Mine","readAs":"XSPF","separator":"/"})"_s;
    // The preset replaces everything, the comment mark ";" and the extension included; then the
    // options given beside it take the place of its separator and footer. The name keeps the
    // spelling Alpha.
    QTest::newRow("preset replaces an existing format, options override it")
        << QStringList{u"store-format"_s, u"alpha"_s, u"--preset"_s, u"M3U relative"_s,
                       u"--separator"_s,  u"\\"_s,    u"--footer"_s, u"end"_s}
        << u"Alpha"_s
        << uR"({"body":"%r","comments":"#","escaping":"none","extension":".m3u","footer":"end","header":"#EXTM3U","name":"Alpha","readAs":"M3U","separator":"\\"})"_s;
    QTest::newRow("options left out keep theirs, '' removes the comments")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--escaping"_s, u"xml"_s} << u"Alpha"_s
        << uR"({"body":"B","comments":";","escaping":"xml","extension":".abc","footer":"F","header":"H","name":"Alpha","readAs":"","separator":"/"})"_s;
    // The empty QString is passed as an empty argument, which removes the ";".
    QTest::newRow("comments removed")
        << QStringList{u"store-format"_s, u"Alpha"_s,  u"--comments"_s,
                       QString(),         u"--body"_s, u"%u"_s}
        << u"Alpha"_s
        << uR"({"body":"%u","comments":"","escaping":"none","extension":".abc","footer":"F","header":"H","name":"Alpha","readAs":"","separator":"/"})"_s;
    QTest::newRow("read as, any letter case, stored as the kind is spelled")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--read-as"_s, u"pLs"_s} << u"Alpha"_s
        << uR"({"body":"B","comments":";","escaping":"none","extension":".abc","footer":"F","header":"H","name":"Alpha","readAs":"PLS","separator":"/"})"_s;
    // The templates of the preset stay and only its reader goes, so readAs is empty although the
    // body and footer are those of PLS.
    QTest::newRow("'' removes the reader of a preset")
        << QStringList{u"store-format"_s, u"Alpha"_s,     u"--preset"_s,
                       u"PLS"_s,          u"--read-as"_s, QString()}
        << u"Alpha"_s
        << uR"({"body":"File%n=%F","comments":"","escaping":"none","extension":".pls","footer":"NumberOfEntries=%N\r\nVersion=2","header":"[playlist]","name":"Alpha","readAs":"","separator":"/"})"_s;
}

void CliTest::presetsAndOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(QString, json);
    // addFormat() takes no options, so the comment key is written directly into the section. The
    // block closes this store before the tool opens the file.
    addFormat(u"Alpha"_s, u".abc"_s, u"H"_s, u"B"_s, u"F"_s);
    {
        RecordingReporter reporter;
        SettingsStore store(reporter, m_config->storePath());
        store.WriteSetting(u"Alpha"_s, u"Comments"_s, u";"_s);
    }

    // One line for each ready-made format, its name and extension with a tab between, in the order
    // of the built-in list. It does not depend on what is stored.
    const Outcome presets = cli({u"presets"_s});
    QCOMPARE(presets.status, 0);
    QCOMPARE(presets.out, QByteArray("M3U\t.m3u\nM3U relative\t.m3u\nPLS\t.pls\nXSPF\t.xspf\n"
                                     "Extended M3U\t.m3u8\nPLS with titles\t.pls\n"
                                     "XSPF with titles\t.xspf\nWPL\t.wpl\nASX\t.asx\n"));

    const Outcome stored = cli(arguments);
    QCOMPARE(stored.err, QByteArray());
    QCOMPARE(stored.status, 0);
    // A second process prints the format, so what is compared has been through the settings file.
    const Outcome shown = cli({u"format"_s, name});
    QCOMPARE(shown.status, 0);
    QCOMPARE(QString::fromUtf8(shown.out), json + u'\n');
}

void CliTest::refusedAndUnknownNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The extension is valid, so that only the name can be the reason for a refusal.
    const auto storeFormat = [](const QString &name) {
        return QStringList{u"store-format"_s, name, u"--extension"_s, u".x"_s};
    };

    // "Alph" is the start of Alpha, and "Alphas" in a later row is longer than it: a name must
    // match as a whole.
    QTest::newRow("format unknown") << QStringList{u"format"_s, u"Alph"_s};
    QTest::newRow("format empty") << QStringList{u"format"_s, QString()};
    QTest::newRow("delete-format unknown") << QStringList{u"delete-format"_s, u"Alphas"_s};
    QTest::newRow("delete-format empty") << QStringList{u"delete-format"_s, QString()};
    QTest::newRow("delete-format New Format") << QStringList{u"delete-format"_s, u"New Format"_s};
    QTest::newRow("store-format empty") << storeFormat(QString());
    QTest::newRow("store-format blanks") << storeFormat(u"  "_s);
    // The store has sections of these names of its own. A format called "Index" would write its
    // keys in among the list of formats.
    QTest::newRow("store-format Index") << storeFormat(u"Index"_s);
    QTest::newRow("store-format initialisation") << storeFormat(u"initialisation"_s);
    QTest::newRow("store-format New Format") << storeFormat(u"New Format"_s);
    // The filter line separates names and patterns with "|", so a name that holds one would break
    // it. In the same way a line break would split a line of the formats command.
    QTest::newRow("store-format with |") << storeFormat(u"M3U|*.m3u"_s);
    QTest::newRow("store-format with a line break") << storeFormat(u"two\nlines"_s);
    QTest::newRow("store-format with a tab") << storeFormat(u"tab\there"_s);
    // M3U8 is neither the name of a preset nor, in a later row, a kind of reader.
    QTest::newRow("store-format unknown preset")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--preset"_s, u"M3U8"_s};
    QTest::newRow("store-format --escaping html")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--escaping"_s, u"html"_s};
    QTest::newRow("store-format --separator |")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--separator"_s, u"|"_s};
    QTest::newRow("store-format --read-as m3u8")
        << QStringList{u"store-format"_s, u"Alpha"_s, u"--read-as"_s, u"m3u8"_s};
    QTest::newRow("save --format unknown")
        << QStringList{u"save"_s, u"y.abc"_s, u"--format"_s, u"Alph"_s, u"/m/a.mp3"_s};
    QTest::newRow("load - --format unknown")
        << QStringList{u"load"_s, u"-"_s, u"--format"_s, u"Beta"_s};
    QTest::newRow("convert --to unknown")
        << QStringList{u"convert"_s, u"x.abc"_s, u"-"_s, u"--to"_s, u"New Format"_s};
}

// Refusals must leave the store as it was, whichever command was refused.
void CliTest::refusedAndUnknownNames()
{
    QFETCH(QStringList, arguments);
    addFormat(u"Alpha"_s, u".abc"_s, u"H"_s, u"B"_s, u"F"_s);

    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.status, 3);
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY(outcome.err.startsWith("tallomir-cli: "));
    QCOMPARE(storedNames(), QStringList{u"Alpha"_s});
    RecordingReporter reporter;
    SettingsStore store(reporter, m_config->storePath());
    // Looks for the key that a refused format would have written into one of the store's own
    // sections.
    QCOMPARE(store.ReadSetting(u"Index"_s, u"Extension"_s), QString());
    QCOMPARE(store.ReadSetting(u"Initialisation"_s, u"Extension"_s), QString());
    // The rows that give Alpha a wrong preset or option value must not have changed it on the way.
    QCOMPARE(store.ReadSetting(u"Alpha"_s, u"Extension"_s), u".abc"_s);
}

void CliTest::namesCompareAsTheStoreDoes()
{
    // The store tells names apart by any letter but A to Z in another case: so does the tool.
    addFormat(u"Ärger"_s, u".a"_s, QString(), u"%F"_s, QString());
    addFormat(u"ärger"_s, u".b"_s, QString(), u"%F"_s, QString());
    QCOMPARE(storedNames(), (QStringList{u"Ärger"_s, u"ärger"_s}));
    // The R may differ in case, the ä may not: this names "ärger" and not "Ärger".
    Outcome outcome = cli({u"delete-format"_s, u"ärgeR"_s});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(storedNames(), QStringList{u"Ärger"_s});
    // "ärger" is deleted by now. A comparison that also folded ä and Ä would find "Ärger" here and
    // return 0.
    outcome = cli({u"format"_s, u"äRGER"_s});
    QCOMPARE(outcome.status, 3);
    outcome = cli({u"format"_s, u"ÄRGER"_s});
    QCOMPARE(outcome.status, 0);

    // A store that already holds a name now refused for new formats still serves it.
    {
        RecordingReporter reporter;
        SettingsStore store(reporter, m_config->storePath());
        // The deletion left one name at position 0, so position 1 is the next one. The entry and
        // its section are written by hand because store-format refuses such a name when it is new.
        store.WriteSetting(u"Index"_s, u"1"_s, u"Old|Name"_s);
        store.WriteSetting(u"Old|Name"_s, u"Extension"_s, u".old"_s);
        store.WriteSetting(u"Old|Name"_s, u"Body"_s, u"%F"_s);
    }
    // The name is found in the store first, so the rule for new names does not apply. The letter
    // case of the argument is not taken over.
    outcome = cli({u"store-format"_s, u"old|name"_s, u"--header"_s, u"#OLD"_s});
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(storedNames(), (QStringList{u"Ärger"_s, u"Old|Name"_s}));
    QCOMPARE(storedFormat(u"Old|Name"_s).header, u"#OLD"_s);
    QCOMPARE(cli({u"delete-format"_s, u"Old|Name"_s}).status, 0);
    QCOMPARE(storedNames(), QStringList{u"Ärger"_s});
}

// Removes one format from the middle and then the last one, because the positions after the
// removed one have to close up.
void CliTest::deleteFormat()
{
    for (const QString &name : {u"A"_s, u"Bee"_s, u"C"_s, u"D"_s})
        addFormat(name, u'.' + name, QString(), u"%F"_s, QString());

    Outcome outcome = cli({u"delete-format"_s, u"bEE"_s});
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray());
    // C moved from position 2 to 1, and D from 3 to 2.
    QCOMPARE(cli({u"formats"_s}).out, QByteArray("A\nC\nD\n"));
    QCOMPARE(storedFormat(u"Bee"_s).extension, QString());
    {
        RecordingReporter reporter;
        SettingsStore store(reporter, m_config->storePath());
        // Four formats held the positions 0 to 3. After the move the old entry 3 must be cleared,
        // or D would remain in the index a second time.
        QCOMPARE(store.ReadSetting(u"Index"_s, u"3"_s), QString());
    }

    // With the last one nothing has to move; its own entry and section just go.
    outcome = cli({u"delete-format"_s, u"D"_s}); // the last one
    QCOMPARE(outcome.status, 0);
    QCOMPARE(cli({u"formats"_s}).out, QByteArray("A\nC\n"));
    QCOMPARE(storedFormat(u"D"_s).extension, QString());
}

void CliTest::saveFromArguments_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("folder"); // "" for the work folder (the current directory)
    // The work folder does not exist yet when this function runs, so the row carries a flag and
    // the test fills in the path.
    QTest::addColumn<bool>("folderIsWork");

    QTest::newRow("current directory") << QStringList{} << QString() << true;
    QTest::newRow("--folder") << QStringList{u"--folder"_s, u"/music"_s} << u"/music"_s << false;
    // An empty DIR is not the same as none given: relative paths then do not get the current
    // directory, and the header's folder is empty.
    QTest::newRow("--folder empty") << QStringList{u"--folder"_s, QString()} << QString() << false;
}

void CliTest::saveFromArguments()
{
    QFETCH(QStringList, options);
    QFETCH(QString, folder);
    QFETCH(bool, folderIsWork);
    if (folderIsWork)
        folder = workPath();
    // %D is the folder of the list, %n, %d and %f are number, folder and name of an entry, and %N
    // is the count, so one written line shows how a path was split.
    addFormat(u"Listing"_s, u".lst"_s, u"#%D"_s, u"%n|%d|%f"_s, u"end %N"_s);

    // A relative PLAYLIST lands in the current directory; PATHs are made absolute from DIR.
    const QStringList arguments =
        QStringList{u"save"_s, u"out/list.lst"_s} + options +
        QStringList{u"--"_s,     u"a.mp3"_s,     u"/m/b.mp3"_s,     u"rel/c.mp3"_s,
                    u"/r.mp3"_s, u"-dash.mp3"_s, u"./x/../d.mp3"_s, u"http://h/s.mp3"_s};
    // The folder has to exist first: save does not create it and fails with status 4 when it is
    // not there.
    QVERIFY(QDir(workPath()).mkpath(u"out"_s));
    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray());
    // %d writes the root as "/"; a relative PATH is taken from DIR.
    const QString written = folder.isEmpty() ? u"/"_s : folder;
    const QString within = folder;
    // With DIR "/music", "rel/c.mp3" becomes "/music/rel" and "c.mp3", and "./x/../d.mp3" loses
    // its detour and lies in "/music". The http entry is split at its last slash and not joined to
    // DIR. With an empty DIR the third line has "/rel" and the header is a bare "#".
    QCOMPARE(readFile(u"out/list.lst"_s),
             crLfLines({u'#' + folder, u"1|"_s + written + u"|a.mp3"_s, u"2|/m|b.mp3"_s,
                        u"3|"_s + within + u"/rel|c.mp3"_s, u"4|/|r.mp3"_s,
                        u"5|"_s + written + u"|-dash.mp3"_s, u"6|"_s + written + u"|d.mp3"_s,
                        u"7|http://h|s.mp3"_s, u"end 7"_s}));
}

void CliTest::saveFromStandardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // The result that several rows share: they differ only in line ends, empty lines or a
    // byte-order mark, none of which may show in the list.
    const QByteArray two = crLfLines({u"#/d"_s, u"1|/m|a.mp3"_s, u"2|/m|b ü.mp3"_s, u"end 2"_s});
    QTest::newRow("LF") << QByteArray("/m/a.mp3\n/m/b ü.mp3\n") << two;
    QTest::newRow("CR LF") << QByteArray("/m/a.mp3\r\n/m/b ü.mp3\r\n") << two;
    QTest::newRow("empty lines, no final line end")
        << QByteArray("\n/m/a.mp3\n\r\n\n/m/b ü.mp3") << two;
    // No path at all is not an error. The header and footer are written all the same, with a count
    // of 0.
    QTest::newRow("no line at all") << QByteArray() << crLfLines({u"#/d"_s, u"end 0"_s});
    QTest::newRow("only empty lines") << QByteArray("\n\r\n") << crLfLines({u"#/d"_s, u"end 0"_s});
    QTest::newRow("name without folder takes DIR")
        << QByteArray("c.mp3\n") << crLfLines({u"#/d"_s, u"1|/d|c.mp3"_s, u"end 1"_s});
    // The line begins with a blank and not with a slash, so it is a relative path: its folder is
    // "/d/ /m", and the name keeps its last blank.
    QTest::newRow("blanks are part of the name, relative to DIR")
        << QByteArray(" /m/x.mp3 \n") << crLfLines({u"#/d"_s, u"1|/d/ /m|x.mp3 "_s, u"end 1"_s});
    // A path names a file by its bytes, UTF-8 or not: the list names that file.
    QTest::newRow("relative paths taken from DIR")
        << QByteArray("sub/a.mp3\n../b.mp3\n./c.mp3\nx//./y/d.mp3\nD:/e.mp3\n")
        << crLfLines({u"#/d"_s, u"1|/d/sub|a.mp3"_s, u"2|/|b.mp3"_s, u"3|/d|c.mp3"_s,
                      u"4|/d/x/y|d.mp3"_s, u"5|D:|e.mp3"_s, u"end 5"_s});
    QTest::newRow("8-bit name keeps its bytes")
        << QByteArray("/m/caf\xe9.mp3\n") << QByteArray("#/d\r\n1|/m|caf\xe9.mp3\r\nend 1\r\n");
    // A folder shown as "/" after one taken from DIR: the second entry must not keep the folder of
    // the first.
    QTest::newRow("name without folder, then the root")
        << QByteArray("c.mp3\n/x.mp3\n")
        << crLfLines({u"#/d"_s, u"1|/d|c.mp3"_s, u"2|/|x.mp3"_s, u"end 2"_s});
    QTest::newRow("folders change and come back")
        << QByteArray("/m/a\n/n/b\n/x\n/m/c\n")
        << crLfLines({u"#/d"_s, u"1|/m|a"_s, u"2|/n|b"_s, u"3|/|x"_s, u"4|/m|c"_s, u"end 4"_s});
    // Lists saved by editors that mark their UTF-8.
    QTest::newRow("byte-order mark before the first path")
        << QByteArray("\xEF\xBB\xBF/m/a.mp3\r\n/m/b ü.mp3\r\n") << two;
    // The literal is in two parts because "c" is a hexadecimal digit and would otherwise be read
    // as part of the escape before it.
    QTest::newRow("byte-order mark before a name without folder")
        << QByteArray("\xEF\xBB\xBF"
                      "c.mp3\n")
        << crLfLines({u"#/d"_s, u"1|/d|c.mp3"_s, u"end 1"_s});
    // One folder's bytes, with a name that is UTF-8 and one that is not.
    QTest::newRow("one folder's bytes with names of both kinds")
        << QByteArray("/caf\xc3\xa9/a\n/caf\xc3\xa9/\xe9\n")
        << QByteArray("#/d\r\n1|/caf\xc3\xa9|a\r\n2|/caf\xc3\xa9|\xe9\r\nend 2\r\n");
}

void CliTest::saveFromStandardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    addFormat(u"Listing"_s, u".lst"_s, u"#%D"_s, u"%n|%d|%f"_s, u"end %N"_s);

    const Outcome outcome = cli({u"save"_s, u"list.lst"_s, u"--folder"_s, u"/d"_s}, input);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(readFile(u"list.lst"_s), expected);
}

void CliTest::saveUnknownExtensionFailsBeforeReadingInput()
{
    addFormat(u"Listing"_s, u".lst"_s, QString(), u"%F"_s, QString());

    // Standard input stays open: a tool that read it first would never end.
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setWorkingDirectory(workPath());
    // The stored extension is ".lst", so this also shows that the tool tells ".LST" from it.
    process.start(CliPath, {u"save"_s, u"list.LST"_s});
    QVERIFY(process.waitForStarted());
    const bool finished = process.waitForFinished(60000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    // On a time-out this message gives the reason, where the exit code of the killed process would
    // not.
    QVERIFY2(finished, "save read standard input before it looked up the format");
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardError(), "tallomir-cli: " + SavePrompt + '\n');
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QVERIFY(!QFile::exists(workPath(u"list.LST"_s)));
}

void CliTest::saveRefusesWhatItsLoadWouldNot_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message"); // after "tallomir-cli: "

    // The limit the messages speak of, 1,048,576 bytes for one line.
    constexpr int MiB = 1 << 20;
    // %1 is replaced by the full path of the play list in the test, once the work folder is known.
    const QString saved = u"The play list could not be saved as %1.  "_s;
    QTest::newRow("a path longer than a line may be")
        << u"%F"_s << QStringList() << "/m/a.mp3\n/m/" + QByteArray(2 * MiB, 'x') + "\n"
        << u"Line 2 of the play list \"standard input\" is longer than 1 MiB: the load stops "
           "there."_s;
    // The bytes of /dev/zero: one line that never ends.
    QTest::newRow("a line without end") << u"%F"_s << QStringList() << QByteArray(3 * MiB, '\0')
                                        << u"Line 1 of the play list \"standard input\" is longer "
                                           "than 1 MiB: the load stops there."_s;
    // The length is given because a QByteArray made from a plain literal would stop at the first
    // NUL: two paths of 8 bytes, each with its NUL, make 18. Without --null they are one line, and
    // the message shows each NUL as U+2400.
    QTest::newRow("NUL-ended paths without --null")
        << u"%F"_s << QStringList() << QByteArray("/m/a.mp3\0/m/b.mp3\0", 18)
        << saved + u"Entry 1, \"/m/a.mp3\u2400/m/b.mp3\u2400\", holds a NUL character, which a "
                   "play list cannot hold."_s;
    // Each blank a "%20": three times as long as the line it came from.
    const QByteArray blanks(MiB / 2, ' ');
    // The line read is about half a MiB, which is within the limit. Written by %u its 524,288
    // blanks take 1,572,864 bytes, which is over it, so the refusal can only come when the entry
    // is written.
    QTest::newRow("a line that its codes make too long")
        << u"%u"_s << QStringList() << "/m/a.mp3\n/m/" + blanks + "\n"
        << saved + u"Entry 2, \"/m/"_s + QString::fromLatin1(blanks) +
               u"\", would be a line longer than 1 MiB, which the play list's reader refuses."_s;
}

void CliTest::saveRefusesWhatItsLoadWouldNot()
{
    QFETCH(QString, body);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    addFormat(u"Listing"_s, u".lst"_s, u"#top"_s, body, QString());

    const Outcome outcome = cli(QStringList{u"save"_s, u"list.lst"_s} + options, input);
    // Status 1: the tool was called correctly and the format is known, but the content cannot be
    // saved.
    QCOMPARE(outcome.status, 1);
    // The messages about an overlong input line hold no %1, so arg() leaves their text alone.
    QCOMPARE(QString::fromUtf8(outcome.err),
             u"tallomir-cli: "_s + message.arg(workPath(u"list.lst"_s)) + u'\n');
    QCOMPARE(outcome.out, QByteArray());
    // The header could have been written before the bad entry was met, but no file may remain.
    QVERIFY(!QFile::exists(workPath(u"list.lst"_s)));
}

void CliTest::pathsKeepTheirBytes()
{
    // A file named by bytes that are not UTF-8 ("été.mp3" in ISO 8859-1), as find prints it.
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    // Its body %u writes addresses with percent codes, for the way there and back further down.
    addFormat(u"URIs"_s, u".uri"_s, QString(), u"%u"_s, QString());
    // The bytes of the folder as the system calls take them, to which the name's own bytes can be
    // added.
    const QByteArray work = QFile::encodeName(workPath());
    const QByteArray name = work + "/\xe9t\xe9.mp3";
    // Created by the system call, because a QString cannot carry a byte that is not valid UTF-8
    // into a file name. The file must exist: the tool treats such bytes otherwise when they name
    // no file, as the end of this test shows.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(descriptor >= 0);
    ::close(descriptor);

    // From standard input, from the arguments, and read back from a list of each kind.
    Outcome outcome = cli({u"save"_s, u"in.m3u"_s}, name + "\n");
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    // The empty last line is the format's empty footer.
    QCOMPARE(readFile(u"in.m3u"_s), "#EXTM3U\r\n" + name + "\r\n\r\n");
    // QProcess takes its arguments as QString, which cannot hold the byte either. So the shell
    // builds the argument: printf turns \351, octal for E9, into the byte. The "sh" after the
    // script is its $0, and the tool's path its $1.
    QProcess shell;
    shell.setProcessEnvironment(childEnvironment());
    shell.setWorkingDirectory(workPath());
    shell.start(u"/bin/sh"_s,
                {u"-c"_s, u"\"$1\" save args.m3u \"$(printf '%s/\\351t\\351.mp3' \"$PWD\")\""_s,
                 u"sh"_s, CliPath});
    QVERIFY(shell.waitForFinished(120000));
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.exitCode(), 0);
    // The same file named in two ways must give the same list, byte for byte.
    QCOMPARE(readFile(u"args.m3u"_s), readFile(u"in.m3u"_s));

    outcome = cli({u"convert"_s, u"in.m3u"_s, u"out.uri"_s});
    QCOMPARE(outcome.err, QByteArray());
    // The byte E9 becomes "%E9" and not the two codes of an é in UTF-8. The folder is encoded here
    // in the same manner, with its slashes kept.
    QCOMPARE(readFile(u"out.uri"_s), "file://" +
                                         QUrl::toPercentEncoding(QString::fromUtf8(work), "/") +
                                         "/%E9t%E9.mp3\r\n\r\n");
    // Back again: the codes must turn into the same single bytes as before.
    outcome = cli({u"convert"_s, u"out.uri"_s, u"back.m3u"_s});
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(readFile(u"back.m3u"_s), readFile(u"in.m3u"_s));

    // The JSON is UTF-8: what it cannot show is a replacement character.
    outcome = cli({u"load"_s, u"in.m3u"_s});
    QCOMPARE(outcome.status, 0);
    const QJsonArray entries =
        QJsonDocument::fromJson(outcome.out).object().value(u"entries"_s).toArray();
    QCOMPARE(entries.size(), 1);
    // One replacement character for each of the two bytes.
    QCOMPARE(entries.at(0)[u"name"_s].toString(), u"\ufffdt\ufffd.mp3"_s);

    // A list's 8-bit line that names no file of its bytes is read as Latin-1, as before.
    writeFile(u"old.m3u"_s, "#EXTM3U\r\n/m/caf\xe9.mp3\r\n");
    // No file /m/caf\xe9.mp3 exists, unlike the one created above. So the byte is read as the
    // Latin-1 letter é and written in UTF-8, as C3 A9.
    outcome = cli({u"convert"_s, u"old.m3u"_s, u"new.m3u"_s});
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(readFile(u"new.m3u"_s), QByteArray("#EXTM3U\r\n/m/caf\xc3\xa9.mp3\r\n\r\n"));
}

void CliTest::saveFormatErrorReport()
{
    // %e is not a code the writer knows. The %f before it is good, so the message must name the
    // right one.
    addFormat(u"Broken"_s, u".brk"_s, u"top"_s, u"%f %e"_s, QString());

    const Outcome outcome = cli({u"save"_s, u"list.brk"_s, u"/m/a.mp3"_s});
    // A broken template is found while saving, hence status 1 and not the 3 of a refused argument.
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err, QByteArray("tallomir-cli: Unrecognised code (%e)\n"));
    QCOMPARE(outcome.out, QByteArray());
}

void CliTest::pipelineFromFind()
{
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    // notes.txt is there to be left out by find, and "a b.mp3" has a blank that must not split the
    // path.
    for (const QString &file :
         {u"music/b.mp3"_s, u"music/a b.mp3"_s, u"music/sub/c.mp3"_s, u"music/notes.txt"_s})
        writeFile(file, "x");

    QProcess shell;
    shell.setProcessEnvironment(childEnvironment());
    shell.setWorkingDirectory(workPath());
    // find promises no order, and sort under LC_ALL=C orders by bytes, so the expected list is
    // fixed: "a b.mp3", "b.mp3", "sub/c.mp3". The load runs only if the save succeeded.
    shell.start(u"/bin/sh"_s,
                {u"-c"_s,
                 u"find music -name '*.mp3' | LC_ALL=C sort | \"$1\" save list.m3u && "
                 "\"$1\" load list.m3u"_s,
                 u"sh"_s, CliPath});
    QVERIFY(shell.waitForFinished(120000));
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.exitCode(), 0);
    // find's relative paths are saved from the current directory, so that the list names the
    // same files wherever it is.
    QCOMPARE(readFile(u"list.m3u"_s), crLfLines({u"#EXTM3U"_s, workPath() + u"/music/a b.mp3"_s,
                                                 workPath() + u"/music/b.mp3"_s,
                                                 workPath() + u"/music/sub/c.mp3"_s, QString()}));
    // save prints nothing when it writes a file, so the output is the JSON of load alone.
    const QJsonObject loaded = QJsonDocument::fromJson(shell.readAllStandardOutput()).object();
    const QJsonArray entries = loaded.value(u"entries"_s).toArray();
    QCOMPARE(entries.size(), 3);
    // A relative folder is read from the list's folder.
    QCOMPARE(entries.at(2).toObject().value(u"folder"_s).toString(), workPath() + u"/music/sub"_s);
    QCOMPARE(entries.at(2).toObject().value(u"name"_s).toString(), u"c.mp3"_s);
}

void CliTest::load_data()
{
    // The rows tell apart two folders: the one printed for the whole list, and the one given to
    // entries without a folder of their own.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("folder");      // "<work>" stands for the current directory
    QTest::addColumn<QStringList>("entries"); // name, folder, name, folder, ...

    const QByteArray m3u = "#EXTM3U\r\n/m/a.mp3\r\nb.mp3\r\n\r\n";
    QTest::newRow("defaults") << u"list.m3u"_s << m3u << QStringList{} << u"<work>"_s
                              << QStringList{u"a.mp3"_s, u"/m"_s, u"b.mp3"_s, u"<work>"_s};
    // The list's folder stays the current directory, while "b.mp3" is looked for beside the list,
    // in "sub".
    QTest::newRow("in a sub-folder")
        << u"sub/list.m3u"_s << m3u << QStringList{} << u"<work>"_s
        << QStringList{u"a.mp3"_s, u"/m"_s, u"b.mp3"_s, u"<work>/sub"_s};
    // --folder changes only the folder of the list, --default-folder only that of "b.mp3".
    QTest::newRow("--folder, --default-folder")
        << u"list.m3u"_s << m3u
        << QStringList{u"--folder"_s, u"/shown"_s, u"--default-folder"_s, u"/dd"_s} << u"/shown"_s
        << QStringList{u"a.mp3"_s, u"/m"_s, u"b.mp3"_s, u"/dd"_s};
    QTest::newRow("empty --folder")
        << u"list.m3u"_s << m3u << QStringList{u"--folder"_s, QString()} << QString()
        << QStringList{u"a.mp3"_s, u"/m"_s, u"b.mp3"_s, u"<work>"_s};
    // The header's %D reads the folder out of the file, which wins over --folder. The entry's
    // folder is not affected by it and stays that of the list file.
    QTest::newRow("header sets the folder")
        << u"list.dl"_s << QByteArray("#Folder=/from file\r\nx.mp3\r\n")
        << QStringList{u"--folder"_s, u"/shown"_s} << u"/from file"_s
        << QStringList{u"x.mp3"_s, u"<work>"_s};
    // Long enough for output far beyond one small write. The folder changes after every 3000
    // entries, so "/m0" to "/m3" occur.
    QByteArray longList = "#EXTM3U\r\n";
    QStringList longEntries;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray folder = "/m" + QByteArray::number(i / 3000);
        longList += folder + '/' + QByteArray::number(i) + ".mp3\r\n";
        longEntries << QString::number(i) + u".mp3"_s << QString::fromLatin1(folder);
    }
    QTest::newRow("long list") << u"list.m3u"_s << longList << QStringList{} << u"<work>"_s
                               << longEntries;
    // The second line is the empty footer and must not be read as an entry.
    QTest::newRow("no entries") << u"list.m3u"_s << QByteArray("#EXTM3U\r\n\r\n") << QStringList{}
                                << u"<work>"_s << QStringList{};
}

void CliTest::load()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(QString, folder);
    QFETCH(QStringList, entries);
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    addFormat(u"Folder list"_s, u".dl"_s, u"#Folder=%D"_s, u"%f"_s, QString());
    writeFile(file, content);
    folder.replace(u"<work>"_s, workPath());
    entries.replaceInStrings(u"<work>"_s, workPath());

    const Outcome outcome = cli(QStringList{u"load"_s, file} + options);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    // The whole object is on one line, ended by the only line feed.
    QCOMPARE(outcome.out.count('\n'), 1);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(outcome.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.size(), 3);
    QCOMPARE(object.value(u"complete"_s), QJsonValue(true));
    QCOMPARE(object.value(u"folder"_s), QJsonValue(folder));
    QStringList read;
    for (const QJsonValue &entry : object.value(u"entries"_s).toArray()) {
        // Just name and folder: these lists hold no titles, so no keys for them may appear.
        QCOMPARE(entry.toObject().size(), 2);
        // Flattened to name, folder, name, folder, so that one comparison covers number, order and
        // content.
        read << entry[u"name"_s].toString() << entry[u"folder"_s].toString();
    }
    QCOMPARE(read, entries);
}

void CliTest::loadStoppedPrintsEntriesRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("message"); // <work> stands for the work folder
    QTest::addColumn<QString>("readAs");

    // The line after the two entries fits neither the body nor the footer. What was read before it
    // is still printed.
    QTest::newRow("a line that does not fit")
        << QByteArray("[playlist]\r\nFile1=/m/a.mp3\r\nFile2=/m/b.mp3\r\nGarbage\r\n"
                      "NumberOfEntries=3\r\n")
        << Mismatch << QString();
    QTest::newRow("cut before the footer")
        << QByteArray("[playlist]\r\nFile1=/m/a.mp3\r\nFile2=/m/b.mp3\r\n")
        << QByteArray("The play list \"<work>/list.pls\" ends before its footer: it may have "
                      "been cut short.")
        << QString();
    // All lines are well formed here, but the count says 3 and two files follow. Only the PLS
    // reader compares them, so the row sets ReadAs.
    QTest::newRow("the PLS reader: fewer entries than the list says")
        << QByteArray("[playlist]\r\nNumberOfEntries=3\r\nFile1=/m/a.mp3\r\nFile2=/m/b.mp3\r\n")
        << QByteArray("The play list \"<work>/list.pls\" is not complete: it may have been cut "
                      "short.")
        << u"PLS"_s;
}

void CliTest::loadStoppedPrintsEntriesRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, message);
    QFETCH(QString, readAs);
    message.replace("<work>", workPath().toUtf8());
    // The templates alone read the list unless the row names a reader. The key for that is written
    // directly, as addFormat() has no argument for it.
    addFormat(u"PLS"_s, u".pls"_s, u"[playlist]"_s, u"File%n=%F"_s, u"NumberOfEntries=%N"_s);
    if (!readAs.isEmpty()) {
        RecordingReporter reporter;
        SettingsStore store(reporter, m_config->storePath());
        store.WriteSetting(u"PLS"_s, u"ReadAs"_s, readAs);
    }
    writeFile(u"list.pls"_s, file);

    const Outcome outcome = cli({u"load"_s, u"list.pls"_s, u"--folder"_s, u"/f"_s});
    // The status and the message report the failure, yet standard output still holds a valid
    // object, marked by "complete" being false.
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err, "tallomir-cli: " + message + '\n');
    const QJsonObject object = QJsonDocument::fromJson(outcome.out).object();
    QCOMPARE(object.value(u"complete"_s), QJsonValue(false));
    // The folder given on the command line is printed even though the load stopped.
    QCOMPARE(object.value(u"folder"_s), QJsonValue(u"/f"_s));
    const QJsonArray entries = object.value(u"entries"_s).toArray();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(1).toObject().value(u"name"_s).toString(), u"b.mp3"_s);
}

void CliTest::loadJsonHoldsAnyText()
{
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    // The bytes of a name as they stand in the list, and the text that the JSON must give for
    // them.
    const QList<QPair<QByteArray, QString>> names{
        {"tab\there", u"tab\there"_s},
        {"ctl\x01\x1f\x7f", u"ctl\u0001\u001f\u007f"_s},
        {"\"quote\" \\back\\slash\\", u"\"quote\" \\back\\slash\\"_s},
        {"caf\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x8e\xb5", u"café \u2028 🎵"_s},
        {"old caf\xe9", u"old café"_s}, // not UTF-8: read as Latin-1
        {"<script>&amp;", u"<script>&amp;"_s},
    };
    // Folders that change from line to line, and that need escaping too.
    const QList<QPair<QByteArray, QString>> folders{
        {"/m", u"/m"_s}, {"/t\tab \"q\" \\", u"/t\tab \"q\" \\"_s}, {"/m", u"/m"_s}};
    // Six names and three folders in turn: entries 2 and 3 share "/m", the others change folder,
    // and the fifth has the folder with a tab, quotes and a backslash again.
    QByteArray content = "#EXTM3U\r\n";
    for (qsizetype i = 0; i < names.size(); ++i)
        content += folders.at(i % 3).first + '/' + names.at(i).first + "\r\n";
    writeFile(u"list.m3u"_s, content);

    const Outcome outcome = cli({u"load"_s, u"list.m3u"_s});
    QCOMPARE(outcome.status, 0);
    QStringDecoder utf8(QStringDecoder::Utf8);
    utf8.decode(outcome.out);
    QVERIFY(!utf8.hasError());
    QCOMPARE(outcome.out.count('\n'), 1);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(outcome.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray entries = object.value(u"entries"_s).toArray();
    QCOMPARE(entries.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Names and folders are compared after parsing, so both must have been escaped correctly.
        QCOMPARE(entries.at(i)[u"name"_s].toString(), names.at(i).second);
        QCOMPARE(entries.at(i)[u"folder"_s].toString(), folders.at(i % 3).second);
    }
}

void CliTest::convert_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("expected");

    // "b.mp3" had no folder in the input and is written with one, so that the new list names the
    // same file from anywhere.
    QTest::newRow("m3u to pls") << u"list.m3u"_s
                                << QByteArray("#EXTM3U\r\n/m/a.mp3\r\nb.mp3\r\n\r\n")
                                << u"out.pls"_s << QStringList{}
                                << crLfLines({u"[playlist]"_s, u"File1=/m/a.mp3"_s,
                                              u"File2=<work>/b.mp3"_s, u"NumberOfEntries=2"_s});
    // The folder read from the header takes the place of the one given by --folder, and it is what
    // the output's header gets.
    QTest::newRow("the folder the load left")
        << u"list.dl"_s << QByteArray("#Folder=/from file\r\nx.mp3\r\n") << u"sub/out.dl"_s
        << QStringList{u"--folder"_s, u"/ignored"_s}
        << crLfLines({u"#Folder=/from file"_s, u"x.mp3"_s, QString()});
    // An M3U has no line for a folder, so the option stands. The body %f writes the name alone,
    // and "/m" is not in the output.
    QTest::newRow("--folder when the file sets none")
        << u"list.m3u"_s << QByteArray("#EXTM3U\r\n/m/a.mp3\r\n") << u"out.dl"_s
        << QStringList{u"--folder"_s, u"/given"_s}
        << crLfLines({u"#Folder=/given"_s, u"a.mp3"_s, QString()});
    // The input must be read to its end before the output is opened for writing, or the list would
    // be emptied before it was read.
    QTest::newRow("onto itself") << u"list.m3u"_s << QByteArray("#EXTM3U\r\n/m/a.mp3\r\n")
                                 << u"list.m3u"_s << QStringList{}
                                 << crLfLines({u"#EXTM3U"_s, u"/m/a.mp3"_s, QString()});
}

void CliTest::convert()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(QString, output);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, expected);
    expected.replace("<work>", workPath().toUtf8());
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    addFormat(u"PLS"_s, u".pls"_s, u"[playlist]"_s, u"File%n=%F"_s, u"NumberOfEntries=%N"_s);
    addFormat(u"Folder list"_s, u".dl"_s, u"#Folder=%D"_s, u"%f"_s, QString());
    writeFile(input, content);
    // For the row that writes to "sub/out.dl": convert does not create folders.
    QVERIFY(QDir(workPath()).mkpath(u"sub"_s));

    const Outcome outcome = cli(QStringList{u"convert"_s, input, output} + options);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray());
    // The output is checked as bytes, which covers the line ends and the footer too.
    QCOMPARE(readFile(output), expected);
}

void CliTest::tags_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // a file, or "" for standard output
    QTest::addColumn<QByteArray>("expected");
    // Titles come from the list itself: "gone.mp3" has a line with them, "one.mp3" has none. load
    // does not read the files, so the tags of "one.mp3" do not appear although it exists.
    QTest::newRow("load prints what the list holds")
        << QStringList{u"load"_s, u"in.m3u8"_s} << QString()
        << QByteArray("{\"complete\":true,\"entries\":[{\"folder\":\"<work>\",\"name\":"
                      "\"gone.mp3\",\"title\":\"Listed title\",\"artist\":\"Listed \\\"Band\\\"\","
                      "\"album\":\"\",\"seconds\":253},{\"folder\":\"<work>\",\"name\":"
                      "\"one.mp3\"}],\"folder\":\"<work>\"}\n");
    // Title, artist and length come from the files, in two different kinds of tagged file.
    QTest::newRow("save reads the tags")
        << QStringList{u"save"_s, u"out.m3u8"_s, u"one.mp3"_s, u"two.flac"_s} << u"out.m3u8"_s
        << QByteArray("#EXTM3U\r\n#EXTINF:3,Band - First\r\n<work>/one.mp3\r\n"
                      "#EXTINF:3,Other - Second\r\n<work>/two.flac\r\n\r\n");
    // Without tags the title is the file's name without its extension, and the length is -1 for
    // unknown.
    QTest::newRow("save --no-tags")
        << QStringList{u"save"_s, u"out.m3u8"_s, u"--no-tags"_s, u"one.mp3"_s} << u"out.m3u8"_s
        << QByteArray("#EXTM3U\r\n#EXTINF:-1,one\r\n<work>/one.mp3\r\n\r\n");
    // The list's own titles win; the files it names are read for the rest.
    QTest::newRow("convert")
        << QStringList{u"convert"_s, u"in.m3u8"_s, u"out.pls"_s} << u"out.pls"_s
        << QByteArray("[playlist]\r\nFile1=<work>/gone.mp3\r\nTitle1=Listed title\r\n"
                      "Length1=253\r\nFile2=<work>/one.mp3\r\nTitle2=First\r\nLength2=3\r\n"
                      "NumberOfEntries=2\r\nVersion=2\r\n");
    // The option stops the reading of files only: what the list says of "gone.mp3" is still
    // written, while "one.mp3" falls back to its name and -1.
    QTest::newRow("convert --no-tags")
        << QStringList{u"convert"_s, u"in.m3u8"_s, u"out.pls"_s, u"--no-tags"_s} << u"out.pls"_s
        << QByteArray("[playlist]\r\nFile1=<work>/gone.mp3\r\nTitle1=Listed title\r\n"
                      "Length1=253\r\nFile2=<work>/one.mp3\r\nTitle2=one\r\nLength2=-1\r\n"
                      "NumberOfEntries=2\r\nVersion=2\r\n");
}

void CliTest::tags()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QByteArray, expected);
    expected.replace("<work>", workPath().toUtf8());
    {
        // The two ready-made formats are used because their bodies write titles and lengths. Each
        // is stored at the next free position.
        RecordingReporter reporter;
        SettingsStore store(reporter, m_config->storePath());
        FormatCatalogue catalogue(store, reporter);
        for (const QString &name : {u"Extended M3U"_s, u"PLS with titles"_s})
            catalogue.StoreFormat(name, ReadyMadeFormat::named(name)->format,
                                  int(catalogue.ListFormatNames().size()));
    }
    // Only these two files are created. "gone.mp3" is named by the list alone, so its title cannot
    // come from anywhere else.
    QVERIFY(TaggedFiles::write(workPath(u"one.mp3"_s), TaggedFiles::Kind::Mp3,
                               {u"First"_s, u"Band"_s, {}, -1}));
    QVERIFY(TaggedFiles::write(workPath(u"two.flac"_s), TaggedFiles::Kind::Flac,
                               {u"Second"_s, u"Other"_s, {}, -1}));
    // The line with the details belongs to the path right after it, so "one.mp3" has none. Artist
    // and title are divided at the " - ".
    QByteArray list = "#EXTM3U\r\n#EXTINF:253,Listed \"Band\" - Listed title\r\n"
                      "<work>/gone.mp3\r\n<work>/one.mp3\r\n";
    // replace() changes the array in place and returns it, which is why list is not const.
    writeFile(u"in.m3u8"_s, list.replace("<work>", workPath().toUtf8()));

    const Outcome outcome = cli(arguments);
    // Standard error is no terminal here: no progress.
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(output.isEmpty() ? outcome.out : readFile(output), expected);
}

void CliTest::convertWritesNothingUnlessLoadFinishes_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("offer"); // a second line, naming a ready-made format

    // Its first line is "#EXTM3U?", which is not the header of the format.
    QTest::newRow("the load stops")
        << u"bad.m3u"_s << u"out.pls"_s << 1 << Mismatch << QByteArray();
    QTest::newRow("the input ends before its footer")
        << u"cut.pls"_s << u"out.m3u"_s << 1 << QByteArray("ends before its footer")
        << QByteArray();
    // Opening a pipe that nobody writes to would wait for ever, so the tool has to see what it is
    // before it reads.
    QTest::newRow("input is a named pipe")
        << u"pipe.m3u"_s << u"out.pls"_s << 4 << QByteArray("It is a named pipe, not a file.")
        << QByteArray();
    // The extension decides, so the status is 2 even though the content is known. The offer is a
    // command line that would store the fitting format.
    QTest::newRow("unknown input extension, an M3U inside")
        << u"list.xyz"_s << u"out.pls"_s << 2 << LoadPrompt
        << QByteArray("tallomir-cli: a ready-made format fits: tallomir-cli store-format 'M3U' "
                      "--preset 'M3U'\n");
    QTest::newRow("unknown input extension, nothing known inside")
        << u"plain.xyz"_s << u"out.pls"_s << 2 << LoadPrompt << QByteArray();
    QTest::newRow("missing input")
        << u"gone.m3u"_s << u"out.pls"_s << 4 << QByteArray("<work>/gone.m3u") << QByteArray();
    // The input is good, so this failure is about the output alone, and its text is the prompt for
    // saving.
    QTest::newRow("unknown output extension")
        << u"good.m3u"_s << u"out.xyz"_s << 2 << SavePrompt << QByteArray();
}

void CliTest::convertWritesNothingUnlessLoadFinishes()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, offer);
    message.replace("<work>", workPath().toUtf8());
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    addFormat(u"PLS"_s, u".pls"_s, u"[playlist]"_s, u"File%n=%F"_s, u"NumberOfEntries=%N"_s);
    // All inputs are created for every row, and each row names the one it needs. "gone.m3u" is the
    // one that is never made.
    writeFile(u"bad.m3u"_s, "#EXTM3U?\r\n/m/a.mp3\r\n");
    writeFile(u"good.m3u"_s, "#EXTM3U\r\n/m/a.mp3\r\n");
    writeFile(u"list.xyz"_s, "#EXTM3U\r\n/m/a.mp3\r\n");
    writeFile(u"plain.xyz"_s, "/m/a.mp3\r\n");
    writeFile(u"cut.pls"_s, "[playlist]\r\nFile1=/m/a.mp3\r\n");
    // A system call, so it takes the path as encoded bytes and not as a QString.
    QCOMPARE(::mkfifo(QFile::encodeName(workPath(u"pipe.m3u"_s)).constData(), 0600), 0);

    const Outcome outcome = cli({u"convert"_s, input, output});
    QCOMPARE(outcome.status, status);
    QVERIFY2(outcome.err.contains(message), outcome.err.constData());
    // The message is one line; the offer, where there is one, comes after it.
    QCOMPARE(outcome.err.count('\n'), offer.isEmpty() ? 1 : 2);
    // Every text ends with the empty one, so this holds for the rows without an offer.
    QVERIFY(outcome.err.endsWith(offer));
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY(!QFile::exists(workPath(output)));
}

// "-" stands for standard input or output and has no extension, so these rows name their formats.
// Others use the same options to overrule an extension.
void CliTest::standardStreamsAndFormatOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");   // a JSON object compares as JSON
    QTest::addColumn<QString>("file");     // a play list the command writes, or none
    QTest::addColumn<QByteArray>("saved"); // what it holds

    // M3U (.m3u) and PLS (.pls) are stored; list.m3u and pls.txt hold two entries each.
    const QByteArray m3u = crLfLines({u"#EXTM3U"_s, u"/m/a.mp3"_s, u"<work>/b.mp3"_s, QString()});
    const QByteArray pls = crLfLines(
        {u"[playlist]"_s, u"File1=/m/a.mp3"_s, u"File2=<work>/b.mp3"_s, u"NumberOfEntries=2"_s});
    const QByteArray json = R"({"complete":true,"folder":"<work>","entries":
        [{"name":"a.mp3","folder":"/m"},{"name":"b.mp3","folder":"<work>"}]})";
    const QByteArray paths = "/m/a.mp3\nb.mp3\n";

    // The name is given in small letters and still finds M3U.
    QTest::newRow("save - writes standard output")
        << QStringList{u"save"_s, u"-"_s, u"--format"_s, u"m3u"_s} << paths << 0 << m3u << QString()
        << QByteArray();
    // The file is called .m3u and holds a PLS list: with --format the extension is not looked at.
    QTest::newRow("save --format overrides the extension")
        << QStringList{u"save"_s, u"out.m3u"_s, u"--format"_s, u"PLS"_s} << paths << 0
        << QByteArray() << u"out.m3u"_s << pls;
    QTest::newRow("save --format without a known extension")
        << QStringList{u"save"_s, u"out"_s, u"--format"_s, u"PLS"_s} << paths << 0 << QByteArray()
        << u"out"_s << pls;
    // Only the bare "-" means the stream. With a folder in front it is a path, and a file called
    // "-" is written.
    QTest::newRow("save ./- is a file") << QStringList{u"save"_s, u"./-"_s, u"--format"_s, u"M3U"_s}
                                        << paths << 0 << QByteArray() << u"-"_s << m3u;
    // The 16 bytes are 8 for the first path, two NULs, 5 for the second, and the NUL that ends the
    // literal itself. The empty path between the two NULs must not be counted as an entry.
    QTest::newRow("save --null: NUL-ended paths, empty ones skipped")
        << QStringList{u"save"_s, u"--null"_s, u"-"_s, u"--format"_s, u"PLS"_s}
        << QByteArray("/m/a.mp3\0\0b.mp3", 16) << 0 << pls << QString() << QByteArray();
    // The name reaches the writer whole, which refuses it: written, it would split its line.
    QTest::newRow("save --null: a line break is part of the name")
        << QStringList{u"save"_s, u"--null"_s, u"out.m3u"_s} << QByteArray("/m/two\nlines.mp3\0")
        << 1 << QByteArray() << u"out.m3u"_s << QByteArray("<missing>");
    // There is no list file whose folder could serve, so "b.mp3" gets the current directory.
    QTest::newRow("load - reads standard input; DIR2 is the current directory")
        << QStringList{u"load"_s, u"-"_s, u"--format"_s, u"M3U"_s}
        << QByteArray("#EXTM3U\r\n/m/a.mp3\r\nb.mp3\r\n") << 0 << json << QString() << QByteArray();
    QTest::newRow("load --format overrides the extension")
        << QStringList{u"load"_s, u"pls.txt"_s, u"--format"_s, u"pls"_s} << QByteArray() << 0
        << json << QString() << QByteArray();
    QTest::newRow("convert - -") << QStringList{u"convert"_s, u"-"_s,    u"-"_s,  u"--from"_s,
                                                u"M3U"_s,     u"--to"_s, u"PLS"_s}
                                 << QByteArray("#EXTM3U\r\n/m/a.mp3\r\nb.mp3\r\n") << 0 << pls
                                 << QString() << QByteArray();
    QTest::newRow("convert a file to -")
        << QStringList{u"convert"_s, u"list.m3u"_s, u"-"_s, u"--to"_s, u"PLS"_s} << QByteArray()
        << 0 << pls << QString() << QByteArray();
    // Both extensions mislead here, and each side follows its own option.
    QTest::newRow("convert --from and --to override the extensions")
        << QStringList{u"convert"_s, u"pls.txt"_s, u"out.pls"_s, u"--from"_s,
                       u"PLS"_s,     u"--to"_s,    u"M3U"_s}
        << QByteArray() << 0 << QByteArray() << u"out.pls"_s << m3u;
    // The first entry is good, but it must not reach standard output before the load has finished.
    QTest::newRow("convert: standard input that does not fit writes nothing")
        << QStringList{u"convert"_s, u"-"_s, u"-"_s, u"--from"_s, u"PLS"_s, u"--to"_s, u"M3U"_s}
        << QByteArray("[playlist]\r\nFile1=/m/a.mp3\r\nGarbage\r\n") << 1 << QByteArray()
        << QString() << QByteArray();
}

void CliTest::standardStreamsAndFormatOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QString, file);
    QFETCH(QByteArray, saved);
    out.replace("<work>", workPath().toUtf8());
    saved.replace("<work>", workPath().toUtf8());
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    addFormat(u"PLS"_s, u".pls"_s, u"[playlist]"_s, u"File%n=%F"_s, u"NumberOfEntries=%N"_s);
    writeFile(u"list.m3u"_s, "#EXTM3U\r\n/m/a.mp3\r\nb.mp3\r\n");
    writeFile(u"pls.txt"_s, "[playlist]\r\nFile1=/m/a.mp3\r\nFile2=b.mp3\r\nNumberOfEntries=2\r\n");

    const Outcome outcome = cli(arguments, input);
    QCOMPARE(outcome.status, status);
    // The rows that fail only fix the status; their messages are checked in other tests.
    if (status == 0)
        QCOMPARE(outcome.err, QByteArray());
    // The expected object is written by hand, with line breaks and its keys in another order, so
    // it is compared after parsing.
    if (out.startsWith('{'))
        QCOMPARE(QJsonDocument::fromJson(outcome.out), QJsonDocument::fromJson(out));
    else
        QCOMPARE(outcome.out, out);
    // Rows that write to standard output or fail without naming a file have none to look at.
    if (!file.isEmpty())
        QCOMPARE(readFile(file), saved);
}

// Each row must end with status 4 and name the file at fault, which for convert may be the output
// and not the input.
void CliTest::fileCannotBeReadOrWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path"); // relative to the work folder, as the message names it

    QTest::newRow("save into a missing folder")
        << QStringList{u"save"_s, u"no/such/list.m3u"_s, u"/m/a.mp3"_s} << u"no/such/list.m3u"_s;
    QTest::newRow("save onto a folder")
        << QStringList{u"save"_s, u"folder.m3u"_s, u"/m/a.mp3"_s} << u"folder.m3u"_s;
    QTest::newRow("load a missing file") << QStringList{u"load"_s, u"gone.m3u"_s} << u"gone.m3u"_s;
    QTest::newRow("load a folder") << QStringList{u"load"_s, u"folder.m3u"_s} << u"folder.m3u"_s;
    // Opening a pipe for writing would wait for a reader, so it must be refused before that. As
    // cli() has a time limit, a tool that waits gives -1 here and not 4.
    QTest::newRow("save onto a named pipe")
        << QStringList{u"save"_s, u"pipe.m3u"_s, u"/m/a.mp3"_s} << u"pipe.m3u"_s;
    QTest::newRow("convert onto a named pipe")
        << QStringList{u"convert"_s, u"good.m3u"_s, u"pipe.m3u"_s} << u"pipe.m3u"_s;
    QTest::newRow("load a named pipe") << QStringList{u"load"_s, u"pipe.m3u"_s} << u"pipe.m3u"_s;
    // The name ends in .m3u, but the link leads to a device whose bytes never end, so the target
    // has to be looked at and not the name.
    QTest::newRow("load a link to a device")
        << QStringList{u"load"_s, u"zero.m3u"_s} << u"zero.m3u"_s;
    QTest::newRow("load a file that fails midway")
        << QStringList{u"load"_s, u"mem.m3u"_s} << u"mem.m3u"_s;
    QTest::newRow("convert into a missing folder")
        << QStringList{u"convert"_s, u"good.m3u"_s, u"no/out.m3u"_s} << u"no/out.m3u"_s;
}

void CliTest::fileCannotBeReadOrWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    // A good input, so that the convert rows can fail only at their output.
    writeFile(u"good.m3u"_s, "#EXTM3U\r\n/m/a.mp3\r\n");
    // A folder with the extension of a play list: the name alone does not show that it cannot be
    // read or written.
    QVERIFY(QDir(workPath()).mkpath(u"folder.m3u"_s));
    QCOMPARE(::mkfifo(QFile::encodeName(workPath(u"pipe.m3u"_s)).constData(), 0600), 0);
    QVERIFY(QFile::link(u"/dev/zero"_s, workPath(u"zero.m3u"_s)));
    // Reading the tool's own memory at address 0 fails after the open.
    QVERIFY(QFile::link(u"/proc/self/mem"_s, workPath(u"mem.m3u"_s)));

    const Outcome outcome = cli(arguments);
    QCOMPARE(outcome.status, 4);
    // Nothing is printed when the file cannot be read, not even an object with no entries. This
    // differs from a load that stops at a bad line.
    QCOMPARE(outcome.out, QByteArray());
    // The arguments are relative, the message names the full path.
    QVERIFY2(outcome.err.contains(workPath(path).toUtf8()), outcome.err.constData());
    QCOMPARE(outcome.err.count('\n'), 1);
}

void CliTest::settingsStoreCannotBeWritten()
{
    // The store's folder is taken by a file: nothing can be stored.
    QFile blocker(m_config->home() + u"/Tallomir"_s);
    // This is done before any store is opened in the test, while the name is still free. An empty
    // file is enough to keep a folder of that name from being made.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const Outcome outcome = cli({u"store-format"_s, u"Alpha"_s, u"--extension"_s, u".abc"_s});
    // The same status as for a play list that cannot be written. Standard output stays empty, so
    // the extension is not printed as if it had been stored.
    QCOMPARE(outcome.status, 4);
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY2(outcome.err.contains(m_config->home().toUtf8() + "/Tallomir"),
             outcome.err.constData());
}

// Help, a plain list, JSON and play lists: each kind of output must notice that it was not
// written.
void CliTest::standardOutputCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--help") << QStringList{u"--help"_s};
    QTest::newRow("formats") << QStringList{u"formats"_s};
    QTest::newRow("load") << QStringList{u"load"_s, u"list.m3u"_s};
    QTest::newRow("save -") << QStringList{u"save"_s, u"-"_s, u"--format"_s, u"M3U"_s,
                                           u"/m/a.mp3"_s};
    QTest::newRow("convert to -") << QStringList{u"convert"_s, u"list.m3u"_s, u"-"_s, u"--to"_s,
                                                 u"M3U"_s};
}

void CliTest::standardOutputCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    // Every write to this Linux device fails as if the disk were full. Other systems may not have
    // it, and the test is skipped there.
    if (!QFileInfo::exists(u"/dev/full"_s))
        QSKIP("no /dev/full");
    // Also gives the formats row something to print; with an empty store it would write nothing
    // and so could not fail.
    addFormat(u"M3U"_s, u".m3u"_s, u"#EXTM3U"_s, u"%F"_s, QString());
    writeFile(u"list.m3u"_s, "#EXTM3U\r\n/m/a.mp3\r\n");

    // Set up by hand and not with cli(), because standard output has to go to the device. Standard
    // input stays open, but none of the rows reads it: save gets its path as an argument.
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setWorkingDirectory(workPath());
    process.setStandardOutputFile(u"/dev/full"_s);
    process.start(CliPath, arguments);
    QVERIFY(process.waitForFinished(60000));
    // A failed write only counts if the tool checks it before it ends; a status of 0 would tell a
    // script that its output is complete.
    QCOMPARE(process.exitCode(), 4);
    QVERIFY(process.readAllStandardError().contains("standard output"));
}

// Runs the tests with a QCoreApplication, so the test program needs no display either.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
