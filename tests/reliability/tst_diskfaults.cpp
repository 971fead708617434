// A full disk, a read-only folder and a folder the user may not write: the save and the store
// report the file and the reason, and leave the old file and the store as they were.

#include "clirunner.h"
#include "diskfault.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QByteArray paths(int count)
{
    QByteArray paths;
    for (int i = 0; i < count; ++i)
        paths += "/music/album/track " + QByteArray::number(i) + ".mp3\n";
    return paths;
}

} // namespace

Q_DECLARE_METATYPE(DiskFaultMaker)

class DiskFaults : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void storeThatCannotBeWritten_data();
    void storeThatCannotBeWritten();
};

void DiskFaults::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<DiskFaultMaker>("fault");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("reason"); // a pattern: the system's reason, or the writer's own

    QTest::newRow("full disk, existing file")
        << &fillDisk << true << QStringLiteral("No space left on device");
    QTest::newRow("full disk, new file")
        << &fillDisk << false << QStringLiteral("No space left on device");
    QTest::newRow("read-only folder, existing file")
        << &makeReadOnlyFolder << true << QStringLiteral("Read-only file system|read-only");
    QTest::newRow("read-only folder, new file")
        << &makeReadOnlyFolder << false << QStringLiteral("Read-only file system");
    QTest::newRow("folder of another user, existing file")
        << &leaveFolderToItsOwner << true << QStringLiteral("Permission denied|read-only");
    QTest::newRow("folder of another user, new file")
        << &leaveFolderToItsOwner << false << QStringLiteral("Permission denied");
}

void DiskFaults::failedSaveKeepsOldFile()
{
    QFETCH(DiskFaultMaker, fault);
    QFETCH(bool, fileExists);
    QFETCH(QString, reason);

    TempConfig config;
    CliRunner cli;
    QCOMPARE(
        cli.run({QStringLiteral("store-format"), QStringLiteral("Numbered"),
                 QStringLiteral("--extension"), QStringLiteral(".lst"), QStringLiteral("--header"),
                 QStringLiteral("[list]"), QStringLiteral("--body"), QStringLiteral("%n=%F")})
            .exitCode,
        0);
    const QByteArray formatBefore =
        cli.run({QStringLiteral("format"), QStringLiteral("Numbered")}).out;

    QTemporaryDir plainFolder; // outlives the mount over it
    const std::unique_ptr<DiskFault> disk = fault();
    QString whyNot;
    if (!disk->prepare(plainFolder.path(), whyNot))
        QSKIP(qPrintable(whyNot));
    const QString folder = disk->Folder();
    const QString target = folder + QStringLiteral("/party.lst");
    if (fileExists)
        QCOMPARE(cli.run({QStringLiteral("save"), target}, paths(3)).exitCode, 0);
    const QByteArray before = readAll(target);

    if (!disk->breakFolder(cli, whyNot))
        QSKIP(qPrintable(whyNot));
    const QStringList filesBefore = filesIn(folder);

    const CliResult saved = cli.run({QStringLiteral("save"), target}, paths(50000));
    QVERIFY2(!saved.crashed, saved.err.constData());
    QCOMPARE(saved.exitCode, 4);
    QVERIFY2(saved.errText().contains(target), saved.err.constData());
    QVERIFY2(saved.errText().contains(QRegularExpression(reason)), saved.err.constData());
    QCOMPARE(readAll(target), before);
    QCOMPARE(filesIn(folder), filesBefore);

    const CliResult format = cli.run({QStringLiteral("format"), QStringLiteral("Numbered")});
    QCOMPARE(format.exitCode, 0);
    QCOMPARE(format.out, formatBefore);
}

void DiskFaults::storeThatCannotBeWritten_data()
{
    QTest::addColumn<DiskFaultMaker>("fault");
    QTest::newRow("full disk") << &fillDisk;
    QTest::newRow("read-only folder") << &makeReadOnlyFolder;
}

// The store refuses the write with the store's path, keeps every format it had, and works
// again, undamaged and not moved aside, once the disk has room or can be written.
void DiskFaults::storeThatCannotBeWritten()
{
    QFETCH(DiskFaultMaker, fault);

    TempConfig config;
    const std::unique_ptr<DiskFault> disk = fault();
    QString whyNot;
    if (!disk->prepare(config.home(), whyNot))
        QSKIP(qPrintable(whyNot));
    const QString home = disk->Folder();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home)); // TempConfig restores it
    const QString storePath = home + QStringLiteral("/Tallomir/settings.sqlite");
    CliRunner cli;
    const QStringList storeKeep{QStringLiteral("store-format"), QStringLiteral("Keep"),
                                QStringLiteral("--extension"),  QStringLiteral(".keep"),
                                QStringLiteral("--header"),     QStringLiteral("#KEEP %D"),
                                QStringLiteral("--body"),       QStringLiteral("%F")};
    QCOMPARE(cli.run(storeKeep).exitCode, 0);
    const QByteArray keepBefore = cli.run({QStringLiteral("format"), QStringLiteral("Keep")}).out;

    if (!disk->breakFolder(cli, whyNot))
        QSKIP(qPrintable(whyNot));

    const QStringList storeLarge{QStringLiteral("store-format"), QStringLiteral("Large"),
                                 QStringLiteral("--extension"),  QStringLiteral(".large"),
                                 QStringLiteral("--header"),     QString(100000, QLatin1Char('h'))};
    const CliResult refused = cli.run(storeLarge);
    QVERIFY2(!refused.crashed, refused.err.constData());
    QCOMPARE(refused.exitCode, 4);
    QVERIFY2(refused.errText().contains(storePath), refused.err.constData());

    const CliResult listed = cli.run({QStringLiteral("formats")});
    QCOMPARE(listed.exitCode, 0);
    QCOMPARE(listed.outText(), QStringLiteral("Keep\n"));
    QCOMPARE(cli.run({QStringLiteral("format"), QStringLiteral("Keep")}).out, keepBefore);

    disk->mend();
    const CliResult storedLater = cli.run(storeLarge);
    QCOMPARE(storedLater.exitCode, 0);
    QCOMPARE(storedLater.err, QByteArray());
    QCOMPARE(cli.run({QStringLiteral("formats")}).outText(), QStringLiteral("Keep\nLarge\n"));
    QCOMPARE(filesIn(home + QStringLiteral("/Tallomir")),
             QStringList{QStringLiteral("settings.sqlite")});
}

QTEST_GUILESS_MAIN(DiskFaults)
#include "tst_diskfaults.moc"
