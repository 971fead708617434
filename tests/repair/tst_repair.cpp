// The folder map, the name index's walk, the choice among candidates and the plan of a repair,
// on real files in temp trees.

#include "foldermap.h"
#include "nameindex.h"
#include "pathhelpers.h"
#include "repairplan.h"
#include "taggedfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// "OLD=NEW" texts into a map.
FolderMap mapOf(const QStringList &pairs)
{
    // A text that parsePair refuses is left out without a word, so a mistyped pair in a test row
    // shows up as a path that was not mapped.
    FolderMap map;
    for (const QString &text : pairs) {
        const std::optional<FolderMap::Pair> pair = FolderMap::parsePair(text);
        if (pair)
            map.add(pair->from, pair->to);
    }
    return map;
}

// The entry's info keeps its defaults; tests that need tags or flags set them afterwards.
PlayListEntry entryOf(const QString &path)
{
    return {fileNameOfPath(path), FolderOfPath(path)};
}

// "N: FROM -> TO", "N: missing: PATH", "N: several: PATH | CANDIDATE | ...", with the temp
// tree's root written as "~".
QStringList lines(const RepairPlan &plan, const QString &root)
{
    // The path is taken by value because replace changes the string in place.
    const auto shown = [&](QString path) { return path.replace(root, u"~"_s); };
    QStringList lines;
    // The order is all changes, then all missing, then all ambiguous entries, and expected lists
    // have to follow it. One entry can appear twice, as changed and as missing. The two paths go
    // into a single arg call, so a "%" sequence in the first is not filled in by the second.
    for (const RepairPlan::Change &change : plan.changed())
        lines.append(u"%1: %2 -> %3"_s.arg(change.entry).arg(shown(change.from), shown(change.to)));
    for (const RepairPlan::Missing &missing : plan.missing())
        lines.append(u"%1: missing: %2"_s.arg(missing.entry).arg(shown(missing.path)));
    for (const RepairPlan::Ambiguous &ambiguous : plan.ambiguous()) {
        // The entry's own path comes first, followed by the candidates in the plan's order.
        QStringList parts{shown(ambiguous.path)};
        for (const QString &candidate : ambiguous.candidates)
            parts.append(shown(candidate));
        lines.append(u"%1: several: %2"_s.arg(ambiguous.entry).arg(parts.join(u" | "_s)));
    }
    return lines;
}

} // namespace

class RepairTest : public QObject
{
    Q_OBJECT

private slots:
    void folderMap_data();
    void folderMap();
    void parsePair_data();
    void parsePair();
    void plan_data();
    void plan();
    void tagsSettleTiedCandidates_data();
    void tagsSettleTiedCandidates();
    void walkSkipsLoopsAndHiddenFolders();
    void walkSkipsUnreadableFolders();
    void walkStopsWhenTold();
    void appliedKeepsWhatTheListGave();
    void mappedLeavesUrlsAndOthersAlone();
};

void RepairTest::folderMap_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // "-": no old folder matches

    const QStringList music{u"/home/old/Music=/srv/music"_s};
    QTest::newRow("folder") << music << u"/home/old/Music/a/b.mp3"_s << u"/srv/music/a/b.mp3"_s;
    // The path begins with the old folder's text but goes on with "2" instead of a separator, so
    // it is a different folder.
    QTest::newRow("only at a folder boundary") << music << u"/home/old/Music2/b.mp3"_s << u"-"_s;
    QTest::newRow("letter case counts on Linux") << music << u"/home/old/music/b.mp3"_s << u"-"_s;
    QTest::newRow("trailing separators") << QStringList{u"/home/old/Music/=/srv/music/"_s}
                                         << u"/home/old/Music/b.mp3"_s << u"/srv/music/b.mp3"_s;
    // Both old folders fit. Taking the first one given would produce /h/old/Music/b.mp3, so length
    // decides and not the order of the pairs.
    QTest::newRow("the longest old folder first")
        << QStringList{u"/home=/h"_s, u"/home/old/Music=/m"_s} << u"/home/old/Music/b.mp3"_s
        << u"/m/b.mp3"_s;
    // The new folder is itself a separator, so joining must not produce "//a/b.mp3".
    QTest::newRow("to the root") << QStringList{u"/mnt/disk=/"_s} << u"/mnt/disk/a/b.mp3"_s
                                 << u"/a/b.mp3"_s;
    QTest::newRow("from the root")
        << QStringList{u"/=/mnt/old"_s} << u"/a/b.mp3"_s << u"/mnt/old/a/b.mp3"_s;
    // An old folder with a drive letter is matched in any letter case and with either separator,
    // unlike the Linux folders above.
    const QStringList windows{u"D:\\Music=/home/me/Music"_s};
    QTest::newRow("Windows folder, drive path")
        << windows << u"D:/Music/Artist/01 Song.mp3"_s << u"/home/me/Music/Artist/01 Song.mp3"_s;
    // Only the matched part ignores letter case; the rest, "Artist/01 Song.mp3", is carried over
    // as written.
    QTest::newRow("Windows folder, any letter case")
        << windows << u"d:/MUSIC/Artist/01 Song.mp3"_s << u"/home/me/Music/Artist/01 Song.mp3"_s;
    // Backslashes in the part after the old folder become "/" in the result, since the new folder
    // is a Linux one.
    QTest::newRow("Windows folder, backslashes in the path")
        << windows << u"D:\\Music\\Artist\\01 Song.mp3"_s << u"/home/me/Music/Artist/01 Song.mp3"_s;
    QTest::newRow("Windows folder written with /")
        << QStringList{u"D:/Music=/home/me/Music"_s} << u"d:\\music\\a.mp3"_s
        << u"/home/me/Music/a.mp3"_s;
    QTest::newRow("Windows folder, not at a boundary")
        << windows << u"D:/Musical/a.mp3"_s << u"-"_s;
    // The separator after the drive belongs to the root; the rest still has to be joined with
    // exactly one "/".
    QTest::newRow("a drive root") << QStringList{u"E:\\=/media/e"_s} << u"E:/a/b.mp3"_s
                                  << u"/media/e/a/b.mp3"_s;
    QTest::newRow("another drive") << windows << u"E:/Music/a.mp3"_s << u"-"_s;
}

void RepairTest::folderMap()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const std::optional<QString> mapped = mapOf(pairs).mapped(path);
    // A path that no old folder matches gives an empty optional, which is compared as "-".
    QCOMPARE(mapped.value_or(u"-"_s), expected);
}

void RepairTest::parsePair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from"); // "-": refused
    QTest::addColumn<QString>("to");

    QTest::newRow("plain") << u"/a=/b"_s << u"/a"_s << u"/b"_s;
    // The new folder can therefore contain "=", while an old folder cannot.
    QTest::newRow("split at the first =") << u"/a=/b=c"_s << u"/a"_s << u"/b=c"_s;
    QTest::newRow("no =") << u"/a"_s << u"-"_s << QString();
    QTest::newRow("no old folder") << u"=/b"_s << u"-"_s << QString();
}

// The new folder is compared only for accepted pairs; the rows that are refused leave it empty.
void RepairTest::parsePair()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const std::optional<FolderMap::Pair> pair = FolderMap::parsePair(text);
    QCOMPARE(pair ? pair->from : u"-"_s, from);
    if (pair)
        QCOMPARE(pair->to, to);
}

// "~" is replaced by the tree's root in entries and pairs. Files and search folders are always
// placed under the root and are written without it. The expected texts keep "~", because lines()
// puts it back.
void RepairTest::plan_data()
{
    QTest::addColumn<QStringList>("files");   // made under the tree's root "~"
    QTest::addColumn<QStringList>("entries"); // paths, "~" for the root
    QTest::addColumn<QStringList>("pairs");   // the folder map
    QTest::addColumn<QStringList>("search");  // folders under "~"; none: nothing is looked for
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("moved folder") << QStringList{u"new/Artist/Album/01 Song.mp3"_s}
                                  << QStringList{u"/gone/Music/Artist/Album/01 Song.mp3"_s}
                                  << QStringList{} << QStringList{u"new"_s}
                                  << QStringList{u"1: /gone/Music/Artist/Album/01 Song.mp3 -> "
                                                 "~/new/Artist/Album/01 Song.mp3"_s};
    QTest::newRow("renamed folder")
        << QStringList{u"Music/Artist/Best Of/a.mp3"_s}
        << QStringList{u"~/Music/Artist/Greatest/a.mp3"_s} << QStringList{}
        << QStringList{u"Music"_s}
        << QStringList{u"1: ~/Music/Artist/Greatest/a.mp3 -> ~/Music/Artist/Best Of/a.mp3"_s};
    // The match ignores letter case for "Ü" as well, not just for ASCII letters, and the result
    // takes the spelling on disk.
    QTest::newRow("letter case changed")
        << QStringList{u"Music/a/01 Über Song.MP3"_s}
        << QStringList{u"~/Music/a/01 über song.mp3"_s} << QStringList{} << QStringList{u"Music"_s}
        << QStringList{u"1: ~/Music/a/01 über song.mp3 -> ~/Music/a/01 Über Song.MP3"_s};
    // Both files match when letter case is ignored, but b/song.mp3 has the very same name and wins
    // without any look at the folders.
    QTest::newRow("the same name first, then letter case")
        << QStringList{u"a/Song.mp3"_s, u"b/song.mp3"_s} << QStringList{u"/gone/song.mp3"_s}
        << QStringList{} << QStringList{u"a"_s, u"b"_s}
        << QStringList{u"1: /gone/song.mp3 -> ~/b/song.mp3"_s};
    // Entry 3 is listed twice: the map still rewrites its path, and the rewritten path is then
    // reported as missing.
    QTest::newRow("a Windows list mapped")
        << QStringList{u"Music/Artist/01 Song.mp3"_s, u"Music/Artist/02 Song.mp3"_s}
        << QStringList{u"D:/Music/Artist/01 Song.mp3"_s, u"d:/music/Artist/02 Song.mp3"_s,
                       u"D:/Music/Artist/03 Gone.mp3"_s}
        << QStringList{u"D:\\Music=~/Music"_s} << QStringList{}
        << QStringList{u"1: D:/Music/Artist/01 Song.mp3 -> ~/Music/Artist/01 Song.mp3"_s,
                       u"2: d:/music/Artist/02 Song.mp3 -> ~/Music/Artist/02 Song.mp3"_s,
                       u"3: D:/Music/Artist/03 Gone.mp3 -> ~/Music/Artist/03 Gone.mp3"_s,
                       u"3: missing: ~/Music/Artist/03 Gone.mp3"_s};
    QTest::newRow("a drive path not mapped is missing")
        << QStringList{} << QStringList{u"D:/Music/a.mp3"_s} << QStringList{} << QStringList{}
        << QStringList{u"1: missing: D:/Music/a.mp3"_s};
    // The map gives /nowhere/Artist/Album/a.mp3, which does not exist, so the search decides. The
    // change still starts from the path in the list, not from the mapped one in between.
    QTest::newRow("mapped, then looked for")
        << QStringList{u"disk/Artist/Album/a.mp3"_s}
        << QStringList{u"D:/Music/Artist/Album/a.mp3"_s} << QStringList{u"D:\\Music=/nowhere"_s}
        << QStringList{u"disk"_s}
        << QStringList{u"1: D:/Music/Artist/Album/a.mp3 -> ~/disk/Artist/Album/a.mp3"_s};
    // The first candidate shares the folders Artist/Album with the entry, the second shares none,
    // so the longer common tail wins.
    QTest::newRow("two candidates settled by the folders' tail")
        << QStringList{u"lib/Artist/Album/01 Song.mp3"_s, u"lib/Other/01 Song.mp3"_s}
        << QStringList{u"/old/Artist/Album/01 Song.mp3"_s} << QStringList{} << QStringList{u"lib"_s}
        << QStringList{u"1: /old/Artist/Album/01 Song.mp3 -> ~/lib/Artist/Album/01 Song.mp3"_s};
    // Both candidates share only "Album" with the entry, since C is neither A nor B. The tie is
    // reported and the entry is not changed.
    QTest::newRow("two candidates left ambiguous")
        << QStringList{u"lib/A/Album/01 Song.mp3"_s, u"lib/B/Album/01 Song.mp3"_s}
        << QStringList{u"/old/C/Album/01 Song.mp3"_s} << QStringList{} << QStringList{u"lib"_s}
        << QStringList{u"1: several: /old/C/Album/01 Song.mp3 | ~/lib/A/Album/01 Song.mp3 | "
                       "~/lib/B/Album/01 Song.mp3"_s};
    QTest::newRow("an entry that exists stays")
        << QStringList{u"here/a.mp3"_s, u"lib/a.mp3"_s} << QStringList{u"~/here/a.mp3"_s}
        << QStringList{} << QStringList{u"lib"_s} << QStringList{};
    QTest::newRow("nothing outside the search folders")
        << QStringList{u"lib/x.mp3"_s, u"elsewhere/a.mp3"_s} << QStringList{u"/old/a.mp3"_s}
        << QStringList{} << QStringList{u"lib"_s} << QStringList{u"1: missing: /old/a.mp3"_s};
    // Making lib/a.mp3/inside turns a.mp3 into a folder, which the index must not offer as a
    // match.
    QTest::newRow("a folder is no file")
        << QStringList{u"lib/a.mp3/inside"_s} << QStringList{u"/old/a.mp3"_s} << QStringList{}
        << QStringList{u"lib"_s} << QStringList{u"1: missing: /old/a.mp3"_s};
    // The map from the root and the y.mp3 in the search folder would both catch this entry if it
    // were treated as a path.
    QTest::newRow("URLs are no files")
        << QStringList{u"lib/y.mp3"_s} << QStringList{u"http://example.org/y.mp3"_s}
        << QStringList{u"/=/x"_s} << QStringList{u"lib"_s} << QStringList{};
    // The file b.mp3 lies directly in new, but the map keeps "sub". With no search folder nothing
    // looks further, so entry 2 is both changed and missing.
    QTest::newRow("mapped to a file that is there")
        << QStringList{u"new/a.mp3"_s, u"new/b.mp3"_s}
        << QStringList{u"/old/a.mp3"_s, u"/old/sub/b.mp3"_s} << QStringList{u"/old=~/new"_s}
        << QStringList{}
        << QStringList{u"1: /old/a.mp3 -> ~/new/a.mp3"_s, u"2: /old/sub/b.mp3 -> ~/new/sub/b.mp3"_s,
                       u"2: missing: ~/new/sub/b.mp3"_s};
}

void RepairTest::plan()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, search);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    // The files have to exist before the index is built, because build reads the folders at that
    // moment.
    for (const QString &file : files)
        writeAll(root + u'/' + file);
    PlayList list;
    for (const QString &path : entries)
        list.append(entryOf(QString(path).replace(u"~"_s, root)));
    for (QString &pair : pairs)
        pair.replace(u"~"_s, root);
    QStringList folders;
    for (const QString &folder : search)
        folders.append(root + u'/' + folder);

    NameIndex index;
    QVERIFY(index.build(folders));
    // A null index means that nothing is looked for, and then only the map can change an entry.
    const RepairPlan plan(list, mapOf(pairs), folders.isEmpty() ? nullptr : &index);
    QCOMPARE(lines(plan, root), expected);
    // This holds for rows with missing or ambiguous entries too, so completeness does not mean
    // that every file was found.
    QVERIFY(plan.isComplete());

    // The plan applied: every change made, and nothing else.
    const PlayList applied = plan.applied(list);
    QCOMPARE(applied.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        QString path = fullPathOf(list.Folder(i), list.fileName(i));
        for (const RepairPlan::Change &change : plan.changed()) {
            // Entries are numbered from 1 in the plan but from 0 in the list. Entries without a
            // change must keep their path, including the ambiguous ones.
            if (change.entry == i + 1)
                path = change.to;
        }
        QCOMPARE(fullPathOf(applied.Folder(i), applied.fileName(i)), path);
    }
}

// The candidates differ only in their title: "Song Two" in folder a, "Song" in folder b, both by
// "Band".
void RepairTest::tagsSettleTiedCandidates_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("expected"); // the folder chosen; empty: ambiguous

    QTest::newRow("title and artist") << u"Song"_s << u"Band"_s << u"b"_s;
    QTest::newRow("title alone, in another letter case") << u"song two"_s << QString() << u"a"_s;
    // The artist alone fits both files, so the tie stays.
    QTest::newRow("tags that fit both") << QString() << u"Band"_s << QString();
    // The title fits the file in b, but the artist does not. One fitting tag is not enough when
    // another one contradicts it.
    QTest::newRow("tags that fit none") << u"Song"_s << u"Other Band"_s << QString();
    QTest::newRow("no tags to compare") << QString() << QString() << QString();
}

void RepairTest::tagsSettleTiedCandidates()
{
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(root + u"/lib/a"_s));
    QVERIFY(QDir().mkpath(root + u"/lib/b"_s));
    QVERIFY(TaggedFiles::write(root + u"/lib/a/01.mp3"_s, TaggedFiles::Kind::Mp3,
                               {u"Song Two"_s, u"Band"_s, {}, -1}));
    QVERIFY(TaggedFiles::write(root + u"/lib/b/01.mp3"_s, TaggedFiles::Kind::Mp3,
                               {u"Song"_s, u"Band"_s, {}, -1}));
    // Both candidates share no folder with the entry's: only the tags can tell.
    PlayList list;
    PlayListEntry entry = entryOf(u"/old/x/01.mp3"_s);
    // With neither tag given the entry keeps its default info, which is the row with nothing to
    // compare.
    if (!title.isEmpty() || !artist.isEmpty())
        entry.info = {{title, artist, {}, -1}, true, true, false, false};
    list.append(entry);

    NameIndex index;
    QVERIFY(index.build({root + u"/lib"_s}));
    const RepairPlan plan(list, FolderMap(), &index);
    // A tie that the tags cannot settle must list both candidates and change nothing.
    if (expected.isEmpty()) {
        QVERIFY(plan.changed().empty());
        QCOMPARE(plan.ambiguous().size(), size_t(1));
        QCOMPARE(plan.ambiguous().front().candidates.size(), 2);
    } else {
        QCOMPARE(plan.changed().size(), size_t(1));
        QCOMPARE(plan.changed().front().to, root + u"/lib/"_s + expected + u"/01.mp3"_s);
    }
}

void RepairTest::walkSkipsLoopsAndHiddenFolders()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeAll(root + u"/lib/a/one.mp3"_s);
    writeAll(root + u"/lib/.hidden/two.mp3"_s);
    writeAll(root + u"/other/three.mp3"_s);
    // A link back up (a loop), and one to a folder outside that is read through it.
    QVERIFY(QFile::link(root + u"/lib"_s, root + u"/lib/a/up"_s));
    QVERIFY(QFile::link(root + u"/other"_s, root + u"/lib/out"_s));

    NameIndex index;
    QVERIFY(index.build({root + u"/lib"_s}));
    QCOMPARE(index.summary().loops, 1);
    // These are one.mp3 and, through the link, three.mp3. The file in the hidden folder is not
    // counted.
    QCOMPARE(index.summary().files, 2);
    QCOMPARE(index.named(u"one.mp3"_s), QStringList{root + u"/lib/a/one.mp3"_s});
    // The path goes through the link under lib and is not resolved to the real folder "other".
    QCOMPARE(index.named(u"three.mp3"_s), QStringList{root + u"/lib/out/three.mp3"_s});
    QVERIFY(index.named(u"two.mp3"_s).isEmpty());

    NameIndex withHidden;
    // The second argument makes the walk enter hidden folders.
    QVERIFY(withHidden.build({root + u"/lib"_s}, true));
    QCOMPARE(withHidden.named(u"two.mp3"_s), QStringList{root + u"/lib/.hidden/two.mp3"_s});
    // The same folder given twice is read once.
    NameIndex twice;
    // The two texts differ by the trailing separator, so folders have to be recognised as the same
    // despite their spelling; otherwise three.mp3 would be its own rival candidate.
    QVERIFY(twice.build({root + u"/other"_s, root + u"/other/"_s}));
    QCOMPARE(twice.named(u"three.mp3"_s).size(), 1);
}

void RepairTest::walkSkipsUnreadableFolders()
{
    // Permissions do not stop root, so the closed folder would be read and the counts below would
    // not hold.
    if (geteuid() == 0)
        QSKIP("root reads every folder");
    QTemporaryDir dir;
    const QString root = dir.path();
    writeAll(root + u"/lib/open/a.mp3"_s);
    writeAll(root + u"/lib/closed/b.mp3"_s);
    QVERIFY(QFile::setPermissions(root + u"/lib/closed"_s, QFileDevice::Permissions()));
    NameIndex index;
    // The result is kept and checked only after the permissions are back, because a failing
    // QVERIFY leaves the function and the closed folder could then not be deleted.
    const bool built = index.build({root + u"/lib"_s});
    QFile::setPermissions(root + u"/lib/closed"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(built);
    // An unreadable folder is counted but does not make build fail.
    QCOMPARE(index.summary().unreadable, 1);
    QCOMPARE(index.named(u"a.mp3"_s).size(), 1);
    QVERIFY(index.named(u"b.mp3"_s).isEmpty());
}

void RepairTest::walkStopsWhenTold()
{
    QTemporaryDir dir;
    // There are enough files for the callback to be called before the walk is over.
    for (int i = 0; i < 600; ++i)
        writeAll(dir.path() + u"/f/%1.mp3"_s.arg(i));
    NameIndex index;
    qsizetype told = 0;
    // The callback gets the number of files found so far. Returning false stops the walk and makes
    // build return false, with fewer than the 600 files counted.
    QVERIFY(!index.build({dir.path()}, false, [&](qsizetype found) {
        told = found;
        return false;
    }));
    QVERIFY(told > 0);
    QVERIFY(index.summary().files < 600);
}

void RepairTest::appliedKeepsWhatTheListGave()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeAll(root + u"/lib/a.mp3"_s);
    writeAll(root + u"/lib/b.mp3"_s);
    PlayList list;
    PlayListEntry fromList = entryOf(u"/old/a.mp3"_s);
    // This entry and the next differ in their flags, and those decide what survives a change of
    // path: the first keeps its info, the second loses it.
    fromList.info = {{u"Title"_s, u"Artist"_s, {}, 215}, true, true, false, false};
    PlayListEntry fromFile = entryOf(u"/old/b.mp3"_s);
    fromFile.info = {{u"Old tag"_s, {}, {}, 10}, true, false, true, true};
    PlayListEntry untouched = entryOf(u"/elsewhere/c.mp3"_s);
    // The flags are those of the entry before, but lib holds no c.mp3. The path stays, and so does
    // the info.
    untouched.info = {{u"C"_s, {}, {}, 3}, true, false, true, true};
    list.append(fromList);
    list.append(fromFile);
    list.append(untouched);

    NameIndex index;
    QVERIFY(index.build({root + u"/lib"_s}));
    const PlayList applied = RepairPlan(list, FolderMap(), &index).applied(list);
    QCOMPARE(applied.Folder(0), root + u"/lib"_s);
    QCOMPARE(applied.info(0), fromList.info);
    // What the old file told is forgotten, so that the new one is looked at.
    QCOMPARE(applied.info(1), EntryInfo());
    QCOMPARE(applied.at(2), untouched);
    QCOMPARE(applied.info(2), untouched.info);
}

void RepairTest::mappedLeavesUrlsAndOthersAlone()
{
    // The URL contains the text "/old" and the third path begins with it, yet neither lies in the
    // folder /old.
    const PlayList list{entryOf(u"/old/a.mp3"_s), entryOf(u"http://old/b.mp3"_s),
                        entryOf(u"/older/c.mp3"_s)};
    // Only the map is applied here, without an index or a file on disk: /new/a.mp3 is given
    // although it was never made.
    const PlayList mapped = RepairPlan::mapped(list, mapOf({u"/old=/new"_s}));
    QCOMPARE(mapped.at(0), entryOf(u"/new/a.mp3"_s));
    QCOMPARE(mapped.at(1), list.at(1));
    QCOMPARE(mapped.at(2), list.at(2));
}

QTEST_GUILESS_MAIN(RepairTest)
#include "tst_repair.moc"
