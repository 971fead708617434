// A save of a large list killed at random moments leaves the complete old file or the complete
// new one, never a mixture, and a finished save leaves no temporary file behind.

#include "clirunner.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// count paths, one a line, under folder.
QByteArray paths(const QString &folder, int count)
{
    QByteArray paths;
    for (int i = 0; i < count; ++i)
        paths += folder.toUtf8() + "/album " + QByteArray::number(i / 12) + "/track " +
                 QByteArray::number(i) + ".mp3\n";
    return paths;
}

} // namespace

class CrashSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOldOrNewFile();
};

void CrashSafeSave::killedSaveLeavesOldOrNewFile()
{
    TempConfig config;
    QTemporaryDir lists;  // where the play list lives: nothing else may appear in it
    QTemporaryDir inputs; // the entries fed to the tool
    const CliRunner cli;
    const CliResult stored =
        cli.run({QStringLiteral("store-format"), QStringLiteral("Big"),
                 QStringLiteral("--extension"), QStringLiteral(".big"), QStringLiteral("--header"),
                 QStringLiteral("[big %N]"), QStringLiteral("--body"), QStringLiteral("%n=%F"),
                 QStringLiteral("--footer"), QStringLiteral("end")});
    QCOMPARE(stored.exitCode, 0);

    const QString target = lists.filePath(QStringLiteral("party.big"));
    const QString oldInput = inputs.filePath(QStringLiteral("old.txt"));
    const QString newInput = inputs.filePath(QStringLiteral("new.txt"));
    writeAll(oldInput, paths(QStringLiteral("/old music"), 150000));
    writeAll(newInput, paths(QStringLiteral("/new music"), 200000));
    const QStringList save{QStringLiteral("save"), target, QStringLiteral("--folder"),
                           QStringLiteral("/shown")};

    // The two complete files, and how long a whole save takes.
    auto process = cli.start(save, oldInput);
    QVERIFY(process->waitForFinished(120000));
    QCOMPARE(process->exitCode(), 0);
    const QByteArray oldBytes = readAll(target);
    QElapsedTimer timer;
    timer.start();
    process = cli.start(save, newInput);
    QVERIFY(process->waitForFinished(120000));
    const qint64 saveMs = qMax<qint64>(timer.elapsed(), 20);
    QCOMPARE(process->exitCode(), 0);
    const QByteArray newBytes = readAll(target);
    QVERIFY(oldBytes.startsWith("[big 150000]\r\n1=/old music/album 0/track 0.mp3\r\n"));
    QVERIFY(oldBytes.endsWith("\r\nend\r\n"));
    QVERIFY(newBytes.startsWith("[big 200000]\r\n"));
    QCOMPARE(QDir(lists.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("party.big")});

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("one save takes %lld ms; kill delays drawn with seed %u", saveMs, seed);
    QRandomGenerator random(seed);
    int killed = 0;
    int finished = 0;
    for (int round = 0; round < 40; ++round) {
        QDir dir(lists.path());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY(dir.remove(name));
        writeAll(target, oldBytes);

        const int delayUs = int(random.bounded(quint32(saveMs * 1300)));
        process = cli.start(save, newInput);
        QVERIFY(process->waitForStarted());
        QThread::usleep(delayUs);
        process->kill();
        QVERIFY(process->waitForFinished(120000));
        const bool wasKilled = process->exitStatus() == QProcess::CrashExit;

        const QByteArray now = readAll(target);
        if (now != oldBytes && now != newBytes)
            QFAIL(qPrintable(QStringLiteral("round %1, killed after %2 us: the file is neither the "
                                            "old nor the new one (%3 bytes)")
                                 .arg(round)
                                 .arg(delayUs)
                                 .arg(now.size())));
        if (wasKilled) {
            ++killed;
        } else {
            ++finished;
            QCOMPARE(process->exitCode(), 0);
            QCOMPARE(now, newBytes);
            QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden | QDir::System),
                     QStringList{QStringLiteral("party.big")});
        }
    }
    qInfo("%d saves killed, %d finished", killed, finished);
    QVERIFY2(killed > 0, "no save was killed: the delays miss the save");
}

QTEST_GUILESS_MAIN(CrashSafeSave)
#include "tst_crashsafesave.moc"
