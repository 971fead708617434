/*
 * Exercises the settings store against real database files, checking what it reads, writes,
 * removes and reports as well as what it leaves on disk. A typical test creates a TempConfig and a
 * RecordingReporter first, so that both outlive the store built on them, then drives the store and
 * compares results. Raised failures are turned into numbers by failureOf, with 0 for none, while
 * messages meant for the user are collected by the reporter. A second store or the sqlite3 tool
 * acts as an independent witness, so a value that merely sits in the first store's memory does not
 * pass.
 */
#include "failure.h"
#include "failureof.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the sqlite3 tool on the database, as another program of the user would.
QString sqlite(const QString &database, const QString &sql)
{
    // The SQL reaches the tool as a plain argument without a shell, so quotes in it need no shell
    // escaping. A failed run is only logged and whatever was printed is still returned, so it is
    // the caller's comparison that makes the test fail.
    QProcess tool;
    // The timeout command runs before the SQL and lets the tool wait up to 5000 ms for a lock held
    // by a store in the test, instead of giving up at once with a busy error.
    tool.start(QStringLiteral(SQLITE3_TOOL),
               {QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), database, sql});
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        qWarning() << "sqlite3 failed:" << tool.readAllStandardError();
    // Trimming removes the newline the tool prints after its last row. Columns of one row stay
    // joined by the tool's default separator, as in "Party|Extension".
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The uninstall error text checked further down contains this section's name literally, so
// changing the constant alone would not change that expectation.
const QString Section = QStringLiteral("Initialisation");

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot once for each row of
// the slot of the same name ending in _data. Tests share no members: each works in a TempConfig of
// its own, so none relies on what an earlier one stored.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void defaultPathFollowsXdgConfigHome();
    void storeWithoutFileCreatesNothing();
    void readGivesDefaults_data();
    void readGivesDefaults();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void namesIgnoreLetterCase();
    void removeMissingRaisesInvalidCall_data();
    void removeMissingRaisesInvalidCall();
    void removeSectionRemovesAllItsKeys();
    void otherProcessesSeeEveryChange();
    void removedFileIsNoticed();
    void uninstallRemovesEverything();
    void uninstallOfEmptyStoreFails();
    void uninstallRemovesDamagedBackups();
    void foldersAreTheUsersAlone_data();
    void foldersAreTheUsersAlone();
    void deleteRegistryKeyRemovesCompanions();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void damagedFileThatCannotBeMovedIsKept();
    void tableNamedInAnotherCase_data();
    void tableNamedInAnotherCase();
    void unwritableStoreRaisesAccessError_data();
    void unwritableStoreRaisesAccessError();
    void transactionsAreAtomic();
    void fileMadeAfterReadsOfNoFile_data();
    void fileMadeAfterReadsOfNoFile();
};

void TestSettingsStore::defaultPathFollowsXdgConfigHome()
{
    // TempConfig is created first because the default path depends on the environment. With
    // XDG_CONFIG_HOME unset, the path must fall back to .config under the home folder.
    TempConfig config;
    QCOMPARE(SettingsStore::defaultPath(), config.storePath());
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(SettingsStore::defaultPath(),
             QDir::homePath() + QStringLiteral("/.config/Tallomir/settings.sqlite"));
}

void TestSettingsStore::storeWithoutFileCreatesNothing()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    QCOMPARE(store.filePath(), config.storePath());

    // A numeric default comes back as text, so 9000 is expected as "9000".
    QCOMPARE(store.ReadSetting(Section, QStringLiteral("Width"), 9000), QStringLiteral("9000"));
    // Removing something that is absent raises 5 even when there is no database at all; the
    // missing file is not treated as a successful removal.
    QCOMPARE(failureOf([&] { store.RemoveSetting(Section, QStringLiteral("Width")); }), 5);
    QCOMPARE(failureOf([&] { store.RemoveSection(Section); }), 5);
    {
        // A transaction that only reads must commit without creating the file, since opening a
        // database for writing would leave an empty one behind.
        SettingsStore::Transaction transaction(store);
        store.ReadSetting(QStringLiteral("Index"), QStringLiteral("0"));
        transaction.commit();
    }
    // Deleting the whole store has a failure number of its own, 17, distinct from the 5 raised for
    // a missing setting or section.
    QCOMPARE(failureOf([&] { store.DeleteRegistryKey(); }), 17);

    // The check is on the containing folder, not just the file, so a store that made the folder
    // early and the database late would fail here.
    QVERIFY(!QFileInfo::exists(QFileInfo(config.storePath()).path()));
    QVERIFY(reporter.messages.isEmpty());

    // The first write is the point at which folder and file come into being, and the same store
    // object must manage it after all the reads and failures above.
    store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("6000"));
    QVERIFY(QFileInfo(config.storePath()).isFile());
}

void TestSettingsStore::readGivesDefaults_data()
{
    // An empty storedSection means that nothing is written beforehand and the read meets no file.
    // An invalid QVariant stands for a call without a default.
    QTest::addColumn<QString>("storedSection");
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("expected");

    const QString none;
    QTest::newRow("no file, no default") << none << none << QVariant() << QString();
    QTest::newRow("no file, number") << none << none << QVariant(2.0) << QStringLiteral("2");
    QTest::newRow("missing section, text") << QStringLiteral("Index") << QStringLiteral("0")
                                           << QVariant(QStringLiteral("x")) << QStringLiteral("x");
    QTest::newRow("missing key, number")
        << Section << QStringLiteral("Height") << QVariant(2.0) << QStringLiteral("2");
    // Whole numbers must be written out in full: 1000000.0 gives "1000000", not an exponent form
    // such as "1e+06".
    QTest::newRow("large number") << Section << QStringLiteral("Height") << QVariant(1000000.0)
                                  << QStringLiteral("1000000");
    QTest::newRow("negative fraction") << none << none << QVariant(-2.5) << QStringLiteral("-2.5");
    // A stored empty string counts as a value. The key exists, so the default 2.0 must not replace
    // it and the result is empty.
    QTest::newRow("key holding the empty string")
        << Section << QStringLiteral("Width") << QVariant(2.0) << QString();
}

void TestSettingsStore::readGivesDefaults()
{
    QFETCH(QString, storedSection);
    QFETCH(QString, storedKey);
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, expected);

    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    // The stored value is empty in every row that stores one. Only the row whose section and key
    // match the read below can therefore yield an empty string in place of its default.
    if (!storedSection.isEmpty())
        store.WriteSetting(storedSection, storedKey, QString());

    const QString key = QStringLiteral("Width");
    QString value;
    // The QVariant's type selects which form of ReadSetting is called: without a default, with a
    // number or with text. Passing the number as text would skip the number formatting under test.
    if (!defaultValue.isValid())
        value = store.ReadSetting(Section, key);
    else if (defaultValue.typeId() == QMetaType::Double)
        value = store.ReadSetting(Section, key, defaultValue.toDouble());
    else
        value = store.ReadSetting(Section, key, defaultValue.toString());
    QCOMPARE(value, expected);
}

void TestSettingsStore::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The carriage returns and the trailing line break must survive, so the value may not be
    // trimmed or have its line endings converted.
    QTest::newRow("line breaks") << QStringLiteral("Party") << QStringLiteral("Header")
                                 << QStringLiteral("[list]\r\nversion=2\r\n");
    QTest::newRow("non-ASCII") << QStringLiteral("Müsik ♫") << QStringLiteral("Extension")
                               << QStringLiteral(".m3ü");
    // These names and values would end a string literal and start a new statement if they were
    // pasted into SQL. They round-trip only when they are handled purely as data.
    QTest::newRow("quotes in names and value")
        << QStringLiteral("it's \"x\"") << QStringLiteral("a'; DROP TABLE settings; --")
        << QStringLiteral("'); DELETE FROM settings; --");
    // At 100000 characters the value is far larger than a usual database page, and its percent
    // signs would be altered by any formatting step that interprets them.
    QTest::newRow("long value") << QStringLiteral("Big") << QStringLiteral("Body")
                                << QString(100000, QLatin1Char('%'));
}

void TestSettingsStore::valuesRoundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    TempConfig config;
    RecordingReporter reporter;
    {
        // The inner block destroys the writing store before the file is reopened, so the values
        // compared below must come from disk.
        SettingsStore store(reporter);
        store.WriteSetting(section, key, value);
        // The same key in another section must stay a separate row. It would be overwritten if the
        // key alone identified a setting, and lost if the quoted names ran as SQL.
        store.WriteSetting(QStringLiteral("Other"), key, QStringLiteral("kept"));
    }
    SettingsStore reopened(reporter);
    QCOMPARE(reopened.ReadSetting(section, key), value);
    QCOMPARE(reopened.ReadSetting(QStringLiteral("Other"), key), QStringLiteral("kept"));
    // The schema is compared as exact text, so even a change of spacing or column order in the
    // store's CREATE TABLE statement has to be repeated here. NOCASE on both name columns is what
    // makes the primary key ignore letter case; the value column keeps the default comparison.
    QCOMPARE(sqlite(config.storePath(), QStringLiteral(".schema settings")),
             QStringLiteral("CREATE TABLE settings (section TEXT NOT NULL COLLATE NOCASE, key "
                            "TEXT NOT NULL COLLATE NOCASE, value TEXT NOT NULL, PRIMARY KEY "
                            "(section, key));"));
}

void TestSettingsStore::namesIgnoreLetterCase()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    store.WriteSetting(QStringLiteral("Party"), QStringLiteral("Extension"), QStringLiteral(".a"));
    // This must update the row written just before rather than add a second one, because the two
    // names differ only in case.
    store.WriteSetting(QStringLiteral("PARTY"), QStringLiteral("extension"), QStringLiteral(".b"));

    QCOMPARE(store.ReadSetting(QStringLiteral("party"), QStringLiteral("EXTENSION")),
             QStringLiteral(".b"));
    // The single row keeps the spelling of the first write, "Party|Extension", although its value
    // is now the one from the second. A delete followed by an insert would show the later
    // spelling.
    QCOMPARE(sqlite(config.storePath(), QStringLiteral("SELECT section, key FROM settings")),
             QStringLiteral("Party|Extension"));
    store.RemoveSection(QStringLiteral("pArTy"));
    QCOMPARE(store.ReadSetting(QStringLiteral("Party"), QStringLiteral("Extension")), QString());
}

void TestSettingsStore::removeMissingRaisesInvalidCall_data()
{
    // An empty storedSection selects a database file without a settings table; otherwise one
    // unrelated setting, "Left", is stored in the named section before the removal is tried.
    QTest::addColumn<bool>("removeSection");
    QTest::addColumn<QString>("storedSection");

    QTest::newRow("setting, no table") << false << QString();
    QTest::newRow("setting, missing section") << false << QStringLiteral("Index");
    // Here the section exists but holds only "Left", so removing "Width" must fail on the key
    // alone.
    QTest::newRow("setting, missing key") << false << Section;
    QTest::newRow("section, no table") << true << QString();
    QTest::newRow("section, missing") << true << QStringLiteral("Index");
}

void TestSettingsStore::removeMissingRaisesInvalidCall()
{
    QFETCH(bool, removeSection);
    QFETCH(QString, storedSection);

    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    if (storedSection.isEmpty()) {
        // A database file that holds no settings table yet: an empty one.
        QVERIFY(QDir().mkpath(QFileInfo(config.storePath()).path()));
        // SQLite accepts a file of zero bytes as a valid database without tables. The failure must
        // therefore be the one for a missing entry, not a report of damage.
        writeAll(config.storePath(), QByteArray());
    } else {
        store.WriteSetting(storedSection, QStringLiteral("Left"), QStringLiteral("1"));
    }

    const int number =
        removeSection ? failureOf([&] { store.RemoveSection(Section); })
                      : failureOf([&] { store.RemoveSetting(Section, QStringLiteral("Width")); });
    // A missing table, section or key all lead to the same failure, so a caller need not know how
    // far the lookup got.
    QCOMPARE(number, int(Failure::InvalidCall));
    // The failed removal must not have touched the neighbouring setting.
    if (!storedSection.isEmpty())
        QCOMPARE(store.ReadSetting(storedSection, QStringLiteral("Left")), QStringLiteral("1"));
    QVERIFY(reporter.messages.isEmpty());
}

void TestSettingsStore::removeSectionRemovesAllItsKeys()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    for (const char *key : {"Extension", "Header", "Body", "Footer"})
        store.WriteSetting(QStringLiteral("Party"), QLatin1String(key), QStringLiteral("v"));
    // "Partying" begins with "Party", so a removal that matched by prefix instead of the whole
    // name would take this row too.
    store.WriteSetting(QStringLiteral("Partying"), QStringLiteral("Body"), QStringLiteral("w"));

    store.RemoveSetting(QStringLiteral("Party"), QStringLiteral("Body"));
    // The default 7 makes absence visible: a removed key gives "7", whereas a read without a
    // default would give an empty string for both a missing and an empty value.
    QCOMPARE(store.ReadSetting(QStringLiteral("Party"), QStringLiteral("Body"), 7),
             QStringLiteral("7"));
    QCOMPARE(store.ReadSetting(QStringLiteral("Party"), QStringLiteral("Header")),
             QStringLiteral("v"));

    store.RemoveSection(QStringLiteral("Party"));
    for (const char *key : {"Extension", "Header", "Footer"})
        QCOMPARE(store.ReadSetting(QStringLiteral("Party"), QLatin1String(key), 7),
                 QStringLiteral("7"));
    QCOMPARE(store.ReadSetting(QStringLiteral("Partying"), QStringLiteral("Body")),
             QStringLiteral("w"));
    // With its last key gone the section no longer exists, so removing it again raises the failure
    // for a missing entry.
    QCOMPARE(failureOf([&] { store.RemoveSection(QStringLiteral("Party")); }), 5);
}

void TestSettingsStore::otherProcessesSeeEveryChange()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("6000"));
    QCOMPARE(sqlite(config.storePath(),
                    QStringLiteral("SELECT value FROM settings WHERE key = 'Width'")),
             QStringLiteral("6000"));

    // Same size, within the same second: nothing may be served from a cache.
    for (const char *value : {"6001", "6002"}) {
        // The tool changes the row behind the store's back while the store object stays alive.
        // Both values have four characters, so neither the file's size nor a coarse timestamp need
        // reveal the change.
        sqlite(config.storePath(),
               QStringLiteral("UPDATE settings SET value = '%1' WHERE key = 'Width'")
                   .arg(QLatin1String(value)));
        QCOMPARE(store.ReadSetting(Section, QStringLiteral("Width")), QLatin1String(value));
    }
    // The values are given by position, which relies on the column order section, key, value.
    sqlite(config.storePath(),
           QStringLiteral("INSERT INTO settings VALUES ('Index', '?', 'Pending')"));
    QCOMPARE(store.ReadSetting(QStringLiteral("index"), QStringLiteral("?")),
             QStringLiteral("Pending"));
    store.RemoveSetting(QStringLiteral("Index"), QStringLiteral("?"));
    // Only the "Width" row is left, which shows that the store's removal reached the file and
    // affected no other row.
    QCOMPARE(sqlite(config.storePath(), QStringLiteral("SELECT count(*) FROM settings")),
             QStringLiteral("1"));
}

void TestSettingsStore::removedFileIsNoticed()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore first(reporter);
    // Two stores on the same path take the part of two running programs. Each must cope when the
    // other deletes or recreates the file.
    SettingsStore second(reporter);
    first.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("6000"));
    QCOMPARE(second.ReadSetting(Section, QStringLiteral("Width")), QStringLiteral("6000"));

    first.DeleteRegistryKey();
    // A store still holding the deleted file open could go on reading 6000 from it. The default 1
    // shows that it looked at the path again.
    QCOMPARE(second.ReadSetting(Section, QStringLiteral("Width"), 1), QStringLiteral("1"));
    second.WriteSetting(Section, QStringLiteral("Height"), QStringLiteral("4000"));
    QVERIFY(QFileInfo(config.storePath()).isFile());
    // The first store deleted the file itself, yet must pick up the new one made by the second.
    // "Width" stays missing because the new file starts out empty.
    QCOMPARE(first.ReadSetting(Section, QStringLiteral("Height")), QStringLiteral("4000"));
    QCOMPARE(first.ReadSetting(Section, QStringLiteral("Width"), 1), QStringLiteral("1"));
}

void TestSettingsStore::uninstallRemovesEverything()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    store.WriteSetting(Section, QStringLiteral("Folder"), QStringLiteral("/music"));
    // The "Index" entries hold the names of further sections, "Alpha" and "Beta", so the data
    // covers both the list and the sections it refers to.
    store.WriteSetting(QStringLiteral("Index"), QStringLiteral("0"), QStringLiteral("Alpha"));
    store.WriteSetting(QStringLiteral("Index"), QStringLiteral("1"), QStringLiteral("Beta"));
    store.WriteSetting(QStringLiteral("Alpha"), QStringLiteral("Extension"), QStringLiteral(".a"));
    store.WriteSetting(QStringLiteral("Beta"), QStringLiteral("Extension"), QStringLiteral(".b"));

    store.UninstallSettings();
    // Success is told through exactly one notice, and the text is matched in full, so any change
    // of wording must be made here as well.
    QCOMPARE(reporter.messages.size(), 1);
    QCOMPARE(reporter.messages[0].text, QStringLiteral("Registry entries sucessfully removed"));
    QCOMPARE(reporter.messages[0].kind, RecordingReporter::Kind::Notice);
    QCOMPARE(reporter.messages[0].title, QStringLiteral("Uninstall"));
    // The folder itself has to go, not just the database in it.
    QVERIFY(!QFileInfo::exists(QFileInfo(config.storePath()).path()));

    // A new store object rules out that the defaults come from state the uninstalled one kept.
    SettingsStore restarted(reporter);
    QCOMPARE(restarted.ReadSetting(Section, QStringLiteral("Folder")), QString());
    QCOMPARE(restarted.ReadSetting(QStringLiteral("Index"), QStringLiteral("0")), QString());

    reporter.clear();
    // A second uninstall finds nothing to remove and reports a failure through the reporter; it
    // does not raise one to the caller.
    store.UninstallSettings();
    QCOMPARE(reporter.messages.size(), 1);
    QCOMPARE(reporter.messages[0].kind, RecordingReporter::Kind::Failed);
}

void TestSettingsStore::uninstallOfEmptyStoreFails()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    store.UninstallSettings();
    QCOMPARE(reporter.messages.size(), 1);
    // The line break in the message is a carriage return plus line feed and is part of the
    // comparison.
    QCOMPARE(reporter.messages[0].text,
             QStringLiteral("Could not remove Initialisation settings from registry.\r\nThis "
                            "could be because they have already been removed."));
    QCOMPARE(reporter.messages[0].kind, RecordingReporter::Kind::Failed);
    QCOMPARE(reporter.messages[0].title, QStringLiteral("Uninstall"));
    // Trying to uninstall a store that was never written must not create its folder as a side
    // effect.
    QVERIFY(!QFileInfo::exists(QFileInfo(config.storePath()).path()));
}

void TestSettingsStore::uninstallRemovesDamagedBackups()
{
    TempConfig config;
    RecordingReporter reporter;
    const QString folder = QFileInfo(config.storePath()).path();
    QVERIFY(QDir().mkpath(folder));
    // Repeating the line gives 1500 bytes, more than the 100-byte header of an SQLite file, so the
    // content is rejected for what it says and not for being too short.
    writeAll(config.storePath(), QByteArray("not a database\n").repeated(100));
    {
        // Reading is enough to have the damaged file moved aside, which frees the path for the
        // second damaged file written below.
        SettingsStore damaged(reporter);
        damaged.ReadSetting(Section, QStringLiteral("Width"));
    }
    writeAll(config.storePath(), QByteArray("not a database either\n").repeated(100));
    SettingsStore store(reporter);
    // This time a write meets the damage. It moves the file aside and then succeeds in a new
    // database, leaving a second backup beside a working store.
    store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("6000"));
    // A backup's journal, moved aside with it.
    writeAll(folder + QStringLiteral("/settings.sqlite.damaged-20260101-000000-journal"), "j");
    // The three matches are the two backups and the journal, whose name also fits the pattern. The
    // check proves there is something to clean up before the uninstall runs.
    QCOMPARE(
        QDir(folder).entryList({QStringLiteral("settings.sqlite.damaged-*")}, QDir::Files).size(),
        3);
    reporter.clear();

    store.UninstallSettings();
    QCOMPARE(reporter.texts(), QStringList{QStringLiteral("Registry entries sucessfully removed")});
    // The folder can only disappear if the backups and the journal were deleted with the database,
    // since a folder that still has entries cannot be removed.
    QVERIFY(!QFileInfo::exists(folder));
}

void TestSettingsStore::foldersAreTheUsersAlone_data()
{
    // The masks are octal. Folders created with the usual mode 0777 would end up as 0777 under
    // mask 000 and as 0755 under 022, so neither row reaches 0700 unless the store asks for it.
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("parents"); // missing folders between the home and Tallomir

    QTest::newRow("umask 000") << 0 << QString();
    QTest::newRow("umask 022, missing parents") << 022 << QStringLiteral("a/b");
    QTest::newRow("umask 000, missing parents") << 0 << QStringLiteral("a/b");
}

void TestSettingsStore::foldersAreTheUsersAlone()
{
    QFETCH(int, mask);
    QFETCH(QString, parents);

    TempConfig config;
    RecordingReporter reporter;
    QString base = config.home();
    if (!parents.isEmpty())
        base += QLatin1Char('/') + parents;
    const QString path = base + QStringLiteral("/Tallomir/settings.sqlite");
    // The mask belongs to the whole process, so the old value is kept and put back straight after
    // the write. It is changed only after TempConfig has made its folder.
    const mode_t saved = ::umask(mode_t(mask));
    {
        // The path is passed explicitly here, which allows missing parent folders between the home
        // and the store's own folder.
        SettingsStore store(reporter, path);
        store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("6000"));
    }
    ::umask(saved);

    QStringList created{base + QStringLiteral("/Tallomir")};
    // Walks up from the base and stops at the home folder, which existed before. For "a/b" the
    // list becomes a/b/Tallomir, a/b and a; without parents the loop adds nothing.
    for (QString folder = base; folder != config.home(); folder = QFileInfo(folder).path())
        created.append(folder);
    for (const QString &folder : created) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // Masking with 07777 drops the file type bits and keeps the permissions along with the
        // set-id and sticky bits, so none of those may be set either.
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
    }
    // A folder that was there is left as it was.
    struct stat home;
    QCOMPARE(::stat(QFile::encodeName(config.home()).constData(), &home), 0);
    QCOMPARE(home.st_mode & 07777, mode_t(0700)); // QTemporaryDir's own
}

void TestSettingsStore::deleteRegistryKeyRemovesCompanions()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("6000"));
    // These suffixes are the ones SQLite gives its write-ahead log and rollback journal. Left
    // behind, such a file could be taken as belonging to a new database at the same path.
    writeAll(config.storePath() + QStringLiteral("-wal"), QByteArray());
    writeAll(config.storePath() + QStringLiteral("-journal"), QByteArray());
    const QString other = QFileInfo(config.storePath()).path() + QStringLiteral("/notes.txt");
    // A file unrelated to the store lies in the same folder and must survive, so the folder cannot
    // simply be deleted with all its content.
    writeAll(other, "mine");

    store.DeleteRegistryKey();
    QVERIFY(!QFileInfo::exists(config.storePath()));
    QVERIFY(!QFileInfo::exists(config.storePath() + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(config.storePath() + QStringLiteral("-journal")));
    QCOMPARE(readAll(other), QByteArray("mine"));

    QString description;
    // The database is gone although its folder still exists, so a repeated deletion must fail, and
    // its description must tell the user which file was meant.
    QCOMPARE(failureOf([&] { store.DeleteRegistryKey(); }, &description), 17);
    QVERIFY2(description.contains(config.storePath()), qPrintable(description));
}

void TestSettingsStore::damagedFileIsMovedAside_data()
{
    // True gives a text file that SQLite rejects at the header; false gives a real database whose
    // damage shows only once its pages are read.
    QTest::addColumn<bool>("notADatabase");

    QTest::newRow("not a database") << true;
    QTest::newRow("damaged page") << false;
}

void TestSettingsStore::damagedFileIsMovedAside()
{
    QFETCH(bool, notADatabase);

    TempConfig config;
    RecordingReporter reporter;
    const QString path = config.storePath();
    QByteArray damaged;
    if (notADatabase) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        damaged = QByteArray("[Initialisation]\nWidth=6000\n").repeated(50);
    } else {
        {
            SettingsStore writer(reporter);
            // Twenty rows make sure that the table's page holds real content to damage.
            for (int i = 0; i < 20; ++i)
                writer.WriteSetting(QStringLiteral("Index"), QString::number(i),
                                    QStringLiteral("Format %1").arg(i));
        }
        damaged = readAll(path);
        // Guards the overwrite below: the file must reach well past the end of the first 4096
        // bytes, or the replacement would append to it instead of damaging a page.
        QVERIFY(damaged.size() > 4096 + 300);
        // With 4096-byte pages this hits the second page just behind its 8-byte header, where the
        // cell pointers start: 20 rows at 2 bytes each take 40 of the 200 bytes. The first page
        // stays intact, so the file still looks like a database when opened.
        damaged.replace(4096 + 8, 200, QByteArray(200, '\xff'));
    }

    QStringList backups;
    // The second round damages the file again right after the first, so the backup's name must
    // differ even if both fall within the same second.
    for (int round = 0; round < 2; ++round) {
        // The round's digit at the end makes the two damaged files differ, so each backup can be
        // matched to the round it came from.
        writeAll(path, damaged + QByteArray::number(round));
        reporter.clear();
        SettingsStore store(reporter);
        // The read does not fail on damage: it falls back to the default 5, and the user learns of
        // the problem through the reporter.
        QCOMPARE(store.ReadSetting(QStringLiteral("Index"), QStringLiteral("0"), 5),
                 QStringLiteral("5"));
        QCOMPARE(reporter.messages.size(), 1);
        QCOMPARE(reporter.messages[0].title, QStringLiteral("Tallomir"));
        QCOMPARE(reporter.messages[0].kind, RecordingReporter::Kind::Failed);

        const QStringList found =
            QDir(QFileInfo(path).path())
                .entryList({QStringLiteral("settings.sqlite.damaged-*")}, QDir::Files);
        QCOMPARE(found.size(), round + 1);
        for (const QString &name : found) {
            // Skips the backup already checked in the first round; the message of this round names
            // only the new one.
            if (backups.contains(name))
                continue;
            backups.append(name);
            const QString backup = QFileInfo(path).path() + QLatin1Char('/') + name;
            QVERIFY2(reporter.messages[0].text.contains(backup),
                     qPrintable(reporter.messages[0].text));
            // The backup must be byte for byte the damaged file, so nothing may be repaired or
            // truncated before it is moved.
            QCOMPARE(readAll(backup), damaged + QByteArray::number(round));
        }
        // After the read the path is free but no new database exists yet; that waits for the write
        // below.
        QVERIFY(!QFileInfo::exists(path));

        store.WriteSetting(QStringLiteral("Index"), QStringLiteral("0"), QStringLiteral("Alpha"));
        QCOMPARE(sqlite(path, QStringLiteral("SELECT value FROM settings")),
                 QStringLiteral("Alpha"));
        // The write found no damage any more, so the message from the read is still the only one.
        QCOMPARE(reporter.messages.size(), 1);
    }
}

void TestSettingsStore::tableNamedInAnotherCase_data()
{
    QTest::addColumn<QString>("sql");
    // Tells whether the store must treat the file as damaged. SQLite compares table names without
    // regard to case, so each name used here clashes with the store's own table name.
    QTest::addColumn<bool>("damage");

    // Only letter case differs from the store's own definition, so the file must be used as it is
    // and its row must be readable.
    QTest::newRow("the store's shape, other case")
        << QStringLiteral("CREATE TABLE SETTINGS (Section TEXT NOT NULL COLLATE NOCASE, KEY TEXT "
                          "NOT NULL COLLATE NOCASE, Value TEXT NOT NULL, PRIMARY KEY (Section, "
                          "KEY)); INSERT INTO SETTINGS VALUES ('Index', '0', 'Alpha');")
        << false;
    QTest::newRow("Settings of another shape")
        << QStringLiteral("CREATE TABLE Settings (name TEXT, data BLOB); INSERT INTO Settings "
                          "VALUES ('Index', 'Alpha');")
        << true;
    // A write of section, key and value would leave the additional NOT NULL column unset and fail,
    // although the three expected columns are present.
    QTest::newRow("settingS with an extra column")
        << QStringLiteral("CREATE TABLE settingS (section TEXT, key TEXT, value TEXT, extra TEXT "
                          "NOT NULL, PRIMARY KEY (section, key));")
        << true;
    // Indexes and tables share one set of names in SQLite, so this index blocks the creation of
    // the settings table although no table of that name exists.
    QTest::newRow("an index holding the name")
        << QStringLiteral("CREATE TABLE other (a TEXT); CREATE INDEX Settings ON other (a);")
        << true;
}

void TestSettingsStore::tableNamedInAnotherCase()
{
    QFETCH(QString, sql);
    QFETCH(bool, damage);

    TempConfig config;
    RecordingReporter reporter;
    const QString path = config.storePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    sqlite(path, sql);
    // The bytes are taken before a store touches the file, for comparison with the backup. The
    // check that follows also catches a failed run of the tool, which may leave the file empty.
    const QByteArray before = readAll(path);
    QVERIFY(!before.isEmpty());

    SettingsStore store(reporter);
    QCOMPARE(store.ReadSetting(QStringLiteral("Index"), QStringLiteral("0")),
             damage ? QString() : QStringLiteral("Alpha"));
    // The write must work in both cases: into the existing table when its shape fits, or into a
    // new database once the old file has been moved aside.
    store.WriteSetting(QStringLiteral("Index"), QStringLiteral("1"), QStringLiteral("Beta"));
    QCOMPARE(store.ReadSetting(QStringLiteral("Index"), QStringLiteral("1")),
             QStringLiteral("Beta"));
    const QStringList backups =
        QDir(QFileInfo(path).path())
            .entryList({QStringLiteral("settings.sqlite.damaged-*")}, QDir::Files);
    // Without damage there must be neither a backup nor a message, so a harmless difference in
    // case stays unnoticed by the user.
    QCOMPARE(backups.size(), damage ? 1 : 0);
    QCOMPARE(reporter.messages.size(), damage ? 1 : 0);
    if (damage) {
        QVERIFY2(reporter.messages[0].text.contains(
                     QStringLiteral("its settings table is of another shape")),
                 qPrintable(reporter.messages[0].text));
        QCOMPARE(readAll(QFileInfo(path).path() + QLatin1Char('/') + backups[0]), before);
    }
}

void TestSettingsStore::damagedFileThatCannotBeMovedIsKept()
{
    // Root can write into a read-only folder, so the move would succeed and the expected failure
    // would not occur.
    if (geteuid() == 0)
        QSKIP("File permissions do not bind the superuser");
    TempConfig config;
    RecordingReporter reporter;
    const QString folder = QFileInfo(config.storePath()).path();
    QVERIFY(QDir().mkpath(folder));
    const QByteArray damaged = QByteArray("not a database\n").repeated(100);
    writeAll(config.storePath(), damaged);
    // Renaming a file needs write permission on its folder, not on the file. Execute permission
    // stays so that the file can still be reached and read.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

    SettingsStore store(reporter);
    QString description;
    // When the damaged file cannot be set aside, even a read raises a failure. Returning a default
    // would hide that the settings are unreachable.
    QCOMPARE(failureOf([&] { store.ReadSetting(Section, QStringLiteral("Width")); }, &description),
             int(Failure::AccessError));
    QVERIFY2(description.contains(config.storePath()), qPrintable(description));
    QCOMPARE(failureOf([&] {
                 store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("1"));
             }),
             int(Failure::AccessError));
    // Write permission comes back before the remaining checks, so that the temporary folder can be
    // cleaned up even if one of them ends the test.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readAll(config.storePath()), damaged);
    // The exact listing shows that neither a partial backup nor a journal was left beside the
    // original.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("settings.sqlite")});
}

void TestSettingsStore::unwritableStoreRaisesAccessError_data()
{
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("file in the folder's place") << QStringLiteral("file at folder");
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder");
    QTest::newRow("read-only file") << QStringLiteral("read-only file");
}

void TestSettingsStore::unwritableStoreRaisesAccessError()
{
    QFETCH(QString, obstacle);

    TempConfig config;
    RecordingReporter reporter;
    const QString path = config.storePath();
    const QString folder = QFileInfo(path).path();
    const bool readOnly = obstacle.startsWith(QLatin1String("read-only"));
    // The row with a file in the folder's place needs no permissions to fail, so it still runs for
    // the superuser.
    if (readOnly && geteuid() == 0)
        QSKIP("File permissions do not bind the superuser");

    if (obstacle == QLatin1String("file at folder")) {
        // A plain file at the folder's path makes it impossible to create the folder, whatever the
        // permissions are.
        writeAll(folder, "not a folder");
    } else {
        // The temporary store is destroyed at the end of the statement, so the database exists and
        // is released before its permissions change.
        SettingsStore(reporter).WriteSetting(Section, QStringLiteral("Width"),
                                             QStringLiteral("6000"));
        // A read-only folder leaves the file itself writable, but SQLite cannot create its
        // rollback journal beside it; a read-only file blocks the write directly.
        QFile::setPermissions(obstacle == QLatin1String("read-only folder") ? folder : path,
                              QFile::ReadOwner | QFile::ExeOwner);
    }

    SettingsStore store(reporter);
    QString description;
    QCOMPARE(
        failureOf(
            [&] { store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("7000")); },
            &description),
        int(Failure::AccessError));
    QVERIFY2(description.contains(path), qPrintable(description));
    QVERIFY2(description.contains(QLatin1String("could not be written")), qPrintable(description));
    // Reading must still work after the failed write. The read-only rows give the old 6000, which
    // also shows that 7000 was not stored, and the row without a database gives the default.
    QCOMPARE(store.ReadSetting(Section, QStringLiteral("Width"), 1),
             readOnly ? QStringLiteral("6000") : QStringLiteral("1"));
    QVERIFY(reporter.messages.isEmpty());

    // Returns write access to the folder so that it can be emptied and removed when the test ends.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSettingsStore::transactionsAreAtomic()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    // A store of its own on the same file sees only what has been committed, which is what the
    // checks inside the transaction rely on.
    SettingsStore other(reporter);
    store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("old"));

    {
        SettingsStore::Transaction outer(store);
        {
            // Committing the inner transaction only ends the nesting: its write is visible to the
            // same store but not to the other one until the outer transaction commits.
            SettingsStore::Transaction inner(store);
            store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("new"));
            inner.commit();
        }
        QCOMPARE(store.ReadSetting(Section, QStringLiteral("Width")), QStringLiteral("new"));
        // The other store must be able to read while the transaction is open, and gets the last
        // committed value instead of an error.
        QCOMPARE(other.ReadSetting(Section, QStringLiteral("Width")), QStringLiteral("old"));
        outer.commit();
    }
    QCOMPARE(other.ReadSetting(Section, QStringLiteral("Width")), QStringLiteral("new"));

    // The removal of a missing key raises 5 before commit is reached. The transaction is then
    // destroyed uncommitted, which must undo the "lost" write made before it.
    QCOMPARE(failureOf([&] {
                 SettingsStore::Transaction transaction(store);
                 store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("lost"));
                 store.RemoveSetting(Section, QStringLiteral("Missing"));
                 transaction.commit();
             }),
             5);
    QCOMPARE(other.ReadSetting(Section, QStringLiteral("Width")), QStringLiteral("new"));
    // The store that ran the failed transaction must have dropped the value too, and must be
    // usable again afterwards.
    QCOMPARE(store.ReadSetting(Section, QStringLiteral("Width")), QStringLiteral("new"));

    // A transaction begun before the file exists still commits all its writes at once.
    store.DeleteRegistryKey();
    {
        SettingsStore::Transaction transaction(store);
        store.WriteSetting(Section, QStringLiteral("Width"), QStringLiteral("1"));
        store.WriteSetting(Section, QStringLiteral("Height"), QStringLiteral("2"));
        // The first write has already happened, but the other store still gets its default, so the
        // new file must not show a half-finished transaction.
        QCOMPARE(other.ReadSetting(Section, QStringLiteral("Width"), 0), QStringLiteral("0"));
        transaction.commit();
    }
    QCOMPARE(other.ReadSetting(Section, QStringLiteral("Height")), QStringLiteral("2"));
}

void TestSettingsStore::fileMadeAfterReadsOfNoFile_data()
{
    // Chooses what appears at the path between the reads and the first write: a real setting when
    // true, a file of zero bytes when false.
    QTest::addColumn<bool>("otherWrites");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("first");  // the first setting afterwards ("-" when missing)
    QTest::addColumn<QString>("second"); // the second setting afterwards

    // The reads of this transaction (all defaults) say nothing of what the other wrote: a
    // write on them could overwrite it, so nothing is written.
    QTest::newRow("another program wrote a setting")
        << true << int(Failure::AccessError) << QStringLiteral("theirs") << QStringLiteral("-");
    // An empty file holds nothing the reads missed.
    QTest::newRow("another program made an empty file")
        << false << 0 << QStringLiteral("mine") << QStringLiteral("mine");
}

// A transaction reads while there is no file; another program makes the file before the
// transaction's first write.
void TestSettingsStore::fileMadeAfterReadsOfNoFile()
{
    QFETCH(bool, otherWrites);
    QFETCH(int, failure);
    QFETCH(QString, first);
    QFETCH(QString, second);

    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    SettingsStore other(reporter);
    const QString firstKey = QStringLiteral("0");
    const QString secondKey = QStringLiteral("1");
    QString description;
    QCOMPARE(failureOf(
                 [&] {
                     SettingsStore::Transaction transaction(store);
                     // If this read unexpectedly finds a value, the lambda ends without writing.
                     // The missing failure or the missing "mine" values then make the checks below
                     // fail.
                     if (!store.ReadSetting(Section, firstKey).isEmpty())
                         return;
                     if (otherWrites) {
                         // The second store plays the other program and commits at once, so its
                         // value is in the file before this transaction first tries to write.
                         other.WriteSetting(Section, firstKey, QStringLiteral("theirs"));
                     } else {
                         // The reads so far have created nothing, so the folder has to be made
                         // before the empty file can be.
                         QDir().mkpath(QFileInfo(store.filePath()).path());
                         // Opening for writing creates the file with no content, and it is closed
                         // again at the end of this block, before the store writes.
                         QFile file(store.filePath());
                         if (!file.open(QIODevice::WriteOnly))
                             return;
                     }
                     // The store first finds the new file here, so this is where the two cases
                     // part: a failure if the file holds settings the reads did not see, normal
                     // writing if it is empty.
                     store.WriteSetting(Section, firstKey, QStringLiteral("mine"));
                     store.WriteSetting(Section, secondKey, QStringLiteral("mine"));
                     transaction.commit();
                 },
                 &description),
             failure);
    // The expected 0 means that nothing was raised, so there is no description to examine in that
    // row.
    if (failure != 0)
        QVERIFY2(description.contains(store.filePath()), qPrintable(description));
    // Reading through the other store shows what was committed. After the failure it must find
    // "theirs" untouched and the second key absent, given as "-".
    QCOMPARE(other.ReadSetting(Section, firstKey, QStringLiteral("-")), first);
    QCOMPARE(other.ReadSetting(Section, secondKey, QStringLiteral("-")), second);
    // The conflict is raised to the caller alone; the file is not damaged, so the user gets no
    // message about it.
    QCOMPARE(reporter.messages.size(), 0);
}

// This main creates a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
