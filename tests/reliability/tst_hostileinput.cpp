// Hostile text where the tool takes names and paths: a path is only ever that file, a name only
// ever that name, and the JSON printed is valid for any text.

#include "clirunner.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Bad JSON only gives a warning here; fromJson then returns a null document, whose lookups come
// out empty, so it is the caller's comparison that fails the test. The bytes are printed as hex
// because they may hold control characters or broken UTF-8.
QJsonDocument parseJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("invalid JSON (%s at %d): %s", qPrintable(error.errorString()), error.offset,
                 json.toHex(' ').constData());
    return document;
}

// A failing QCOMPARE returns from this helper only: the test is marked as failed, but the calling
// test function goes on. Each caller makes its TempConfig first.
void storeM3u(const CliRunner &cli)
{
    QCOMPARE(
        cli.run({QStringLiteral("store-format"), QStringLiteral("M3U"),
                 QStringLiteral("--extension"), QStringLiteral(".m3u"), QStringLiteral("--header"),
                 QStringLiteral("#EXTM3U"), QStringLiteral("--body"), QStringLiteral("%F")})
            .exitCode,
        0);
}

} // namespace

class HostileInput : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row it added.
    void shellTextInPathsIsOnlyAFileName_data();
    void shellTextInPathsIsOnlyAFileName();
    void sqlTextInNamesIsStoredAsGiven_data();
    void sqlTextInNamesIsStoredAsGiven();
    void sqlTextInStoreCallsIsBound();
    void jsonIsValidForAnyEntryText_data();
    void jsonIsValidForAnyEntryText();
};

// Each name would mean something else to a shell; the touch commands would leave a file called
// canary behind. The rows must end in a four-character extension, because the test chops four
// characters, and must hold no slash, which would make part of the name a folder.
void HostileInput::shellTextInPathsIsOnlyAFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("blanks") << QStringLiteral("my  party list.m3u");
    QTest::newRow("quotes") << QStringLiteral("it's a \"list\".m3u");
    QTest::newRow("semicolons") << QStringLiteral("a;touch canary;b.m3u");
    QTest::newRow("command substitution") << QStringLiteral("$(touch canary).m3u");
    QTest::newRow("backquotes") << QStringLiteral("`touch canary`.m3u");
    QTest::newRow("leading dash") << QStringLiteral("-rf --help.m3u");
    QTest::newRow("glob and pipe") << QStringLiteral("* | touch canary &.m3u");
}

// Saving to, loading from and converting between such paths reads and writes exactly those
// files, and no command ever runs.
void HostileInput::shellTextInPathsIsOnlyAFileName()
{
    QFETCH(QString, fileName);
    TempConfig config;
    QTemporaryDir work;
    const CliRunner cli;
    storeM3u(cli);
    const QString path = work.filePath(fileName);
    // The entry carries the same odd text: "a;touch canary;b.m3u" gives "/music/a;touch
    // canary;b.mp3". No such file is made, so saving has to work for entries that do not exist.
    const QString entry = QStringLiteral("/music/") + fileName.chopped(4) + QStringLiteral(".mp3");

    const CliResult saved = cli.run({QStringLiteral("save"), path, entry}, {}, work.path());
    QCOMPARE(saved.exitCode, 0);
    // The bytes are compared whole, line ends included. The file ends with an empty line although
    // the format was stored without a footer.
    QCOMPARE(readAll(path), "#EXTM3U\r\n" + entry.toUtf8() + "\r\n\r\n");

    const CliResult loaded = cli.run({QStringLiteral("load"), path}, {}, work.path());
    QCOMPARE(loaded.exitCode, 0);
    const QJsonArray entries = parseJson(loaded.out)[QLatin1String("entries")].toArray();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0][QLatin1String("name")].toString(),
             fileName.chopped(4) + QStringLiteral(".mp3"));

    const QString copy = work.filePath(QStringLiteral("copy of ") + fileName);
    QCOMPARE(cli.run({QStringLiteral("convert"), path, copy}, {}, work.path()).exitCode, 0);
    // Both names end in .m3u, so both sides use the same format and the copy has to match byte for
    // byte.
    QCOMPARE(readAll(copy), readAll(path));

    // Any further file in the folder, hidden ones included, fails the comparison. The names are
    // sorted because the row's name can fall on either side of the copy's: "a;touch..." comes
    // before "copy of ...", "my  party list.m3u" after it.
    QStringList expectedFiles{fileName, QStringLiteral("copy of ") + fileName};
    expectedFiles.sort();
    QCOMPARE(QDir(work.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expectedFiles);
}

// Pasted into a statement, the first two names would close a quoted string and start a new
// command, and the wildcards would match other text if compared with LIKE.
void HostileInput::sqlTextInNamesIsStoredAsGiven_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("closing quote") << QStringLiteral("x'); DROP TABLE settings; --");
    QTest::newRow("double quote") << QStringLiteral("Robert\"; DELETE FROM settings; --");
    QTest::newRow("like wildcards") << QStringLiteral("100% _mix_");
    QTest::newRow("bracketed section") << QStringLiteral("[Index]");
    // The C++ escapes leave five characters: a, backslash, 0, b, backslash. There is no real NUL
    // in it, and the last backslash must not swallow whatever follows the name.
    QTest::newRow("backslash and nul-like") << QStringLiteral("a\\0b\\");
    QTest::newRow("not ascii") << QString::fromUtf8("Lieder für Ömer ♫");
}

// A format name that reads as SQL is one format of that very name; the others stay.
void HostileInput::sqlTextInNamesIsStoredAsGiven()
{
    QFETCH(QString, name);
    TempConfig config;
    const CliRunner cli;
    storeM3u(cli);
    // The value is hostile as well as the name. If it ran as SQL it would empty the settings
    // table, which the later check of M3U's header would show.
    const QString header = QStringLiteral("'; DELETE FROM settings WHERE '1'='1");
    const CliResult stored =
        cli.run({QStringLiteral("store-format"), name, QStringLiteral("--extension"),
                 QStringLiteral(".x"), QStringLiteral("--header"), header});
    QCOMPARE(stored.exitCode, 0);

    // M3U is expected first even for "100% _mix_", which would sort before it, so the listing has
    // to keep the order in which the formats were stored.
    QCOMPARE(cli.run({QStringLiteral("formats")}).outText(),
             QStringLiteral("M3U\n") + name + QStringLiteral("\n"));
    const QJsonDocument format = parseJson(cli.run({QStringLiteral("format"), name}).out);
    QCOMPARE(format[QLatin1String("name")].toString(), name);
    QCOMPARE(format[QLatin1String("header")].toString(), header);
    QCOMPARE(
        parseJson(
            cli.run({QStringLiteral("format"), QStringLiteral("M3U")}).out)[QLatin1String("header")]
            .toString(),
        QStringLiteral("#EXTM3U"));

    QCOMPARE(cli.run({QStringLiteral("delete-format"), name}).exitCode, 0);
    QCOMPARE(cli.run({QStringLiteral("formats")}).outText(), QStringLiteral("M3U\n"));
}

// Sections, keys and values that read as SQL or as patterns touch only themselves.
void HostileInput::sqlTextInStoreCallsIsBound()
{
    TempConfig config;
    // The reporter collects what the store reports, and the test ends by checking that nothing
    // was. It is declared before the store, so it is destroyed after it.
    RecordingReporter reporter;
    SettingsStore store(reporter);
    const QString section = QStringLiteral("x'); DROP TABLE settings; --");
    // Pasted between quotes, this key would turn a WHERE clause into one that is true for every
    // row.
    const QString key = QStringLiteral("k' OR '1'='1");
    store.WriteSetting(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("kept"));
    store.WriteSetting(QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("pattern"));
    store.WriteSetting(section, key, QStringLiteral("v'); --"));

    QCOMPARE(store.ReadSetting(section, key), QStringLiteral("v'); --"));
    // "k" is the stored key up to its quote; finding a value here would mean that the key had been
    // cut off there.
    QCOMPARE(store.ReadSetting(section, QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
    // The key "_" exists in section "%" only, so a read in "Other" has to fall back to the
    // default.
    QCOMPARE(
        store.ReadSetting(QStringLiteral("Other"), QStringLiteral("_"), QStringLiteral("none")),
        QStringLiteral("none"));
    // As a LIKE pattern "%" fits every section, so only an exact comparison leaves "Other" in
    // place for the read below.
    store.RemoveSection(QStringLiteral("%"));
    store.RemoveSetting(section, key);
    QCOMPARE(store.ReadSetting(QStringLiteral("Other"), QStringLiteral("Key")),
             QStringLiteral("kept"));
    QCOMPARE(reporter.messages.size(), 0);
}

void HostileInput::jsonIsValidForAnyEntryText_data()
{
    QTest::addColumn<QByteArray>("line");  // the list's body line: a full file name
    QTest::addColumn<QString>("fileName"); // the entry it gives

    QByteArray controls;
    QString controlsText;
    // Carriage return and line feed are left out because they would end the list's line, which
    // leaves 29 of these 31 characters. NUL has a row of its own.
    for (char c = 1; c < 32; ++c) {
        if (c == '\r' || c == '\n')
            continue;
        controls += c;
        controlsText += QLatin1Char(c);
    }
    QTest::newRow("control characters") << QByteArray("/m/") + controls + QByteArray(".mp3")
                                        << controlsText + QStringLiteral(".mp3");
    QTest::newRow("quotes and backslashes")
        << QByteArray("/m/\"a\\\" \\\\u0041 '.mp3") << QStringLiteral("\"a\\\" \\\\u0041 '.mp3");
    // The lengths are given because a NUL would otherwise end the literal: 13 bytes for the line,
    // and 10 for the name without "/m/".
    QTest::newRow("delete and nul")
        << QByteArray("/m/a\x7f b\0c.mp3", 13) << QString::fromLatin1("a\x7f b\0c.mp3", 10);
    // These bytes are U+2028 and U+2029. They must not count as line ends: the test still expects
    // a single entry.
    QTest::newRow("line and paragraph separators")
        << QByteArray("/m/a\xe2\x80\xa8 b\xe2\x80\xa9<script>&amp;.mp3")
        << QString::fromUtf8("a\xe2\x80\xa8 b\xe2\x80\xa9<script>&amp;.mp3");
    // The first character needs a surrogate pair in a QString. The second is U+FEFF, which has to
    // survive in the middle of a name rather than be dropped as a byte order mark.
    QTest::newRow("beyond the basic plane")
        << QByteArray("/m/\xf0\x9f\x8e\xb5 \xef\xbb\xbf.mp3")
        << QString::fromUtf8("\xf0\x9f\x8e\xb5 \xef\xbb\xbf.mp3");
    // The bytes fc and ff cannot stand like this in UTF-8, so the line is expected to be read as
    // Latin-1, giving "Müller ÿ.mp3".
    QTest::newRow("not utf-8") << QByteArray("/m/M\xfcller \xff.mp3")
                               << QString::fromLatin1("M\xfcller \xff.mp3");
}

void HostileInput::jsonIsValidForAnyEntryText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, fileName);
    TempConfig config;
    QTemporaryDir work;
    const CliRunner cli;
    storeM3u(cli);
    const QString path = work.filePath(QStringLiteral("list.m3u"));
    // The row's bytes are written unconverted, so the row alone decides the file's encoding.
    writeAll(path, "#EXTM3U\r\n" + line + "\r\n");

    const CliResult loaded = cli.run({QStringLiteral("load"), path});
    QCOMPARE(loaded.exitCode, 0);
    const QJsonDocument document = parseJson(loaded.out);
    QVERIFY(document.isObject());
    const QJsonArray entries = document[QLatin1String("entries")].toArray();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0][QLatin1String("name")].toString(), fileName);
    QCOMPARE(entries[0][QLatin1String("folder")].toString(), QStringLiteral("/m"));

    // The same text in a stored format's templates (an argument cannot hold a NUL).
    if (fileName.contains(QChar(0)))
        return;
    // No row contains a percent sign, so %F is the only placeholder and the text after it has to
    // come back unchanged.
    const QString body = QStringLiteral("%F ") + fileName;
    QCOMPARE(cli.run({QStringLiteral("store-format"), QStringLiteral("Odd"),
                      QStringLiteral("--extension"), QStringLiteral(".odd"),
                      QStringLiteral("--footer"), fileName, QStringLiteral("--body"), body})
                 .exitCode,
             0);
    const QJsonDocument format =
        parseJson(cli.run({QStringLiteral("format"), QStringLiteral("Odd")}).out);
    QVERIFY(format.isObject());
    QCOMPARE(format[QLatin1String("footer")].toString(), fileName);
    QCOMPARE(format[QLatin1String("body")].toString(), body);
}

// The guiless main creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(HostileInput)
#include "tst_hostileinput.moc"
