/*
 * Wraps an SQLite connection and its prepared statements so that a failing call becomes an
 * SqliteError carrying the result code and a readable message. A statement comes from prepare(),
 * takes its parameters through bind(), then gives rows while step() is true. It keeps a pointer to
 * its database for raising errors, so the database must outlive its use.
 */
#include "sqlitedatabase.h"

#include <cstring>
#include <sqlite3.h>

namespace {

// The connection's message, with the operating system's reason where SQLite has one.
QString messageOf(sqlite3 *db, int code)
{
    QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (systemError != 0)
        message += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
    return message;
}

} // namespace

SqliteError::SqliteError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message)
{}

SqliteDatabase::SqliteDatabase(const QString &path, Mode mode)
{
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadWriteCreate)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite usually
        // hands back a handle even when opening fails, and the destructor does not run after a
        // throwing constructor, so it is closed here.
        const SqliteError error(rc, messageOf(m_db, rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error;
    }
    // Codes now carry detail in the higher bits: 266 (a failed read) is 10 + 256, and
    // primaryCode() masks it back to 10.
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::execute(const char *sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raise(rc);
}

void SqliteDatabase::executeQuietly(const char *sql) noexcept
{
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

QString SqliteDatabase::errorText(int code)
{
    return QString::fromUtf8(sqlite3_errstr(code));
}

SqliteStatement SqliteDatabase::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        raise(rc);
    return SqliteStatement(*this, statement);
}

int SqliteDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

bool SqliteDatabase::isReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void SqliteDatabase::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

void SqliteDatabase::raise(int code) const
{
    throw SqliteError(code, messageOf(m_db, code));
}

SqliteStatement::SqliteStatement(const SqliteDatabase &db, sqlite3_stmt *statement)
    : m_db(&db), m_statement(statement)
{}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_statement(other.m_statement)
{
    // Finalizing null does nothing, so only the new owner frees the statement.
    other.m_statement = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns.
    const int rc =
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_db->raise(rc);
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db->raise(rc);
}

QString SqliteStatement::columnText(int column) const
{
    // Text first, then its length: fetching the text may convert the value and change its byte
    // count. An SQL NULL gives a null QString.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}
