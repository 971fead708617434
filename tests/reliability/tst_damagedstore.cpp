// A damaged settings file: the tool starts, says what happened, moves the file aside with its
// bytes intact and goes on with an empty store; the user's formats are never lost silently.

#include "clirunner.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// Damages the tool's settings file in several ways, runs the tool on it and checks exit codes,
// output and the files left on disk. Each damage function gets the intact bytes, changes what lies
// at the store's path and returns the bytes that KeptAside must later find elsewhere in the
// folder. The table test takes those functions as its data, so a new kind of damage needs one
// function and one row. Two further tests cover a store without read permission and a store
// holding text in another encoding. The SQLite helpers open the same file directly, between runs
// of the tool.
constexpr int Nobody = 65534;

// A header long enough to spill over several database pages, unique to name.
QString longHeader(const QString &name)
{
    QString header;
    for (int i = 0; i < 400; ++i)
        header += QStringLiteral("<%1 line %2>").arg(name).arg(i);
    return header;
}

// TruncatedMidValue searches the file for text made from the name Beta, so that name cannot change
// here alone.
const QStringList FormatNames{QStringLiteral("Alpha"), QStringLiteral("Beta"),
                              QStringLiteral("Gamma")};

// Something is kept under the store's folder, other than the store itself, whose bytes are
// exactly bytes: a moved-aside file, or a moved-aside folder holding such a file.
bool keptAside(const QString &storeFolder, const QByteArray &bytes)
{
    QDirIterator it(storeFolder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("/settings.sqlite")) && readAll(path) == bytes)
            return true;
    }
    return false;
}

void exec(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const QByteArray message = error ? QByteArray(error) : QByteArray();
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, message.constData());
}

int rootPage(const QString &path, const char *name)
{
    sqlite3 *db = nullptr;
    int page = 0;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1,
                               &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW)
                page = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return page;
}

// Damages of the store's file: each writes one over the intact store and gives the bytes that
// must be kept aside.
using Damage = QByteArray (*)(const QString &storePath, const QByteArray &intact,
                              const CliRunner &cli);

QByteArray writtenOver(const QString &storePath, const QByteArray &damaged)
{
    writeAll(storePath, damaged);
    return damaged;
}

QByteArray garbage(const QString &storePath, const QByteArray &, const CliRunner &)
{
    QByteArray damaged;
    for (int i = 0; i < 5000; ++i)
        damaged += char((i * 7919 + 13) % 251);
    return writtenOver(storePath, damaged);
}

QByteArray latin1Text(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return writtenOver(storePath, "[Index]\n0=M\xfcller\n[M\xfcller]\nExtension=.m3u\n");
}

QByteArray truncatedMidValue(const QString &storePath, const QByteArray &intact, const CliRunner &)
{
    const qsizetype value = intact.indexOf("<Beta line 200>");
    if (value <= 0)
        QTest::qFail("the value to cut is not in the store", __FILE__, __LINE__);
    return writtenOver(storePath, intact.left(value + 7));
}

QByteArray overwrittenPages(const QString &storePath, const QByteArray &intact, const CliRunner &)
{
    QByteArray damaged = intact;
    for (qsizetype i = 1024; i < damaged.size(); i += 3)
        damaged[i] = char(0xA5);
    return writtenOver(storePath, damaged);
}

// The key index as it was before one more format was stored: SQLite finds that format's rows
// only by a full check, so without one it would vanish unnoticed.
QByteArray staleKeyIndex(const QString &storePath, const QByteArray &intact, const CliRunner &cli)
{
    if (cli.run({QStringLiteral("store-format"), QStringLiteral("Delta")}).exitCode != 0)
        QTest::qFail("the tool could not store one more format", __FILE__, __LINE__);
    QByteArray damaged = readAll(storePath);
    const int page = rootPage(storePath, "sqlite_autoindex_settings_1");
    if (page <= 1)
        QTest::qFail("the key index was not found", __FILE__, __LINE__);
    const qsizetype pageSize = 4096;
    damaged.replace((page - 1) * pageSize, pageSize, intact.mid((page - 1) * pageSize, pageSize));
    return writtenOver(storePath, damaged);
}

QByteArray folderInItsPlace(const QString &storePath, const QByteArray &, const CliRunner &)
{
    if (!QFile::remove(storePath) || !QDir().mkpath(storePath))
        QTest::qFail("no folder could take the store's place", __FILE__, __LINE__);
    const QByteArray notes = "the user's own notes";
    writeAll(storePath + QStringLiteral("/notes.txt"), notes);
    return notes;
}

// Another program's table under the store's table name in another letter case, which SQLite
// takes for the same name.
QByteArray otherTableNamed(const QString &storePath, const char *sql)
{
    if (!QFile::remove(storePath))
        QTest::qFail("the store could not be replaced", __FILE__, __LINE__);
    exec(storePath, sql);
    return readAll(storePath);
}

QByteArray capitalisedTable(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return otherTableNamed(storePath, "CREATE TABLE Settings (name TEXT, data BLOB);"
                                      "INSERT INTO Settings VALUES ('Alpha', x'00');");
}

// The store's columns, but no key to store by: every write would fail.
QByteArray lastLetterCapitalNoKey(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return otherTableNamed(storePath, "CREATE TABLE settingS (section TEXT, key TEXT, value TEXT);"
                                      "INSERT INTO settingS VALUES ('Index', '0', 'Alpha');");
}

QByteArray viewOfTheName(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return otherTableNamed(storePath, "CREATE TABLE other (a TEXT);"
                                      "CREATE VIEW SETTINGS AS SELECT a AS section, a AS key, "
                                      "a AS value FROM other;");
}

} // namespace

// Lets QTest carry the function pointer in a test table column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Damage)

class DamagedStore : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a test with its table by name: the slot with the suffix _data fills the rows for
    // the slot without it.
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void unreadableStoreIsReported();
    void textThatIsNotUtf8IsKept();
};

void DamagedStore::damagedFileIsMovedAside_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("garbage bytes") << &garbage;
    QTest::newRow("latin-1 text") << &latin1Text;
    QTest::newRow("truncated in the middle of a value") << &truncatedMidValue;
    QTest::newRow("pages overwritten") << &overwrittenPages;
    QTest::newRow("a folder in its place") << &folderInItsPlace;
    QTest::newRow("index out of step with its table") << &staleKeyIndex;
    QTest::newRow("another table named Settings") << &capitalisedTable;
    QTest::newRow("settingS without a key") << &lastLetterCapitalNoKey;
    QTest::newRow("a view named SETTINGS") << &viewOfTheName;
}

void DamagedStore::damagedFileIsMovedAside()
{
    QFETCH(Damage, damage);

    TempConfig config;
    const CliRunner cli;
    const QString storePath = config.storePath();
    const QString storeFolder = QFileInfo(storePath).path();
    for (const QString &name : FormatNames)
        QCOMPARE(cli.run({QStringLiteral("store-format"), name, QStringLiteral("--extension"),
                          name.toLower(), QStringLiteral("--header"), longHeader(name),
                          QStringLiteral("--body"), QStringLiteral("%F")})
                     .exitCode,
                 0);
    const QByteArray intact = readAll(storePath);
    QVERIFY(intact.size() > 8192);

    const QByteArray damaged = damage(storePath, intact, cli);
    if (QTest::currentTestFailed())
        return;

    // Every command that reaches the store must either give the stored value whole or tell
    // the user the file was moved aside.
    bool told = false;
    const CliResult listed = cli.run({QStringLiteral("formats")});
    QVERIFY2(!listed.crashed, listed.err.constData());
    QCOMPARE(listed.exitCode, 0);
    told = listed.errText().contains(storePath);
    for (const QString &name : FormatNames) {
        const CliResult format = cli.run({QStringLiteral("format"), name});
        QVERIFY2(!format.crashed, format.err.constData());
        if (format.exitCode == 0)
            QCOMPARE(QJsonDocument::fromJson(format.out)[QLatin1String("header")].toString(),
                     longHeader(name));
        told = told || format.errText().contains(storePath);
    }
    QVERIFY2(told, "the user was never told that the store was damaged");
    QVERIFY2(keptAside(storeFolder, damaged), "the damaged file's bytes are gone");

    // The store starts afresh and works.
    const CliResult stored = cli.run({QStringLiteral("store-format"), QStringLiteral("Fresh"),
                                      QStringLiteral("--extension"), QStringLiteral(".fresh")});
    QCOMPARE(stored.exitCode, 0);
    QCOMPARE(stored.outText(), QStringLiteral(".fresh\n"));
    QCOMPARE(cli.run({QStringLiteral("formats")}).outText(), QStringLiteral("Fresh\n"));
    QVERIFY(keptAside(storeFolder, damaged));
}

// A store the user may not read: said with the path, not replaced, not lost.
void DamagedStore::unreadableStoreIsReported()
{
    if (::geteuid() != 0 || !CliRunner::canRunAsOtherUser())
        QSKIP("root ignores file permissions and setpriv cannot run the tool as another user");
    TempConfig config;
    CliRunner cli;
    QCOMPARE(cli.run({QStringLiteral("store-format"), QStringLiteral("Mine"),
                      QStringLiteral("--extension"), QStringLiteral(".mine")})
                 .exitCode,
             0);
    const QString storePath = config.storePath();
    const QByteArray intact = readAll(storePath);
    // The user owns the folders but cannot read the file (as if another program set it so).
    for (const QString &folder : {config.home(), QFileInfo(storePath).path()})
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
    QVERIFY(QFile::setPermissions(storePath, QFileDevice::Permissions()));
    cli.runAs(Nobody, Nobody);

    for (const QStringList &arguments :
         {QStringList{QStringLiteral("formats")},
          QStringList{QStringLiteral("store-format"), QStringLiteral("Other")}}) {
        const CliResult result = cli.run(arguments);
        QVERIFY2(!result.crashed, result.err.constData());
        QVERIFY2(result.errText().contains(storePath), result.err.constData());
        QVERIFY2(readAll(storePath) == intact || keptAside(QFileInfo(storePath).path(), intact),
                 "the unreadable store is gone");
    }
}

// Text written into the store by another program that is not UTF-8 is read, not taken for
// damage, and not rewritten.
void DamagedStore::textThatIsNotUtf8IsKept()
{
    TempConfig config;
    const CliRunner cli;
    QCOMPARE(cli.run({QStringLiteral("store-format"), QStringLiteral("Plain"),
                      QStringLiteral("--extension"), QStringLiteral(".plain"),
                      QStringLiteral("--header"), QStringLiteral("#PLAIN")})
                 .exitCode,
             0);
    const QString storePath = config.storePath();
    exec(storePath,
         "INSERT INTO settings VALUES ('Index', '1', CAST(X'4DFC6C6C6572' AS TEXT));"
         "INSERT INTO settings VALUES (CAST(X'4DFC6C6C6572' AS TEXT), 'Extension', '.old');"
         "INSERT INTO settings VALUES (CAST(X'4DFC6C6C6572' AS TEXT), 'Header', "
         "CAST(X'23C0FF0A' AS TEXT));");

    const CliResult listed = cli.run({QStringLiteral("formats")});
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.err, QByteArray());
    const QStringList names = listed.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names[0], QStringLiteral("Plain"));
    const CliResult plain = cli.run({QStringLiteral("format"), QStringLiteral("Plain")});
    QCOMPARE(QJsonDocument::fromJson(plain.out)[QLatin1String("header")].toString(),
             QStringLiteral("#PLAIN"));
    const CliResult old = cli.run({QStringLiteral("format"), names[1]});
    QVERIFY2(!old.crashed, old.err.constData());
    QJsonParseError error;
    QJsonDocument::fromJson(old.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(QDir(QFileInfo(storePath).path()).entryList(QDir::Files),
             QStringList{QStringLiteral("settings.sqlite")});

    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(storePath).constData(), &db), SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db,
                                "SELECT hex(value) FROM settings WHERE key = 'Header' AND "
                                "section <> 'Plain'",
                                -1, &statement, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    const QByteArray hex(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    QCOMPARE(hex, QByteArray("23C0FF0A"));
}

QTEST_GUILESS_MAIN(DamagedStore)
#include "tst_damagedstore.moc"
