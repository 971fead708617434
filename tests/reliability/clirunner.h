#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// What one run of tallomir-cli gave.
struct CliResult
{
    int exitCode = -1;
    bool crashed = false; // ended by a signal
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Runs the built tallomir-cli as a process, with the test's environment (XDG_CONFIG_HOME from
// TempConfig), optionally as another user through setpriv.
class CliRunner
{
public:
    static QString program();

    // Runs to its end (or a minute): arguments, standard input, working folder.
    CliResult run(const QStringList &arguments, const QByteArray &input = QByteArray(),
                  const QString &workingFolder = QString()) const;
    // Starts it with standard input from a file and gives the running process.
    std::unique_ptr<QProcess> start(const QStringList &arguments, const QString &inputFile) const;

    // From now on runs as this user and group id (setpriv), or as the caller when uid < 0.
    void runAs(int uid, int gid);
    // True when setpriv can run a program as another user here.
    static bool canRunAsOtherUser();

private:
    void prepare(QProcess &process, const QStringList &arguments) const;

    int m_uid = -1;
    int m_gid = -1;
};
