#include "settingsstore.h"

#include "failure.h"
#include "pathhelpers.h"
#include "reporter.h"
#include "sqlitedatabase.h"
#include "systemnames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const char UninstallTitle[] = QT_TRANSLATE_NOOP("SettingsStore", "Uninstall");
// The companions SQLite keeps next to a database file.
const char *const CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Creates folder and its missing parents for the user alone (0700, whatever the umask), as
// the XDG base directories ask. Gives the reason of a failure, or nothing.
std::optional<QString> createPrivateFolders(const QString &folder)
{
    const QStringList parts = folder.split(PathSeparator);
    QString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += PathSeparator;
        path += parts.at(i);
        if (parts.at(i).isEmpty())
            continue;
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), 0700) == 0) {
            ::chmod(name.constData(), 0700);
            continue;
        }
        struct stat info;
        if (errno != EEXIST || ::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return QString::fromLocal8Bit(std::strerror(errno == EEXIST ? ENOTDIR : errno));
    }
    return std::nullopt;
}

bool isDamage(const SqliteError &error)
{
    return error.primaryCode() == SQLITE_NOTADB || error.primaryCode() == SQLITE_CORRUPT;
}

// The statements on the settings table; a table that takes them all has the store's shape.
const char SelectSql[] = "SELECT value FROM settings WHERE section = ?1 AND key = ?2";
const char UpsertSql[] = "INSERT INTO settings (section, key, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (section, key) DO UPDATE SET value = excluded.value";
const char DeleteSql[] = "DELETE FROM settings WHERE section = ?1 AND key = ?2";
const char DeleteSectionSql[] = "DELETE FROM settings WHERE section = ?1";
// SQLite tells table names apart without letter case (A to Z), so this finds whatever holds
// the name "settings".
const char FindTableSql[] = "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE";

// Whether what holds the settings table's name is a table the store can use: none at all (it
// is made when first written), or one with just the store's three columns and its key. Another
// program's table of that name, in whatever letter case, would fail every write for ever.
bool hasStoreShape(SqliteDatabase &db)
{
    SqliteStatement found = db.prepare(FindTableSql);
    if (!found.step())
        return true;
    if (found.columnText(0) != QLatin1String("table"))
        return false;
    QStringList columns;
    SqliteStatement info = db.prepare("SELECT lower(name) FROM pragma_table_info('settings')");
    while (info.step())
        columns.append(info.columnText(0));
    columns.sort();
    if (columns !=
        QStringList{QStringLiteral("key"), QStringLiteral("section"), QStringLiteral("value")})
        return false;
    try {
        for (const char *sql : {SelectSql, UpsertSql, DeleteSql})
            db.prepare(sql);
    } catch (const SqliteError &error) {
        if (error.primaryCode() != SQLITE_ERROR)
            throw;
        return false;
    }
    return true;
}

} // namespace

struct SettingsStore::Private
{
    enum class Access { Read, Write };

    Private(Reporter &reporter, const QString &path) : reporter(reporter), path(path) {}

    // The open connection, or nullptr when there is no database file (reads then give their
    // defaults). Opens an existing file on first use; a damaged one is moved aside.
    SqliteDatabase *openForReading();
    // The open connection, creating the folder, the file and the table when missing.
    SqliteDatabase &openForWriting();
    // Inside a transaction that has not yet touched a database, begins it on db.
    void beginIfPending(SqliteDatabase &db);
    // Forgets a connection whose file was removed or replaced by another process since it was
    // opened, so that the next call sees the file that is there now.
    void dropIfReplaced();
    // Moves the damaged file (and its companions) aside, tells the user, starts empty.
    void moveAside(const QString &reason);
    // A statement on the settings table, or nothing when the database holds no such table.
    std::optional<SqliteStatement> prepareOnTable(SqliteDatabase &db, const char *sql);

    Failure accessFailure(Access access, const QString &reason) const;

    // Runs operation, turning SQLite's failures into Failure::AccessError. A file found damaged
    // outside a transaction is moved aside and the operation runs once more, on an empty store.
    template <typename Operation>
    auto guarded(Access access, Operation operation) -> decltype(operation())
    {
        for (int attempt = 0;; ++attempt) {
            try {
                return operation();
            } catch (const SqliteError &error) {
                if (!isDamage(error))
                    throw accessFailure(access, error.message());
                moveAside(error.message());
                if (depth > 0 || attempt > 0)
                    throw accessFailure(access, error.message());
            }
        }
    }

    Reporter &reporter;
    const QString path;
    std::unique_ptr<SqliteDatabase> db;
    dev_t device = 0;
    ino_t inode = 0;
    bool tableEnsured = false;
    int depth = 0;      // nesting of open Transaction objects
    bool begun = false; // the outermost transaction has issued BEGIN on db
    // The open transaction has read the store while it had no file (its reads gave defaults).
    bool readWithoutFile = false;
};

SqliteDatabase *SettingsStore::Private::openForReading()
{
    dropIfReplaced();
    if (!db) {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
            readWithoutFile = depth > 0;
            return nullptr;
        }
        if (!S_ISREG(info.st_mode)) {
            // A folder (or the like) where the file belongs: kept, but out of the way.
            moveAside(SettingsStore::tr("it is not a file"));
            readWithoutFile = depth > 0;
            return nullptr;
        }
        auto opened = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadWrite);
        opened->setBusyTimeout(5000);
        QString damage;
        try {
            // The full check: quick_check misses an index out of step with its table, through
            // which formats would vanish from every lookup unnoticed.
            SqliteStatement check = opened->prepare("PRAGMA integrity_check");
            if (check.step() && check.columnText(0) != QLatin1String("ok"))
                damage = SqliteDatabase::errorText(SQLITE_CORRUPT);
            else if (!hasStoreShape(*opened))
                damage = SettingsStore::tr("its settings table is of another shape");
        } catch (const SqliteError &error) {
            if (!isDamage(error))
                throw;
            damage = error.message();
        }
        if (!damage.isEmpty()) {
            opened.reset();
            moveAside(damage);
            readWithoutFile = depth > 0;
            return nullptr;
        }
        db = std::move(opened);
        device = info.st_dev;
        inode = info.st_ino;
        tableEnsured = false;
    }
    beginIfPending(*db);
    return db.get();
}

SqliteDatabase &SettingsStore::Private::openForWriting()
{
    if (!openForReading()) {
        if (const std::optional<QString> error = createPrivateFolders(QFileInfo(path).path()))
            throw accessFailure(Access::Write,
                                SettingsStore::tr("the folder %1 could not be created (%2)")
                                    .arg(QFileInfo(path).path(), *error));
        db = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadWriteCreate);
        db->setBusyTimeout(5000);
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
            device = info.st_dev;
            inode = info.st_ino;
        }
        tableEnsured = false;
        beginIfPending(*db);
    }
    if (begun && readWithoutFile) {
        // This transaction read the store while it had no file. Had another process made the
        // file since (whether this write creates it or finds it there), those reads would be
        // stale: refuse rather than write on them. Now that this transaction holds the write
        // lock, an empty file means the reads still hold.
        SqliteStatement schema = db->prepare("SELECT count(*) FROM sqlite_master");
        if (schema.step() && schema.columnText(0).toInt() > 0)
            throw accessFailure(Access::Write,
                                SettingsStore::tr("another program created it during this "
                                                  "change, so nothing was changed; try again"));
        readWithoutFile = false;
    }
    if (!tableEnsured) {
        db->execute("CREATE TABLE IF NOT EXISTS settings (section TEXT NOT NULL COLLATE NOCASE, "
                    "key TEXT NOT NULL COLLATE NOCASE, value TEXT NOT NULL, "
                    "PRIMARY KEY (section, key))");
        tableEnsured = true;
    }
    return *db;
}

void SettingsStore::Private::beginIfPending(SqliteDatabase &database)
{
    if (depth == 0 || begun)
        return;
    // A read-only file can give a consistent read but takes no write lock.
    database.execute(database.isReadOnly() ? "BEGIN" : "BEGIN IMMEDIATE");
    begun = true;
}

void SettingsStore::Private::dropIfReplaced()
{
    if (!db || begun)
        return;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_dev != device ||
        info.st_ino != inode)
        db.reset();
}

void SettingsStore::Private::moveAside(const QString &reason)
{
    db.reset();
    begun = false;
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString backup = stem;
    for (int n = 2; QFileInfo::exists(backup) || QFileInfo(backup).isSymLink(); ++n)
        backup = stem + QLatin1Char('-') + QString::number(n);
    // QFile::rename never replaces an existing file, so an older backup survives a race too.
    QFile file(path);
    if (!file.rename(backup)) {
        // Another process of the user found it first, moved it and told the user.
        if (!QFileInfo::exists(path))
            return;
        throw Failure(Failure::AccessError,
                      SettingsStore::tr("The settings file %1 is damaged (%2) and could not be "
                                        "moved aside: %3")
                          .arg(path, reason, file.errorString()));
    }
    for (const char *suffix : CompanionSuffixes) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, backup + QLatin1String(suffix));
    }
    reporter.failed(SettingsStore::tr("The settings file %1 could not be read: %2.\n\nIt was "
                                      "moved to %3, and Tallomir starts with empty settings.")
                        .arg(path, reason, backup),
                    ProgramName);
}

std::optional<SqliteStatement> SettingsStore::Private::prepareOnTable(SqliteDatabase &database,
                                                                      const char *sql)
{
    try {
        return database.prepare(sql);
    } catch (const SqliteError &error) {
        if (error.primaryCode() != SQLITE_ERROR)
            throw;
        if (database.prepare(FindTableSql).step())
            throw;
        return std::nullopt;
    }
}

Failure SettingsStore::Private::accessFailure(Access access, const QString &reason) const
{
    return Failure(
        Failure::AccessError,
        access == Access::Read
            ? SettingsStore::tr("The settings file %1 could not be read: %2").arg(path, reason)
            : SettingsStore::tr("The settings file %1 could not be written: %2").arg(path, reason));
}

SettingsStore::SettingsStore(Reporter &reporter) : SettingsStore(reporter, defaultPath()) {}

SettingsStore::SettingsStore(Reporter &reporter, const QString &filePath)
    : m_d(std::make_unique<Private>(reporter, filePath))
{}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultPath()
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/Tallomir/settings.sqlite");
}

QString SettingsStore::filePath() const
{
    return m_d->path;
}

QString SettingsStore::ReadSetting(const QString &section, const QString &key,
                                   const QString &defaultValue)
{
    return m_d->guarded(Private::Access::Read, [&]() -> QString {
        SqliteDatabase *db = m_d->openForReading();
        if (!db)
            return defaultValue;
        std::optional<SqliteStatement> select = m_d->prepareOnTable(*db, SelectSql);
        if (!select || !select->bind(1, section).bind(2, key).step())
            return defaultValue;
        return select->columnText(0);
    });
}

QString SettingsStore::ReadSetting(const QString &section, const QString &key, double defaultValue)
{
    return ReadSetting(section, key, QString::number(defaultValue, 'g', 15));
}

void SettingsStore::WriteSetting(const QString &section, const QString &key, const QString &value)
{
    m_d->guarded(Private::Access::Write, [&] {
        SqliteStatement upsert = m_d->openForWriting().prepare(UpsertSql);
        upsert.bind(1, section).bind(2, key).bind(3, value).step();
    });
}

void SettingsStore::RemoveSetting(const QString &section, const QString &key)
{
    const bool removed = m_d->guarded(Private::Access::Write, [&] {
        SqliteDatabase *db = m_d->openForReading();
        if (!db)
            return false;
        std::optional<SqliteStatement> remove = m_d->prepareOnTable(*db, DeleteSql);
        if (!remove)
            return false;
        remove->bind(1, section).bind(2, key).step();
        return db->changes() > 0;
    });
    if (!removed)
        throw Failure(Failure::InvalidCall,
                      tr("There is no setting %1 in section %2").arg(key, section));
}

void SettingsStore::RemoveSection(const QString &section)
{
    const bool removed = m_d->guarded(Private::Access::Write, [&] {
        SqliteDatabase *db = m_d->openForReading();
        if (!db)
            return false;
        std::optional<SqliteStatement> remove = m_d->prepareOnTable(*db, DeleteSectionSql);
        if (!remove)
            return false;
        remove->bind(1, section).step();
        return db->changes() > 0;
    });
    if (!removed)
        throw Failure(Failure::InvalidCall, tr("There is no settings section %1").arg(section));
}

void SettingsStore::UninstallSettings()
{
    bool removed = true;
    try {
        DeleteRegistryKey();
    } catch (const Failure &) {
        removed = false;
    }
    if (removed)
        m_d->reporter.notice(tr("Registry entries sucessfully removed"), tr(UninstallTitle));
    else
        m_d->reporter.failed(tr("Could not remove Initialisation settings from registry.\r\n"
                                "This could be because they have already been removed."),
                             tr(UninstallTitle));
}

void SettingsStore::DeleteRegistryKey()
{
    m_d->db.reset();
    m_d->begun = false;
    bool found = false;
    QStringList files{m_d->path};
    for (const char *suffix : CompanionSuffixes)
        files.append(m_d->path + QLatin1String(suffix));
    // Backups of damaged files (with their companions) are the store's too.
    const QFileInfo store(m_d->path);
    const QStringList backups =
        QDir(store.path())
            .entryList({store.fileName() + QStringLiteral(".damaged-*")},
                       QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
    for (const QString &backup : backups)
        files.append(fullPathOf(store.path(), backup));
    for (const QString &name : files) {
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            continue;
        found = true;
        QFile file(name);
        if (!file.remove())
            throw Failure(
                Failure::NotRemoved,
                tr("The settings file %1 could not be removed: %2").arg(name, file.errorString()));
    }
    if (!found)
        throw Failure(Failure::NotRemoved,
                      tr("There are no settings to remove at %1").arg(m_d->path));
    // The folder goes too when nothing else lives in it, as before the first run.
    QDir().rmdir(QFileInfo(m_d->path).path());
}

SettingsStore::Transaction::Transaction(SettingsStore &store) : m_store(store)
{
    Private &d = *m_store.m_d;
    m_outermost = d.depth == 0;
    ++d.depth;
    if (!m_outermost)
        return;
    try {
        d.guarded(Private::Access::Read, [&] { d.openForReading(); });
    } catch (...) {
        --d.depth;
        throw;
    }
}

SettingsStore::Transaction::~Transaction()
{
    Private &d = *m_store.m_d;
    if (m_outermost && !m_done && d.begun && d.db)
        d.db->executeQuietly("ROLLBACK");
    if (m_outermost) {
        d.begun = false;
        d.readWithoutFile = false;
    }
    --d.depth;
}

void SettingsStore::Transaction::commit()
{
    Private &d = *m_store.m_d;
    if (m_done)
        return;
    if (m_outermost && d.begun && d.db) {
        try {
            d.db->execute("COMMIT");
        } catch (const SqliteError &error) {
            d.db->executeQuietly("ROLLBACK");
            d.begun = false;
            m_done = true;
            throw d.accessFailure(Private::Access::Write, error.message());
        }
        d.begun = false;
    }
    m_done = true;
}
