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

constexpr int Nobody = 65534;

// A header long enough to spill over several database pages, unique to name.
QString LongHeader(const QString &name)
{
    QString header;
    for (int i = 0; i < 400; ++i)
        header += QStringLiteral("<%1 line %2>").arg(name).arg(i);
    return header;
}

const QStringList FormatNames{QStringLiteral("Alpha"), QStringLiteral("Beta"),
                              QStringLiteral("Gamma")};

// Something is kept under the store's folder, other than the store itself, whose bytes are
// exactly bytes: a moved-aside file, or a moved-aside folder holding such a file.
bool KeptAside(const QString &storeFolder, const QByteArray &bytes)
{
    QDirIterator it(storeFolder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("/settings.sqlite")) && ReadAll(path) == bytes)
            return true;
    }
    return false;
}

void Exec(const QString &path, const char *sql)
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

int RootPage(const QString &path, const char *name)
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

QByteArray WrittenOver(const QString &storePath, const QByteArray &damaged)
{
    WriteAll(storePath, damaged);
    return damaged;
}

QByteArray Garbage(const QString &storePath, const QByteArray &, const CliRunner &)
{
    QByteArray damaged;
    for (int i = 0; i < 5000; ++i)
        damaged += char((i * 7919 + 13) % 251);
    return WrittenOver(storePath, damaged);
}

QByteArray Latin1Text(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return WrittenOver(storePath, "[Index]\n0=M\xfcller\n[M\xfcller]\nExtension=.m3u\n");
}

QByteArray TruncatedMidValue(const QString &storePath, const QByteArray &intact, const CliRunner &)
{
    const qsizetype value = intact.indexOf("<Beta line 200>");
    if (value <= 0)
        QTest::qFail("the value to cut is not in the store", __FILE__, __LINE__);
    return WrittenOver(storePath, intact.left(value + 7));
}

QByteArray OverwrittenPages(const QString &storePath, const QByteArray &intact, const CliRunner &)
{
    QByteArray damaged = intact;
    for (qsizetype i = 1024; i < damaged.size(); i += 3)
        damaged[i] = char(0xA5);
    return WrittenOver(storePath, damaged);
}

// The key index as it was before one more format was stored: SQLite finds that format's rows
// only by a full check, so without one it would vanish unnoticed.
QByteArray StaleKeyIndex(const QString &storePath, const QByteArray &intact, const CliRunner &cli)
{
    if (cli.Run({QStringLiteral("store-format"), QStringLiteral("Delta")}).exitCode != 0)
        QTest::qFail("the tool could not store one more format", __FILE__, __LINE__);
    QByteArray damaged = ReadAll(storePath);
    const int page = RootPage(storePath, "sqlite_autoindex_settings_1");
    if (page <= 1)
        QTest::qFail("the key index was not found", __FILE__, __LINE__);
    const qsizetype pageSize = 4096;
    damaged.replace((page - 1) * pageSize, pageSize, intact.mid((page - 1) * pageSize, pageSize));
    return WrittenOver(storePath, damaged);
}

QByteArray FolderInItsPlace(const QString &storePath, const QByteArray &, const CliRunner &)
{
    if (!QFile::remove(storePath) || !QDir().mkpath(storePath))
        QTest::qFail("no folder could take the store's place", __FILE__, __LINE__);
    const QByteArray notes = "the user's own notes";
    WriteAll(storePath + QStringLiteral("/notes.txt"), notes);
    return notes;
}

// Another program's table under the store's table name in another letter case, which SQLite
// takes for the same name.
QByteArray OtherTableNamed(const QString &storePath, const char *sql)
{
    if (!QFile::remove(storePath))
        QTest::qFail("the store could not be replaced", __FILE__, __LINE__);
    Exec(storePath, sql);
    return ReadAll(storePath);
}

QByteArray CapitalisedTable(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return OtherTableNamed(storePath, "CREATE TABLE Settings (name TEXT, data BLOB);"
                                      "INSERT INTO Settings VALUES ('Alpha', x'00');");
}

// The store's columns, but no key to store by: every write would fail.
QByteArray LastLetterCapitalNoKey(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return OtherTableNamed(storePath, "CREATE TABLE settingS (section TEXT, key TEXT, value TEXT);"
                                      "INSERT INTO settingS VALUES ('Index', '0', 'Alpha');");
}

QByteArray ViewOfTheName(const QString &storePath, const QByteArray &, const CliRunner &)
{
    return OtherTableNamed(storePath, "CREATE TABLE other (a TEXT);"
                                      "CREATE VIEW SETTINGS AS SELECT a AS section, a AS key, "
                                      "a AS value FROM other;");
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class DamagedStore : public QObject
{
    Q_OBJECT

private slots:
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void unreadableStoreIsReported();
    void textThatIsNotUtf8IsKept();
};

void DamagedStore::damagedFileIsMovedAside_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("garbage bytes") << &Garbage;
    QTest::newRow("latin-1 text") << &Latin1Text;
    QTest::newRow("truncated in the middle of a value") << &TruncatedMidValue;
    QTest::newRow("pages overwritten") << &OverwrittenPages;
    QTest::newRow("a folder in its place") << &FolderInItsPlace;
    QTest::newRow("index out of step with its table") << &StaleKeyIndex;
    QTest::newRow("another table named Settings") << &CapitalisedTable;
    QTest::newRow("settingS without a key") << &LastLetterCapitalNoKey;
    QTest::newRow("a view named SETTINGS") << &ViewOfTheName;
}

void DamagedStore::damagedFileIsMovedAside()
{
    QFETCH(Damage, damage);

    TempConfig config;
    const CliRunner cli;
    const QString storePath = config.StorePath();
    const QString storeFolder = QFileInfo(storePath).path();
    for (const QString &name : FormatNames)
        QCOMPARE(cli.Run({QStringLiteral("store-format"), name, QStringLiteral("--extension"),
                          name.toLower(), QStringLiteral("--header"), LongHeader(name),
                          QStringLiteral("--body"), QStringLiteral("%F")})
                     .exitCode,
                 0);
    const QByteArray intact = ReadAll(storePath);
    QVERIFY(intact.size() > 8192);

    const QByteArray damaged = damage(storePath, intact, cli);
    if (QTest::currentTestFailed())
        return;

    // Every command that reaches the store must either give the stored value whole or tell
    // the user the file was moved aside.
    bool told = false;
    const CliResult listed = cli.Run({QStringLiteral("formats")});
    QVERIFY2(!listed.crashed, listed.err.constData());
    QCOMPARE(listed.exitCode, 0);
    told = listed.Err().contains(storePath);
    for (const QString &name : FormatNames) {
        const CliResult format = cli.Run({QStringLiteral("format"), name});
        QVERIFY2(!format.crashed, format.err.constData());
        if (format.exitCode == 0)
            QCOMPARE(QJsonDocument::fromJson(format.out)[QLatin1String("header")].toString(),
                     LongHeader(name));
        told = told || format.Err().contains(storePath);
    }
    QVERIFY2(told, "the user was never told that the store was damaged");
    QVERIFY2(KeptAside(storeFolder, damaged), "the damaged file's bytes are gone");

    // The store starts afresh and works.
    const CliResult stored = cli.Run({QStringLiteral("store-format"), QStringLiteral("Fresh"),
                                      QStringLiteral("--extension"), QStringLiteral(".fresh")});
    QCOMPARE(stored.exitCode, 0);
    QCOMPARE(stored.Out(), QStringLiteral(".fresh\n"));
    QCOMPARE(cli.Run({QStringLiteral("formats")}).Out(), QStringLiteral("Fresh\n"));
    QVERIFY(KeptAside(storeFolder, damaged));
}

// A store the user may not read: said with the path, not replaced, not lost.
void DamagedStore::unreadableStoreIsReported()
{
    if (::geteuid() != 0 || !CliRunner::CanRunAsOtherUser())
        QSKIP("root ignores file permissions and setpriv cannot run the tool as another user");
    TempConfig config;
    CliRunner cli;
    QCOMPARE(cli.Run({QStringLiteral("store-format"), QStringLiteral("Mine"),
                      QStringLiteral("--extension"), QStringLiteral(".mine")})
                 .exitCode,
             0);
    const QString storePath = config.StorePath();
    const QByteArray intact = ReadAll(storePath);
    // The user owns the folders but cannot read the file (as if another program set it so).
    for (const QString &folder : {config.Home(), QFileInfo(storePath).path()})
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
    QVERIFY(QFile::setPermissions(storePath, QFileDevice::Permissions()));
    cli.RunAs(Nobody, Nobody);

    for (const QStringList &arguments :
         {QStringList{QStringLiteral("formats")},
          QStringList{QStringLiteral("store-format"), QStringLiteral("Other")}}) {
        const CliResult result = cli.Run(arguments);
        QVERIFY2(!result.crashed, result.err.constData());
        QVERIFY2(result.Err().contains(storePath), result.err.constData());
        QVERIFY2(ReadAll(storePath) == intact || KeptAside(QFileInfo(storePath).path(), intact),
                 "the unreadable store is gone");
    }
}

// Text written into the store by another program that is not UTF-8 is read, not taken for
// damage, and not rewritten.
void DamagedStore::textThatIsNotUtf8IsKept()
{
    TempConfig config;
    const CliRunner cli;
    QCOMPARE(cli.Run({QStringLiteral("store-format"), QStringLiteral("Plain"),
                      QStringLiteral("--extension"), QStringLiteral(".plain"),
                      QStringLiteral("--header"), QStringLiteral("#PLAIN")})
                 .exitCode,
             0);
    const QString storePath = config.StorePath();
    Exec(storePath,
         "INSERT INTO settings VALUES ('Index', '1', CAST(X'4DFC6C6C6572' AS TEXT));"
         "INSERT INTO settings VALUES (CAST(X'4DFC6C6C6572' AS TEXT), 'Extension', '.old');"
         "INSERT INTO settings VALUES (CAST(X'4DFC6C6C6572' AS TEXT), 'Header', "
         "CAST(X'23C0FF0A' AS TEXT));");

    const CliResult listed = cli.Run({QStringLiteral("formats")});
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.err, QByteArray());
    const QStringList names = listed.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names[0], QStringLiteral("Plain"));
    const CliResult plain = cli.Run({QStringLiteral("format"), QStringLiteral("Plain")});
    QCOMPARE(QJsonDocument::fromJson(plain.out)[QLatin1String("header")].toString(),
             QStringLiteral("#PLAIN"));
    const CliResult old = cli.Run({QStringLiteral("format"), names[1]});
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
