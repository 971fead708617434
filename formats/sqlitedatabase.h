#pragma once

#include <QString>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A failed SQLite call: its result code and the connection's message for it.
class SqliteError : public std::runtime_error
{
public:
    SqliteError(int code, const QString &message);
    // The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...), without extended bits.
    int primaryCode() const { return m_code & 0xff; }
    QString message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

class SqliteStatement;

// RAII wrapper over an sqlite3 connection. Failures raise SqliteError.
class SqliteDatabase
{
public:
    enum class Mode { ReadWrite, ReadWriteCreate };

    SqliteDatabase(const QString &path, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Runs statements without parameters or results.
    void execute(const char *sql);
    // The same, its failure ignored: a rollback while a failure is already on its way.
    void executeQuietly(const char *sql) noexcept;
    SqliteStatement prepare(const char *sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // True when the file could only be opened for reading.
    bool isReadOnly() const;
    void setBusyTimeout(int milliseconds);

    // SQLite's text for a result code.
    static QString errorText(int code);
    // Raises SqliteError for code with the connection's current message.
    [[noreturn]] void raise(int code) const;

private:
    sqlite3 *m_db = nullptr;
};

// A prepared statement with bound parameters. Parameters are numbered from 1, columns from 0.
class SqliteStatement
{
public:
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&) = delete;
    SqliteStatement(const SqliteStatement &) = delete;
    ~SqliteStatement();

    SqliteStatement &bind(int index, const QString &value);
    // True while a row is available; false when the statement is done.
    bool step();
    QString columnText(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(const SqliteDatabase &db, sqlite3_stmt *statement);

    const SqliteDatabase *m_db;
    sqlite3_stmt *m_statement;
};
