/*
 * Scans real folder trees built in temporary directories and checks which files are listed, in
 * what order, and what remains after a stop. FolderScanner appends to the list it is given and
 * remembers the folders it has read, so one scanner can serve several calls. The last test hands
 * such a scan to PlayListModel::entriesFromDrop() as the callback for dropped folders. Results are
 * compared as paths relative to the scanned root.
 */
#include "filelistmodel.h"
#include "folderscanner.h"
#include "playlistmodel.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Full paths, relative to root.
QStringList pathsOf(const PlayList &entries, const QString &root)
{
    QStringList paths;
    // The path is made relative as text, without following links, so a file reached through a link
    // shows the way it was found: out/w.mp3, not ../outside/w.mp3.
    for (const PlayListEntry &entry : entries)
        paths.append(QDir(root).relativeFilePath(entry.folder + QLatin1Char('/') + entry.fileName));
    return paths;
}

} // namespace

class TestFolderScanner : public QObject
{
    Q_OBJECT

private slots:
    void nestedFoldersInNameOrder();
    void stopKeepsWhatWasFound();
    void numbersInNaturalOrder();
    void dropOfFilesAndFolders();
};

void TestFolderScanner::nestedFoldersInNameOrder()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    for (const char *name : {"root/b.mp3", "root/A.MP3", "root/m.mp3", "root/c.txt",
                             "root/.hidden.mp3", "root/.hiddendir/x.mp3", "root/Lib/q.mp3",
                             "root/Sub/z.mp3", "root/Sub/deeper/y.mp3", "outside/w.mp3"})
        writeAll(dir.filePath(QString::fromLatin1(name)));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("root/empty"))));
    // A loop back up, a second way into a folder, a way out, a broken link and a pipe.
    QVERIFY(QFile::link(QStringLiteral(".."), dir.filePath(QStringLiteral("root/Sub/loop"))));
    // Sorts after Sub, so the folder is already read under its own name when the link's turn
    // comes, and z.mp3 is listed once.
    QVERIFY(QFile::link(QStringLiteral("Sub"), dir.filePath(QStringLiteral("root/zlink"))));
    QVERIFY(QFile::link(QStringLiteral("../outside"), dir.filePath(QStringLiteral("root/out"))));
    QVERIFY(
        QFile::link(QStringLiteral("gone.mp3"), dir.filePath(QStringLiteral("root/broken.mp3"))));
    // The name fits the pattern, so only the file type can rule it out. Opening a pipe for reading
    // would block until somebody writes to it.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("root/pipe.mp3"))).constData(),
                      0600),
             0);

    FolderScanner scanner(FileListModel::patternFor(QStringLiteral(".mp3")));
    PlayList entries;
    QVERIFY(scanner.scan(root, entries));
    // Case is ignored both in the pattern and in the order, and folders are sorted among the
    // files: Lib falls between b and m. Hidden names, c.txt, the broken link and the pipe are
    // absent.
    const QStringList expected{QStringLiteral("A.MP3"),     QStringLiteral("b.mp3"),
                               QStringLiteral("Lib/q.mp3"), QStringLiteral("m.mp3"),
                               QStringLiteral("out/w.mp3"), QStringLiteral("Sub/deeper/y.mp3"),
                               QStringLiteral("Sub/z.mp3")};
    QCOMPARE(pathsOf(entries, root), expected);
    QCOMPARE(entries.at(2).folder, root + QStringLiteral("/Lib"));
    QCOMPARE(scanner.found(), expected.size());
    // The same scan (one drop of a folder and one inside it) reads no folder twice.
    QVERIFY(scanner.scan(root + QStringLiteral("/Sub"), entries));
    // The second call succeeds without adding anything, and the seven entries already in the list
    // stay.
    QCOMPARE(entries.size(), expected.size());
}

void TestFolderScanner::stopKeepsWhatWasFound()
{
    QTemporaryDir dir;
    // Padding to three digits makes name order equal number order, so the last name kept tells how
    // many files were taken.
    for (int i = 0; i < 600; ++i)
        writeAll(dir.filePath(QStringLiteral("%1.mp3").arg(i, 3, 10, QLatin1Char('0'))));
    qsizetype lastReport = -1;
    // The callback receives the count so far, and returning false ends the scan.
    FolderScanner scanner(FileListModel::patternFor(QStringLiteral(".*")), [&](qsizetype found) {
        lastReport = found;
        return found < 256;
    });
    PlayList entries;
    // A stopped scan returns false but leaves its entries in the list. Counting starts at 000.mp3,
    // so the 256th and last one is 255.mp3.
    QVERIFY(!scanner.scan(dir.path(), entries));
    QCOMPARE(lastReport, 256);
    QCOMPARE(entries.size(), 256);
    QCOMPARE(entries.constLast().fileName, QStringLiteral("255.mp3"));
}

// A drop of files and folders keeps the order of the drop, the folders' files at their place;
// once the reading is stopped, the rest of the drop is left out.
void TestFolderScanner::numbersInNaturalOrder()
{
    // Folders and files alike: a run of digits by its value.
    QTemporaryDir dir;
    for (const char *name :
         {"CD10/1.mp3", "CD2/10.mp3", "CD2/9.mp3", "CD2/09b.mp3", "track10.mp3", "Track9.mp3"})
        writeAll(dir.filePath(QString::fromLatin1(name)));
    FolderScanner scanner(FileListModel::patternFor(QStringLiteral(".mp3")));
    PlayList entries;
    QVERIFY(scanner.scan(dir.path(), entries));
    // Plain character order would put CD10 before CD2 and track10 before Track9. By value 2 < 10
    // and 9 < 10; 9 and 09 are equal, so the next character decides and "." comes before "b".
    QCOMPARE(pathsOf(entries, dir.path()),
             (QStringList{QStringLiteral("CD2/9.mp3"), QStringLiteral("CD2/09b.mp3"),
                          QStringLiteral("CD2/10.mp3"), QStringLiteral("CD10/1.mp3"),
                          QStringLiteral("Track9.mp3"), QStringLiteral("track10.mp3")}));
}

// Files and folders are mixed in the drop to show that each folder's sorted content takes the
// folder's own place, between one.mp3 and two.mp3 for f.
void TestFolderScanner::dropOfFilesAndFolders()
{
    QTemporaryDir dir;
    for (const char *name : {"one.mp3", "f/b.mp3", "f/a.mp3", "two.mp3", "g/c.mp3"})
        writeAll(dir.filePath(QString::fromLatin1(name)));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("one.mp3"))),
                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("f"))),
                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("two.mp3"))),
                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("g")))});
    QVERIFY(PlayListModel::dropHasFolders(&data));
    FolderScanner scanner(FileListModel::patternFor(QStringLiteral("mp3")));
    int folders = 0;
    // One scanner is shared by all folders of the drop; the counter shows how often the model asks
    // for a folder to be read.
    const auto read = [&](const QString &folder, PlayList &entries) {
        ++folders;
        return scanner.scan(folder, entries);
    };
    bool accepted = false;
    PlayList entries = PlayListModel::entriesFromDrop(&data, QStringLiteral("/x"), &accepted, read);
    QVERIFY(accepted);
    QCOMPARE(pathsOf(entries, dir.path()),
             (QStringList{QStringLiteral("one.mp3"), QStringLiteral("f/a.mp3"),
                          QStringLiteral("f/b.mp3"), QStringLiteral("two.mp3"),
                          QStringLiteral("g/c.mp3")}));
    // Only f and g go through the callback; the two plain files are added without it.
    QCOMPARE(folders, 2);

    // Stands in for a scan interrupted after its first file: one entry is added, then false is
    // returned.
    const auto stop = [](const QString &, PlayList &entries) {
        entries.append({QStringLiteral("found"), QStringLiteral("/f")});
        return false;
    };
    entries = PlayListModel::entriesFromDrop(&data, QStringLiteral("/x"), &accepted, stop);
    QVERIFY(accepted);
    // one.mp3 comes before the first folder and "found" from the interrupted reading, which makes
    // two; two.mp3 and g are never reached. The drop still counts as accepted.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.constLast().fileName, QStringLiteral("found"));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("one.mp3")))});
    QVERIFY(!PlayListModel::dropHasFolders(&files));
}

QTEST_MAIN(TestFolderScanner)
#include "tst_folderscanner.moc"
