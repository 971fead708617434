/*
 * Launches the tool as a child process, directly or through setpriv. Both run() and start() build
 * their command in prepare(), which reads the ids kept by runAs(), so runAs() only affects later
 * launches. run() blocks and collects the output, while start() returns without waiting.
 */
#include "clirunner.h"

#include <QStandardPaths>

QString CliRunner::program()
{
    return QStringLiteral(TALLOMIR_CLI_PATH);
}

void CliRunner::prepare(QProcess &process, const QStringList &arguments) const
{
    if (m_uid < 0) {
        process.setProgram(program());
        process.setArguments(arguments);
        return;
    }
    process.setProgram(QStandardPaths::findExecutable(QStringLiteral("setpriv")));
    // After runAs(65534, 65534) the command is setpriv --reuid=65534 --regid=65534 --clear-groups
    // -- program, then the arguments.
    process.setArguments(QStringList{QStringLiteral("--reuid=%1").arg(m_uid),
                                     QStringLiteral("--regid=%1").arg(m_gid),
                                     QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                     program()} +
                         arguments);
}

CliResult CliRunner::run(const QStringList &arguments, const QByteArray &input,
                         const QString &workingFolder) const
{
    QProcess process;
    prepare(process, arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start();
    CliResult result;
    // A failed start gives the defaults: exit code -1, not crashed, no output.
    if (!process.waitForStarted(30000))
        return result;
    process.write(input);
    // Lets the tool see end of input once the pending bytes are sent.
    process.closeWriteChannel();
    // A killed process reports CrashExit, so a timeout comes back as crashed.
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

std::unique_ptr<QProcess> CliRunner::start(const QStringList &arguments,
                                           const QString &inputFile) const
{
    auto process = std::make_unique<QProcess>();
    prepare(*process, arguments);
    process->setStandardInputFile(inputFile);
    // The output is discarded because an unread pipe could fill up and block the tool.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // The caller owns the process; destroying it while it runs kills it.
    return process;
}

void CliRunner::runAs(int uid, int gid)
{
    m_uid = uid;
    m_gid = gid;
}

bool CliRunner::canRunAsOtherUser()
{
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return false;
    QProcess probe;
    probe.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("true")});
    // Finding setpriv is not enough, since changing ids needs privileges.
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}
