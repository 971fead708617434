/*
 * Runs edits through a PlayListEditor and compares the entries of the PlayListModel beneath it,
 * and often the number of steps on the editor's undo stack, with what is expected. The data-driven
 * tests pass the edits themselves as functions in a table, so that one test body serves many
 * edits. Where a test starts from a filled list, the model is filled directly before the editor is
 * built, which leaves the undo stack empty. The order after a sort is checked against a separate
 * standard sort, and shuffles run from fixed seeds.
 */
#include "literals.h"
#include "pathhelpers.h"
#include "playlisteditor.h"
#include "playlistmodel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <iterator>

namespace {

// Entries written as full paths: "/f/a" is a in /f.
PlayList pathList(const QStringList &paths)
{
    PlayList list;
    for (const QString &path : paths)
        list.append({fileNameOfPath(path), FolderOfPath(path)});
    return list;
}

// Takes paths as a braced list of literals, which stringList turns into the QStringList that the
// overload above splits into file name and folder.
PlayList pathList(std::initializer_list<const char *> paths)
{
    return pathList(stringList(paths));
}

using Edit = std::function<void(PlayListEditor &)>;

} // namespace

// Qt's meta-type system has to know the function type, since addColumn and QFETCH pass values
// through it. The macro specializes a Qt template and so has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Edit)

class TestPlayListEditor : public QObject
{
    Q_OBJECT

private slots:
    void editUndoRedo_data();
    void editUndoRedo();
    void noChangeNoStep_data();
    void noChangeNoStep();
    void moveGivesWhereTheRowsWent();
    void shuffleKeepsTheEntries();
    void sortFollowsNameOrder_data();
    void sortFollowsNameOrder();
    void unsavedChangesFollowTheFile();
    void infoTravelsWithTheEntries();
};

// Each row holds a list, an edit and the list it must give. Only edits that make exactly one undo
// step fit here, because the test wants a count of 1; edits that change nothing go into
// noChangeNoStep_data.
void TestPlayListEditor::editUndoRedo_data()
{
    QTest::addColumn<PlayList>("before");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<PlayList>("after");

    const PlayList abcde = pathList({"/f/a", "/f/b", "/f/c", "/f/d", "/f/e"});
    QTest::newRow("add") << abcde << Edit([](PlayListEditor &e) {
        e.add(pathList({"/g/x", "/g/y"}), {});
    }) << pathList({"/f/a", "/f/b", "/f/c", "/f/d", "/f/e", "/g/x", "/g/y"});
    QTest::newRow("add to an empty list")
        << PlayList() << Edit([](PlayListEditor &e) { e.add(pathList({"/g/x"}), {}); })
        << pathList({"/g/x"});
    // Ranges name their first and last row, both included, and may come unsorted and overlapping:
    // together these cover rows 0, 1 and 3, so c (row 2) and e (row 4) stay.
    QTest::newRow("remove rows here and there") << abcde << Edit([](PlayListEditor &e) {
        e.remove({{3, 3}, {0, 1}, {1, 1}}, {});
    }) << pathList({"/f/c", "/f/e"});
    QTest::newRow("remove all") << abcde << Edit([](PlayListEditor &e) {
        e.remove({{0, 4}}, {});
    }) << PlayList();
    {
        // Past the runs a model removes one by one: undone in one pass.
        QStringList all, kept;
        QList<RowRange> everyOther;
        for (int i = 0; i < 80; ++i) {
            all.append(QStringLiteral("/f/%1").arg(i));
            // The odd rows become 40 runs of one row each. An even row lies between any two of
            // them, so they cannot be joined into longer runs.
            if (i % 2)
                everyOther.append({i, i});
            else
                kept.append(all.back());
        }
        QTest::newRow("remove every other of 80")
            << pathList(all) << Edit([everyOther](PlayListEditor &e) { e.remove(everyOther, {}); })
            << pathList(kept);
    }
    // The second argument of move is the row before which the moved rows go, counted in the list
    // as it is before the move. Moving row 1 to 3 thus puts b before d, and 5, the size of the
    // list, means the end.
    QTest::newRow("move up") << abcde << Edit([](PlayListEditor &e) { e.move({1}, 0, {}); })
                             << pathList({"/f/b", "/f/a", "/f/c", "/f/d", "/f/e"});
    QTest::newRow("move the last up")
        << abcde << Edit([](PlayListEditor &e) { e.move({4}, 3, {}); })
        << pathList({"/f/a", "/f/b", "/f/c", "/f/e", "/f/d"});
    QTest::newRow("move down") << abcde << Edit([](PlayListEditor &e) { e.move({1}, 3, {}); })
                               << pathList({"/f/a", "/f/c", "/f/b", "/f/d", "/f/e"});
    QTest::newRow("drag a block up") << abcde << Edit([](PlayListEditor &e) {
        e.move({3, 4}, 1, {});
    }) << pathList({"/f/a", "/f/d", "/f/e", "/f/b", "/f/c"});
    // The rows are given as 2, 0, yet a still comes before c: moved rows keep their order in the
    // list, not the order in which they are passed. Both land before row 4, which is e.
    QTest::newRow("drag rows here and there down") << abcde << Edit([](PlayListEditor &e) {
        e.move({2, 0}, 4, {});
    }) << pathList({"/f/b", "/f/d", "/f/a", "/f/c", "/f/e"});
    QTest::newRow("drag rows here and there to the end") << abcde << Edit([](PlayListEditor &e) {
        e.move({0, 2}, 5, {});
    }) << pathList({"/f/b", "/f/d", "/f/e", "/f/a", "/f/c"});
    // The target lies between the moved rows, so a comes down and e goes up to meet in front of c
    // (row 2).
    QTest::newRow("drag rows here and there between them") << abcde << Edit([](PlayListEditor &e) {
        e.move({0, 4}, 2, {});
    }) << pathList({"/f/b", "/f/a", "/f/e", "/f/c", "/f/d"});

    // The expected lists pin down the name order. The letter counts before its case (a before B),
    // and case decides between equal letters (A before a) before the folder is looked at: by
    // folder alone /x/a would precede /y/A. Two names b are told apart by folder, /a before /z.
    const PlayList mixed = pathList({"/z/b", "/y/A", "/x/a", "/x/B", "/w/c", "/a/b"});
    QTest::newRow("sort by name") << mixed << Edit([](PlayListEditor &e) { e.sortByName(); })
                                  << pathList({"/y/A", "/x/a", "/x/B", "/a/b", "/z/b", "/w/c"});
    QTest::newRow("sort by folder") << mixed << Edit([](PlayListEditor &e) { e.sortByFolder(); })
                                    << pathList({"/a/b", "/w/c", "/x/a", "/x/B", "/y/A", "/z/b"});
    QTest::newRow("sort keeps duplicates") << pathList({"/f/b", "/f/a", "/f/b", "/f/a"})
                                           << Edit([](PlayListEditor &e) { e.sortByName(); })
                                           << pathList({"/f/a", "/f/a", "/f/b", "/f/b"});
    // Duplicates are found by the whole path with letter case counting: rows 2, 5 and 6 go, while
    // /A/x stays beside /a/x.
    QTest::newRow("remove duplicates, the first stays")
        << pathList({"/a/x", "/b/x", "/a/x", "/a/y", "/A/x", "/a/x", "/b/x"})
        << Edit([](PlayListEditor &e) { e.removeDuplicates(); })
        << pathList({"/a/x", "/b/x", "/a/y", "/A/x"});
    // The joined path counts, not how it is split: b/c in /a and c in /a/b are both /a/b/c, so
    // only the first stays. c in /a is /a/c, a different path.
    QTest::newRow("remove duplicates, the same path in other pieces")
        << PlayList{{QStringLiteral("b/c"), QStringLiteral("/a")},
                    {QStringLiteral("c"), QStringLiteral("/a/b")},
                    {QStringLiteral("c"), QStringLiteral("/a")},
                    {QStringLiteral("a/b/c"), QString()}}
        << Edit([](PlayListEditor &e) { e.removeDuplicates(); })
        << PlayList{{QStringLiteral("b/c"), QStringLiteral("/a")},
                    {QStringLiteral("c"), QStringLiteral("/a")}};
    // A replace is one step however many rows it swaps, so a single undo has to bring back all
    // five entries.
    QTest::newRow("replace, as a load does")
        << abcde << Edit([](PlayListEditor &e) { e.replace(pathList({"/l/q"}), {}); })
        << pathList({"/l/q"});
    QTest::newRow("replace by nothing")
        << abcde << Edit([](PlayListEditor &e) { e.replace(PlayList(), {}); }) << PlayList();
}

void TestPlayListEditor::editUndoRedo()
{
    QFETCH(PlayList, before);
    QFETCH(Edit, edit);
    QFETCH(PlayList, after);
    PlayListModel model;
    // The tester listens to the model's signals during the edit and each undo and redo, and fails
    // the test when they do not agree with the rows.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model gets a copy, as before is needed again for the comparisons after each undo.
    model.replaceAll(PlayList(before));
    PlayListEditor editor(&model);
    edit(editor);
    QCOMPARE(editor.undoStack()->count(), 1);
    QCOMPARE(model.entries(), after);
    // The second round undoes a state made by redo instead of by the edit itself, so a step that
    // could be undone only once would fail here.
    for (int round = 0; round < 2; ++round) {
        editor.undoStack()->undo();
        QCOMPARE(model.entries(), before);
        editor.undoStack()->redo();
        QCOMPARE(model.entries(), after);
    }
}

// These edits run on the list a, b, c, whose rows are 0 to 2, and must leave both the list and the
// undo stack as they were.
void TestPlayListEditor::noChangeNoStep_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("add nothing") << Edit([](PlayListEditor &e) { e.add({}, {}); });
    QTest::newRow("remove nothing") << Edit([](PlayListEditor &e) { e.remove({}, {}); });
    // One range starts just past the last row and the other ends just before the first, so neither
    // touches a row.
    QTest::newRow("remove rows not in the list") << Edit([](PlayListEditor &e) {
        e.remove({{3, 9}, {-2, -1}}, {});
    });
    // Rows 0 and 1 already stand right before row 2, so the target is valid but the order stays
    // the same.
    QTest::newRow("move onto itself") << Edit([](PlayListEditor &e) { e.move({0, 1}, 2, {}); });
    QTest::newRow("move the first up") << Edit([](PlayListEditor &e) { e.move({0}, 0, {}); });
    QTest::newRow("move rows not in the list") << Edit([](PlayListEditor &e) {
        e.move({5, -1}, 0, {});
    });
    QTest::newRow("sort a sorted list") << Edit([](PlayListEditor &e) { e.sortByName(); });
    QTest::newRow("remove duplicates without any")
        << Edit([](PlayListEditor &e) { e.removeDuplicates(); });
}

// An edit without effect must not put a step on the stack, or the user would meet an undo that
// seems to do nothing.
void TestPlayListEditor::noChangeNoStep()
{
    QFETCH(Edit, edit);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const PlayList list = pathList({"/f/a", "/f/b", "/f/c"});
    model.replaceAll(PlayList(list));
    PlayListEditor editor(&model);
    edit(editor);
    QCOMPARE(editor.undoStack()->count(), 0);
    QCOMPARE(model.entries(), list);
}

// move returns the new row of the first moved entry, or -1 when nothing moved, so 0 is a real
// result and not a failure.
void TestPlayListEditor::moveGivesWhereTheRowsWent()
{
    PlayListModel model;
    model.replaceAll(pathList({"/f/a", "/f/b", "/f/c", "/f/d"}));
    PlayListEditor editor(&model);
    // The target 4 is the end of the old list. Taking out a and c leaves b and d above it, so a
    // lands on row 4 - 2 = 2.
    QCOMPARE(editor.move({0, 2}, 4, {}), 2);
    QCOMPARE(model.entries(), pathList({"/f/b", "/f/d", "/f/a", "/f/c"}));
    QCOMPARE(editor.move({3}, 0, {}), 0);
    // Going before row 1 is where row 0 already is, hence -1.
    QCOMPARE(editor.move({0}, 1, {}), -1);
}

void TestPlayListEditor::shuffleKeepsTheEntries()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList paths;
    // Padding gives 00 to 19, so that the plain text sort further down restores the list order;
    // without it 10 would sort before 2.
    for (int i = 0; i < 20; ++i)
        paths.append(QStringLiteral("/f/%1").arg(i, 2, 10, QLatin1Char('0')));
    const PlayList list = pathList(paths);
    model.replaceAll(PlayList(list));
    PlayListEditor editor(&model);
    // The fixed seed gives the same sequence in each run, so a failure can be repeated. The
    // generator is shared by all the shuffles below, so an added or removed shuffle changes what
    // the later ones draw.
    QRandomGenerator random(42);
    editor.shuffle(random);
    QCOMPARE(editor.undoStack()->count(), 1);
    QVERIFY(model.entries() != list);
    // Two entries have one other order, which a shuffle always gives; the same entry twice has
    // none, and the third is the one that can move.
    PlayListModel two;
    two.replaceAll(pathList({"/f/a", "/f/b"}));
    PlayListModel same;
    same.replaceAll(pathList({"/f/a", "/f/a", "/f/b"}));
    PlayListEditor sameEditor(&same);
    sameEditor.shuffle(random);
    QVERIFY(same.entries() != pathList({"/f/a", "/f/a", "/f/b"}));
    // A single entry, or the same entry twice, has no other order, so the shuffle must end without
    // an undo step.
    for (const PlayList &unshuffled : {pathList({"/f/a"}), pathList({"/f/a", "/f/a"})}) {
        PlayListModel fixed;
        fixed.replaceAll(PlayList(unshuffled));
        PlayListEditor fixedEditor(&fixed);
        fixedEditor.shuffle(random);
        QCOMPARE(fixedEditor.undoStack()->count(), 0);
    }
    PlayListEditor twoEditor(&two);
    // With two entries each shuffle has to swap them. The list starts as a, b, so b is first after
    // the shuffles with even i and a after those with odd i.
    for (int i = 0; i < 10; ++i) {
        twoEditor.shuffle(random);
        QCOMPARE(two.entries().constFirst().fileName,
                 i % 2 ? QStringLiteral("a") : QStringLiteral("b"));
    }
    // Sorted again, the shuffled paths must equal the original ones, which shows that no entry was
    // lost or doubled.
    QStringList shuffled;
    for (const PlayListEntry &entry : model.entries())
        shuffled.append(fullPathOf(entry.folder, entry.fileName));
    shuffled.sort();
    QCOMPARE(shuffled, paths);
    editor.undoStack()->undo();
    QCOMPARE(model.entries(), list);
}

void TestPlayListEditor::sortFollowsNameOrder_data()
{
    QTest::addColumn<bool>("byFolder");
    QTest::newRow("by name") << false;
    QTest::newRow("by folder") << true;
}

// Names alike in their first characters, differing in letter case anywhere, with characters
// outside the first plane, a NUL and runs of digits: the order is the name order of every whole
// name, as one comparison at a time gives it.
void TestPlayListEditor::sortFollowsNameOrder()
{
    QFETCH(bool, byFolder);
    // The pieces hold pairs that differ only in case, within ASCII, beyond it and outside the
    // first plane, where one character takes two UTF-16 units. The digits can join up with each
    // other or with a start that ends in digits to form longer numbers.
    const QStringList pieces{QStringLiteral("a"),
                             QStringLiteral("A"),
                             QStringLiteral("b"),
                             QStringLiteral("\u00e9"),
                             QStringLiteral("\u00c9"),
                             QString::fromUcs4(U"\U00010400"),
                             QString::fromUcs4(U"\U00010428"),
                             QString(QChar(0)),
                             QStringLiteral(" "),
                             QStringLiteral("0"),
                             QStringLiteral("7"),
                             QStringLiteral("10")};
    QRandomGenerator random(7);
    // Short names, and names alike for longer than the units compared at once (with a piece
    // outside the first plane on the edge).
    const QString starts[] = {QStringLiteral("Track 01 - Lo"),
                              QStringLiteral("Track 01 - Love Night Blue Trai") +
                                  QString::fromUcs4(U"\U00010400") + QStringLiteral("iver"),
                              QStringLiteral("TRACK 01 - LOVE NIGHT BLUE TRAIN RIVER SONG DREAM "),
                              // A run of digits across the edge of the units compared at once.
                              QStringLiteral("Disc 2 track 00000000000000000000000000012")};
    // length counts pieces, not characters: the piece 10 adds two characters, and one outside the
    // first plane adds two units.
    const auto text = [&](int length) {
        QString s = starts[random.bounded(int(std::size(starts)))];
        for (int i = 0; i < length; ++i)
            s += pieces.at(random.bounded(int(pieces.size())));
        return s;
    };
    PlayList list;
    // Names get 0 to 3 pieces and folders 0 or 1. That allows at most 4 * 13 = 52 different
    // folders for 400 entries, so many share one and the second key has to decide.
    for (int i = 0; i < 400; ++i)
        list.append({text(random.bounded(4)), QStringLiteral("/m/") + text(random.bounded(2))});
    std::vector<PlayListEntry> sorted(list.begin(), list.end());
    // The reference order comes from the standard sort with one compareNames call per key,
    // independent of how the editor sorts. Being stable, it leaves entries that are equal in both
    // keys in their first order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [byFolder](const PlayListEntry &a, const PlayListEntry &b) {
                         const QString &a1 = byFolder ? a.folder : a.fileName;
                         const QString &b1 = byFolder ? b.folder : b.fileName;
                         // Any result but 0 settles the order by the chosen key; on 0 the other
                         // key decides.
                         if (int c = compareNames(a1, b1))
                             return c < 0;
                         return compareNames(byFolder ? a.fileName : a.folder,
                                             byFolder ? b.fileName : b.folder) < 0;
                     });
    PlayList expected;
    for (const PlayListEntry &entry : sorted)
        expected.append(entry);
    PlayListModel model;
    model.replaceAll(PlayList(list));
    PlayListEditor editor(&model);
    if (byFolder)
        editor.sortByFolder();
    else
        editor.sortByName();
    QCOMPARE(model.entries(), expected);
}

// Follows one editor through adding, loading, saving and undoing. The steps build on each other,
// so an edit put in between changes what the later undo calls take back.
void TestPlayListEditor::unsavedChangesFollowTheFile()
{
    PlayListModel model;
    PlayListEditor editor(&model);
    QSignalSpy changed(&editor, &PlayListEditor::documentChanged);
    // A new list has something to lose only while it has entries.
    QVERIFY(!editor.hasUnsavedChanges());
    editor.add(pathList({"/f/a", "/f/b"}), {});
    QVERIFY(editor.hasUnsavedChanges());
    editor.remove({{0, 1}}, {});
    // The list is empty again and has no file, so there is nothing to lose, although two steps are
    // on the undo stack.
    QVERIFY(!editor.hasUnsavedChanges());
    // This brings back a and b, the list that the load below replaces and that the last undo must
    // restore.
    editor.undoStack()->undo();
    QVERIFY(changed.count() > 0);

    editor.open(pathList({"/l/x"}), QStringLiteral("/l/party.m3u"));
    QCOMPARE(editor.path(), QStringLiteral("/l/party.m3u"));
    QVERIFY(!editor.hasUnsavedChanges());
    editor.add(pathList({"/l/y"}), {});
    QVERIFY(editor.hasUnsavedChanges());
    // Back at the state that was loaded, the list matches its file again, so unsaved changes are
    // judged by the state and not by whether edits were made.
    editor.undoStack()->undo();
    QVERIFY(!editor.hasUnsavedChanges());
    // Emptied, a list with a file still differs from it.
    editor.remove({{0, 0}}, {});
    QVERIFY(editor.hasUnsavedChanges());
    // Saving under a new name makes the present, empty list the saved state.
    editor.setSavedAs(QStringLiteral("/l/other.m3u"));
    QCOMPARE(editor.path(), QStringLiteral("/l/other.m3u"));
    QVERIFY(!editor.hasUnsavedChanges());

    // Undoing the load brings back the list before with its own (no) file.
    editor.undoStack()->undo();
    // The first undo takes back the removal and this one the load; setSavedAs added no step of its
    // own.
    editor.undoStack()->undo();
    QCOMPARE(model.entries(), pathList({"/f/a", "/f/b"}));
    QCOMPARE(editor.path(), QString());
    QVERIFY(editor.hasUnsavedChanges());
    // Redoing the load restores the path it was made with, party.m3u, not the other.m3u set later.
    editor.undoStack()->redo();
    QCOMPARE(editor.path(), QStringLiteral("/l/party.m3u"));
    QCOMPARE(model.entries(), pathList({"/l/x"}));
}

// Tags and what is known of the file go where the entry goes, and come back with it.
void TestPlayListEditor::infoTravelsWithTheEntries()
{
    PlayList list = pathList({"/f/d", "/f/c", "/f/b", "/f/a"});
    EntryInfo info;
    info.tagsKnown = true;
    info.metadata.title = QStringLiteral("Bee");
    // Rows 2 and 0 hold b and d, so the titles Bee and Dee match their entries by first letter; a
    // and c stay without a title.
    list.setInfo(2, info);
    info.metadata.title = QStringLiteral("Dee");
    list.setInfo(0, info);
    PlayListModel model;
    model.replaceAll(std::move(list));
    PlayListEditor editor(&model);
    // Looks entries up by name and not by row, so it fits after any edit: the titles must follow b
    // and d, and no other entry may have picked one up. A failed QCOMPARE returns from the lambda
    // only, so the failure is recorded and the test runs on.
    const auto check = [&model] {
        const PlayList &entries = model.entries();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString name = entries.fileName(i);
            const QString title = entries.info(i).metadata.title;
            if (name == QStringLiteral("b"))
                QCOMPARE(title, QStringLiteral("Bee"));
            else if (name == QStringLiteral("d"))
                QCOMPARE(title, QStringLiteral("Dee"));
            else
                QVERIFY2(title.isEmpty(), qPrintable(name));
        }
    };
    // The list goes from d, c, b, a to a, b, c, d; the move then gives b, d, a, c, and the removal
    // of rows 1 and 3 leaves b, a.
    editor.sortByName();
    check();
    editor.move({1, 3}, 0, {});
    check();
    editor.remove({{1, 1}, {3, 3}}, {});
    check();
    QRandomGenerator random(3);
    editor.shuffle(random);
    check();
    // On the way back the undone removal has to bring d back together with its title, not only its
    // path.
    while (editor.undoStack()->canUndo()) {
        editor.undoStack()->undo();
        check();
    }
    // d in the first row again shows that the undo steps led back to the starting order.
    QCOMPARE(model.entries().fileName(0), QStringLiteral("d"));
}

QTEST_MAIN(TestPlayListEditor)
#include "tst_playlisteditor.moc"
