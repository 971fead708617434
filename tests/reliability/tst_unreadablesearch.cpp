// A repair whose search folder holds a folder the user may not read: the tool runs as another
// user (root reads every folder), skips that folder, counts it and finds what it can.

#include "clirunner.h"
#include "formatcatalogue.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testfiles.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Serves as both user and group id, for the files' owner in giveTo and for the tool's process in
// runAs, so that the two match.
constexpr int Nobody = 65534;

// The folder and everything in it made the user's.
bool giveTo(const QString &folder, int uid)
{
    // The iterator below yields only what is inside the folder, so the folder itself is changed
    // first.
    bool given = ::chown(QFile::encodeName(folder).constData(), uid, uid) == 0;
    QDirIterator items(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    // The chown stands before "&& given" so that one failure does not stop the rest from being
    // changed.
    while (items.hasNext())
        given = ::chown(QFile::encodeName(items.next()).constData(), uid, uid) == 0 && given;
    return given;
}

} // namespace

class UnreadableSearch : public QObject
{
    Q_OBJECT

private slots:
    void unreadableFolderIsSkippedAndCounted();
};

void UnreadableSearch::unreadableFolderIsSkippedAndCounted()
{
    if (::geteuid() != 0 || !CliRunner::canRunAsOtherUser())
        QSKIP("without root and setpriv the tool cannot run as a user who lacks a permission");
    TempConfig config;
    {
        // The block closes the store before its files get a new owner and another process opens
        // them.
        RecordingReporter reporter;
        SettingsStore store(reporter);
        FormatCatalogue(store, reporter)
            .StoreFormat(QStringLiteral("M3U"), QStringLiteral(".m3u"), QStringLiteral("#EXTM3U"),
                         QStringLiteral("%F"), QString(), 0);
    }
    QTemporaryDir work;
    const QString root = work.path();
    writeAll(root + QStringLiteral("/lib/open/a.mp3"));
    writeAll(root + QStringLiteral("/lib/closed/b.mp3"));
    const QString list = root + QStringLiteral("/list.m3u");
    writeAll(list, "#EXTM3U\r\n/old/a.mp3\r\n/old/b.mp3\r\n");
    QVERIFY(giveTo(root, Nobody));
    // The tool has to reach its configuration as that user too, not only the lists.
    QVERIFY(giveTo(config.home(), Nobody));
    // No permission at all, because the user now owns the folder and any owner right would let the
    // tool in.
    QVERIFY(
        QFile::setPermissions(root + QStringLiteral("/lib/closed"), QFileDevice::Permissions()));

    CliRunner cli;
    cli.runAs(Nobody, Nobody);
    const CliResult result = cli.run({QStringLiteral("repair"), list, QStringLiteral("--search"),
                                      root + QStringLiteral("/lib"), QStringLiteral("--dry-run")});
    QVERIFY2(!result.crashed, result.err.constData());
    // b.mp3 does exist, but only inside the closed folder, so entry 2 counts as missing and the
    // exit code is not 0.
    QCOMPARE(result.exitCode, 5);
    QCOMPARE(result.outText(), QStringLiteral("1: /old/a.mp3 -> %1/lib/open/a.mp3\n"
                                              "2: missing: /old/b.mp3\n")
                                   .arg(root));
    QVERIFY2(result.err.contains("1 unreadable folder"), result.err.constData());
    // Access is given back before the temp folder is deleted at the end of the function.
    QFile::setPermissions(root + QStringLiteral("/lib/closed"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_GUILESS_MAIN(UnreadableSearch)
#include "tst_unreadablesearch.moc"
