#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class Reporter;
class SqliteDatabase;

// The per-user settings store: section -> key -> string value, kept in an SQLite database.
// Names match without regard to letter case. Every write is committed before the call returns;
// every read sees what other processes committed. Nothing is cached.
//
// The database file comes into being at the first write; reads of a store without a file give
// their defaults. A file that SQLite reports as not a database or damaged is moved aside
// (the user is told where, through the reporter) and the store starts empty. A store that
// cannot be read or written raises Failure::AccessError (75), naming the file and the reason.
class SettingsStore
{
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)

public:
    // The store at defaultPath().
    explicit SettingsStore(Reporter &reporter);
    // The store at filePath (tests, tools).
    SettingsStore(Reporter &reporter, const QString &filePath);
    ~SettingsStore();

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // $XDG_CONFIG_HOME/Tallomir/settings.sqlite, or ~/.config/Tallomir/settings.sqlite.
    static QString defaultPath();
    QString filePath() const;

    // The stored value, or defaultValue when the key, its section or the store is missing.
    QString ReadSetting(const QString &section, const QString &key,
                        const QString &defaultValue = QString());
    QString ReadSetting(const QString &section, const QString &key, double defaultValue);
    void WriteSetting(const QString &section, const QString &key, const QString &value);
    // Failure::InvalidCall (5) when the key or section does not exist.
    void RemoveSetting(const QString &section, const QString &key);
    void RemoveSection(const QString &section);

    // Removes everything the program stored and reports the outcome (titled "Uninstall").
    void UninstallSettings();
    // Removes the database file with its journal; Failure::NotRemoved (17) when there is
    // none or the removal fails.
    void DeleteRegistryKey();

    // One write transaction (BEGIN IMMEDIATE). Nestable: only the outermost one begins and
    // commits. Rolls back when destroyed uncommitted (a failure escaped).
    class Transaction
    {
    public:
        explicit Transaction(SettingsStore &store);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        SettingsStore &m_store;
        bool m_outermost = false;
        bool m_done = false;
    };

private:
    struct Private;
    std::unique_ptr<Private> m_d;
};
