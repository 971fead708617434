/*
 * Checks the two list models, the pane that shows a model in one of four view modes, and the
 * conversion of file dialog filters. A slot whose name ends in _data fills a table, and the slot
 * of the same name without that ending then runs once per row, reading the columns by name with
 * QFETCH. Drags are tested by handing the QMimeData of one model to dropMimeData of another, so
 * the two ends are checked against each other. The pane tests show a real window and send it keys,
 * clicks and drag events. No state passes between tests: each builds its own model, pane or
 * temporary folder. A QAbstractItemModelTester beside a model watches its signals and indexes for
 * breaches of the item model contract.
 */
#include "dialogfilter.h"
#include "dragformats.h"
#include "filelistmodel.h"
#include "listpane.h"
#include "literals.h"
#include "playlistmodel.h"
#include "testfiles.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

// Lets a QVariant hold a PlayList. The macro specializes a Qt template, so it has to stand at
// global scope, before the unnamed namespace opens.
Q_DECLARE_METATYPE(PlayList)

namespace {

// A table of the pane's two view modes that show items: list (2) and report (3).
void addListAndReportModes()
{
    // The tests that use this table fetch "mode" as an int and cast it to ViewMode, so the column
    // name and type here must match their QFETCH.
    QTest::addColumn<int>("mode");
    QTest::newRow("list") << 2;
    QTest::newRow("report") << 3;
}

// Keeps the order and any duplicates of names, and gives each entry the same folder. No names give
// an empty list.
PlayList namedEntries(const QStringList &names, const QString &folder)
{
    PlayList list;
    for (const QString &name : names)
        list.append({name, folder});
    return list;
}

// count entries named "0", "1", … in the folder "/f".
PlayList numbered(int count)
{
    // An entry's name is the row it starts in, so after removals or moves the names alone tell
    // which rows are left and where they came from.
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::number(i));
    return namedEntries(names, QStringLiteral("/f"));
}

// Reads the entries themselves rather than the display role, so a long name would come back whole.
QStringList fileNames(const PlayListModel &model)
{
    QStringList names;
    for (const PlayListEntry &entry : model.entries())
        names.append(entry.fileName);
    return names;
}

// What a tooltip shows of a text: Qt takes one that looks like markup for rich text.
QString shownAsToolTip(const QString &text)
{
    // Mirrors the choice a tooltip makes. A model that handed out the bare name "<u>loud.mp3"
    // would have the tag swallowed here and come back as "loud.mp3", which the comparison in the
    // test then catches.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

} // namespace

// Qt Test finds the tests through the meta-object: private slots run in the order declared, and a
// _data slot is paired with its test by name. Renaming one of a pair without the other cuts the
// test off from its table.
class TestListModels : public QObject
{
    Q_OBJECT

private slots:
    void fileListing_data();
    void fileListing();
    void fileListingInNameOrder();
    void fileListingOfMissingFolder();
    void dragTextFollowsListOrder();
    void fileViewDragTakesTheDisplayedFolder();
    void playListDragOffersRowsAndFiles();
    void dropText_data();
    void dropText();
    void dropLocalFiles();
    void dragFromFileViewKeepsNamesWhole();
    void longTextsAreShownCut_data();
    void longTextsAreShownCut();
    void removeRangesInContiguousRuns();
    void removeManyRunsInOneReset();
    void takenRunsGoBack_data();
    void takenRunsGoBack();
    void insertAndMoveBlocks();
    void selectAllTakesEveryRow_data();
    void selectAllTakesEveryRow();
    void shiftClickSelectsTheRowsBetween_data();
    void shiftClickSelectsTheRowsBetween();
    void replaceAllResetsOnce();
    void viewModesShareModelAndSelection();
    void dropTakesTheCopyOffered_data();
    void dropTakesTheCopyOffered();
    void keysAndDoubleClickActivate_data();
    void keysAndDoubleClickActivate();
    void tabLeavesTheView_data();
    void tabLeavesTheView();
    void homeAndEndGoToTheEnds_data();
    void homeAndEndGoToTheEnds();
    void dialogFilter_data();
    void dialogFilter();
    void tooltipsReadAsTheirText_data();
    void tooltipsReadAsTheirText();
};

void TestListModels::fileListing_data()
{
    // The expected names may stand in any order, since the test sorts both sides before comparing
    // them.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // Matching ignores case, so B.MP3 belongs here. The extension must match to its end, so c.mp3x
    // does not.
    const QStringList mp3{QStringLiteral("a.mp3"), QStringLiteral("B.MP3")};
    QTest::newRow("mp3") << QStringLiteral("mp3") << mp3;
    QTest::newRow(".mp3") << QStringLiteral(".mp3") << mp3;
    QTest::newRow(".MP3, other case") << QStringLiteral(".MP3") << mp3;
    // Every normal file still leaves out .hidden.mp3 and the folder folder.mp3, both of which the
    // test creates.
    QTest::newRow(".* every normal file")
        << QStringLiteral(".*")
        << QStringList{QStringLiteral("a.mp3"), QStringLiteral("B.MP3"), QStringLiteral("c.mp3x"),
                       QStringLiteral("d.wav"), QStringLiteral("noext"), QStringLiteral("e.[x]"),
                       QStringLiteral("e.x")};
    // A wholly empty filter has a meaning of its own: it asks for names without an extension.
    // Compare the rows below where only a piece between semicolons is empty.
    QTest::newRow("empty: names without a dot")
        << QString() << QStringList{QStringLiteral("noext")};
    // Read as a wildcard set, [x] would match the single letter x and list e.x. That file exists
    // to show the difference: only the literal e.[x] may come.
    QTest::newRow("[ is no wildcard")
        << QStringLiteral(".[x]") << QStringList{QStringLiteral("e.[x]")};
    QTest::newRow("? matches one character")
        << QStringLiteral(".?av") << QStringList{QStringLiteral("d.wav")};
    QTest::newRow("several extensions")
        << QStringLiteral("mp3; .WAV")
        << QStringList{QStringLiteral("a.mp3"), QStringLiteral("B.MP3"), QStringLiteral("d.wav")};
    // The semicolon leaves an empty second piece. If it were read like the empty filter, noext
    // would be listed beside d.wav.
    QTest::newRow("an empty piece is no \"names without a dot\"")
        << QStringLiteral(".wav;") << QStringList{QStringLiteral("d.wav")};
    // Both pieces are empty and both are dropped, which leaves no pattern at all. The result is an
    // empty list, neither the names without a dot nor every file.
    QTest::newRow("\";\" alone lists nothing") << QStringLiteral(";") << QStringList();
    QTest::newRow(".* among others lists every file")
        << QStringLiteral(".wav;.*")
        << QStringList{QStringLiteral("a.mp3"), QStringLiteral("B.MP3"), QStringLiteral("c.mp3x"),
                       QStringLiteral("d.wav"), QStringLiteral("noext"), QStringLiteral("e.[x]"),
                       QStringLiteral("e.x")};
    // Within a list a lone dot is the way to ask for names without an extension, as the empty
    // piece is ignored there.
    QTest::newRow("no dot among others")
        << QStringLiteral("wav;.") << QStringList{QStringLiteral("d.wav"), QStringLiteral("noext")};
    // As a file manager's patterns.
    QTest::newRow("*.mp3") << QStringLiteral("*.mp3") << mp3;
    QTest::newRow("*.mp3;*.wav") << QStringLiteral("*.mp3;*.wav")
                                 << QStringList{QStringLiteral("a.mp3"), QStringLiteral("B.MP3"),
                                                QStringLiteral("d.wav")};
    // With its star dropped the piece is "mp3", which means the same as ".mp3". Taken as a
    // wildcard pattern it would also match a name that merely ends in those letters.
    QTest::newRow("*mp3: the star alone dropped") << QStringLiteral("*mp3") << mp3;
    // The same seven files that ".*" lists. "*.*" has to give noext as well, although that name
    // holds no dot.
    const QStringList every{QStringLiteral("a.mp3"),  QStringLiteral("B.MP3"),
                            QStringLiteral("c.mp3x"), QStringLiteral("d.wav"),
                            QStringLiteral("noext"),  QStringLiteral("e.[x]"),
                            QStringLiteral("e.x")};
    QTest::newRow("* every file") << QStringLiteral("*") << every;
    QTest::newRow("*.* every file") << QStringLiteral("*.*") << every;
    QTest::newRow("*.* among others") << QStringLiteral("*.mp3; *.*") << every;
    QTest::newRow("*.?av") << QStringLiteral("*.?av") << QStringList{QStringLiteral("d.wav")};
}

void TestListModels::fileListing()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    // Each name is there for a rule in the table: other case, a longer extension, no extension,
    // brackets, and a hidden file that would match "mp3" by its ending.
    for (const char *name :
         {"a.mp3", "B.MP3", "c.mp3x", "d.wav", "noext", "e.[x]", "e.x", ".hidden.mp3"}) {
        writeAll(dir.filePath(QString::fromLatin1(name)));
    }
    // A folder whose name fits the filter; it must never be listed as a file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.mp3")));

    FileListModel model;
    // Attached before the first refresh so that it sees the model fill. In QtTest mode a breach of
    // the model contract fails the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refresh(dir.path(), filter);
    QStringList names = model.names();
    // Order is left out of this test on purpose; fileListingInNameOrder checks it.
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
    // The view asks for rowCount and the test above read names(), so the two have to agree.
    QCOMPARE(model.rowCount(), expected.size());
}

void TestListModels::fileListingInNameOrder()
{
    QTemporaryDir dir;
    // Numbers by their value.
    for (const char *name : {"b.mp3", "a.mp3", "C.mp3", "A.mp3", "_x.mp3", "10.mp3", "9.mp3",
                             "track10.mp3", "Track2.mp3", "track02.mp3"})
        writeAll(dir.filePath(QString::fromLatin1(name)));
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refresh(dir.path(), QStringLiteral(".mp3"));
    // Case does not part the letters: C.mp3 follows b.mp3. It decides only between names that are
    // otherwise equal, which puts A.mp3 before a.mp3. Digits compare as numbers, so 9 precedes 10,
    // and Track2 and track02 both come before track10. The underscore sorts after the digits and
    // before the letters.
    QCOMPARE(model.names(), stringList({"9.mp3", "10.mp3", "_x.mp3", "A.mp3", "a.mp3", "b.mp3",
                                        "C.mp3", "Track2.mp3", "track02.mp3", "track10.mp3"}));
}

void TestListModels::fileListingOfMissingFolder()
{
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("a.mp3")));
    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.refresh(dir.path(), QStringLiteral(".*"));
    // One row first, so that the zeros below show that a refresh clears what the model held
    // before.
    QCOMPARE(model.rowCount(), 1);
    model.refresh(dir.filePath(QStringLiteral("gone")), QStringLiteral(".*"));
    QCOMPARE(model.rowCount(), 0);
    // QDir alone takes an empty path for the current directory. Here it must mean no folder, or
    // the files of wherever the test was started would be listed.
    model.refresh(QString(), QStringLiteral(".*"));
    QCOMPARE(model.rowCount(), 0);
}

void TestListModels::dragTextFollowsListOrder()
{
    QTemporaryDir dir;
    for (const char *name : {"a.mp3", "b.mp3", "c.mp3"})
        writeAll(dir.filePath(QString::fromLatin1(name)));
    FileListModel model;
    model.refresh(dir.path(), QStringLiteral("mp3"));
    QCOMPARE(model.rowCount(), 3);
    // Taken from the model, so the checks below depend on its row order and not on the order in
    // which the files were written.
    const QStringList names = model.names();
    // Selected last row first: the text still follows the list.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(2), model.index(0)}));
    // Each name is ended by CR LF, the last one too. Row 1 was not dragged and is missing from the
    // text.
    QCOMPARE(data->text(),
             names.at(0) + QStringLiteral("\r\n") + names.at(2) + QStringLiteral("\r\n"));
    // The URIs name the same files in the same order as the text, with the full path.
    QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(dir.filePath(names.at(0))),
                                        QUrl::fromLocalFile(dir.filePath(names.at(2)))}));
    // Copy alone: a program that takes the drop is never offered a move, which it could answer by
    // taking the file away.
    QCOMPARE(model.supportedDragActions(), Qt::DropActions(Qt::CopyAction));
}

// A drag from the file view gives the displayed folder as it is written, as the text alone
// did, though the drag also offers file URIs for other programs.
void TestListModels::fileViewDragTakesTheDisplayedFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    writeAll(dir.filePath(QStringLiteral("sub/a.mp3")));
    // Names the same folder as dir/sub but is a different string, so the result shows which
    // spelling the drop used.
    const QString folder = dir.path() + QStringLiteral("/sub/../sub");
    FileListModel files;
    files.refresh(folder, QStringLiteral(".mp3"));
    QCOMPARE(files.rowCount(), 1);
    std::unique_ptr<QMimeData> data(files.mimeData({files.index(0)}));
    // The URI carries the simplified path. It is what another program receives, and the folder as
    // written can no longer be read from it.
    QCOMPARE(data->urls(),
             QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("sub/a.mp3")))});

    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The playlist model learns the displayed folder through this callback, which the drop
    // consults.
    model.setDropFolder([folder] { return folder; });
    // Row and column -1 with an invalid parent are what a view passes for a drop that hits no
    // item.
    QVERIFY(model.dropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex()));
    // The entry has "/sub/../sub" as it stands. Building the entry from the URI alone would have
    // given the simplified folder.
    QCOMPARE(model.entries(), (PlayList{{QStringLiteral("a.mp3"), folder}}));
}

void TestListModels::playListDragOffersRowsAndFiles()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Four kinds of folder: absolute, relative, empty, and absolute with a step back in it, so
    // that each shows its own effect on the URIs below.
    model.replaceAll({{QStringLiteral("a.mp3"), QStringLiteral("/m")},
                      {QStringLiteral("b.mp3"), QStringLiteral("relative")},
                      {QStringLiteral("c.mp3"), QString()},
                      {QStringLiteral("d.mp3"), QStringLiteral("/m/x/..")}});
    // Both columns of each row, as the report selects them, in any order.
    std::unique_ptr<QMimeData> data(
        model.mimeData({model.index(3, 1), model.index(0, 0), model.index(3, 0), model.index(1, 0),
                        model.index(2, 1), model.index(0, 1)}));
    // Six indexes go in and four names come out: rows 0 and 3 were given by both columns and must
    // count once. The order is that of the list, not of the indexes. The entry with the relative
    // folder is in the text though it has no URI.
    QCOMPARE(data->text(), QStringLiteral("a.mp3\r\nb.mp3\r\nc.mp3\r\nd.mp3\r\n"));
    // A relative folder gives no URI; the root folder is the empty one.
    QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/m/a.mp3")),
                                        QUrl::fromLocalFile(QStringLiteral("/c.mp3")),
                                        QUrl::fromLocalFile(QStringLiteral("/m/d.mp3"))}));
    // The drag also remembers its rows, including row 1, which has no URI. A drop back on the same
    // list can use them to tell a move of rows from new files.
    QCOMPARE(model.draggedRows(data.get()), (std::optional<QList<int>>{{0, 1, 2, 3}}));
    QVERIFY(model.canDropMimeData(data.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    QCOMPARE(model.supportedDragActions(), Qt::DropActions(Qt::CopyAction));

    // Another list's rows, or rows gone since, are no rows of this one.
    PlayListModel other;
    // The entries are equal, yet the drag is not this list's own: ownership goes by the model and
    // not by the contents.
    other.replaceAll(PlayList(model.entries()));
    QVERIFY(!other.draggedRows(data.get()));
    // Row 3 was part of the drag. Once it is gone the remembered rows no longer fit the list, so
    // the answer is nothing at all rather than the three rows that are left.
    model.removeRanges({{3, 3}});
    QVERIFY(!model.draggedRows(data.get()));
    QMimeData text;
    text.setText(QStringLiteral("a.mp3\r\n"));
    // Text from elsewhere carries no rows, even when it equals the name of an entry.
    QVERIFY(!model.draggedRows(&text));
}

void TestListModels::dropText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("three lines") << QStringLiteral("A\r\nB\r\nC\r\n")
                                 << QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                                QStringLiteral("C")};
    QTest::newRow("one word") << QStringLiteral("word") << QStringList{QStringLiteral("word")};
    // The break ends a name of no characters, which still counts as one entry. Nothing follows it,
    // so there is no second one.
    QTest::newRow("CR LF alone") << QStringLiteral("\r\n") << QStringList{QString()};
    // Without any break the whole text is one name, here an empty one. A drop of text therefore
    // adds at least one entry.
    QTest::newRow("empty text") << QString() << QStringList{QString()};
    QTest::newRow("two breaks in a row")
        << QStringLiteral("A\r\n\r\nB\r\n")
        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")};
    // What follows the last break is a name too, if there is anything. With or without a final CR
    // LF, these two names give two entries.
    QTest::newRow("rest after the last break")
        << QStringLiteral("A\r\nB") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("lone LF ends a name")
        << QStringLiteral("A\nB\n") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("lone CR ends a name")
        << QStringLiteral("A\rB\r") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("all three breaks mixed")
        << QStringLiteral("A\r\nB\nC\rD")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                       QStringLiteral("D")};
    // LF ends "A", the CR after it ends an empty name, and "B" is the rest. Only CR followed by LF
    // is a single break.
    QTest::newRow("LF CR is two breaks")
        << QStringLiteral("A\n\rB")
        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")};
    // The first CR ends "A". The second one belongs to the LF after it, and that pair ends one
    // empty name, not two.
    QTest::newRow("CR before CR LF")
        << QStringLiteral("A\r\r\nB")
        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")};
    QTest::newRow("LF alone") << QStringLiteral("\n") << QStringList{QString()};
}

void TestListModels::dropText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // An entry from another folder, already in the list, shows that a drop adds to the list and
    // leaves what was there alone.
    model.append(namedEntries({QStringLiteral("old")}, QStringLiteral("/x")));
    model.setDropFolder([] { return QStringLiteral("/music"); });
    QSignalSpy dropped(&model, &PlayListModel::dropped);
    QMimeData data;
    data.setText(text);
    // Dropped on row 0: the entries still go to the end.
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()));
    // The signal comes once per drop, however many names the text held.
    QCOMPARE(dropped.count(), 1);
    PlayList expected = namedEntries({QStringLiteral("old")}, QStringLiteral("/x"));
    // Names from plain text have no folder of their own, so they get the one the drop folder
    // callback returns.
    expected.append(namedEntries(names, QStringLiteral("/music")));
    QCOMPARE(model.entries(), expected);
}

void TestListModels::dropLocalFiles()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDropFolder([] { return QStringLiteral("/music"); });

    QMimeData files;
    // Three cases in one drop: a local file, a web address, which is passed over without spoiling
    // the rest, and a file in the root folder, whose entry gets the empty folder.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/songs/a.mp3")),
                   QUrl(QStringLiteral("https://example.org/b.mp3")),
                   QUrl::fromLocalFile(QStringLiteral("/c.mp3"))});
    // URLs win over text. If both were read, an entry named "ignored" in /music would appear.
    files.setText(QStringLiteral("ignored"));
    QVERIFY(model.dropMimeData(&files, Qt::CopyAction, -1, -1, QModelIndex()));
    // The folders come from the URLs themselves; /music, set as the drop folder, is not used.
    QCOMPARE(model.entries(), (PlayList{{QStringLiteral("a.mp3"), QStringLiteral("/data/songs")},
                                        {QStringLiteral("c.mp3"), QString()}}));

    // Data with neither text nor URLs. It has to be refused both when the view asks beforehand and
    // in the drop itself.
    QMimeData image;
    image.setImageData(QColor(Qt::red));
    // Created after the first drop, so its count covers the refused one alone.
    QSignalSpy dropped(&model, &PlayListModel::dropped);
    QVERIFY(!model.canDropMimeData(&image, Qt::CopyAction, -1, -1, QModelIndex()));
    QVERIFY(!model.dropMimeData(&image, Qt::CopyAction, -1, -1, QModelIndex()));
    QCOMPARE(dropped.count(), 0);
    QCOMPARE(model.rowCount(), 2);
}

void TestListModels::dragFromFileViewKeepsNamesWhole()
{
    // Linux lets a file name hold line breaks; split at them, such a name would become entries
    // naming nothing, and the save would write them without a word.
    QTemporaryDir dir;
    const QStringList names{QStringLiteral("two\nlines.mp3"), QStringLiteral("cr\rname.mp3")};
    for (const QString &name : names)
        writeAll(dir.filePath(name));
    FileListModel files;
    QAbstractItemModelTester fileTester(&files,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    files.refresh(dir.path(), QStringLiteral("mp3"));
    QCOMPARE(files.rowCount(), 2);
    // The drag holds both forms, text and URIs. Only the URIs keep a name with a break in one
    // piece.
    std::unique_ptr<QMimeData> data(files.mimeData({files.index(0), files.index(1)}));

    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDropFolder([&dir] { return dir.path(); });
    QVERIFY(model.dropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex()));
    // Two entries with the breaks still inside them. Splitting the text of this drag at its breaks
    // would have given four: "two", "lines.mp3", "cr" and "name.mp3".
    QCOMPARE(model.entries(), namedEntries(files.names(), dir.path()));
}

void TestListModels::longTextsAreShownCut_data()
{
    // The bound counts UTF-16 units, as QString::size does. The rows keep to it on either side, so
    // a change of MaxShownLength needs no change here.
    const qsizetype bound = PlayListModel::MaxShownLength;
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("at the bound") << QString(bound, QLatin1Char('a')) << false;
    QTest::newRow("one past") << QString(bound + 1, QLatin1Char('a')) << true;
    // 8 << 20 is 8,388,608 characters between a start and an end that differ from the filling, so
    // both kept ends can be recognised.
    QTest::newRow("megabytes") << QStringLiteral("start") + QString(8 << 20, QLatin1Char('x')) +
                                      QStringLiteral("end.mp3")
                               << true;
    // Musical symbols, each a surrogate pair, on both cuts whatever their place.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    // Each symbol takes two units, so the text is twice the bound. The extra letter in the next
    // row shifts all pairs by one unit: a cut that falls between two pairs in one row falls inside
    // a pair in the other.
    QTest::newRow("pairs, even") << clef.repeated(bound) << true;
    QTest::newRow("pairs, odd") << QLatin1Char('a') + clef.repeated(bound) << true;
    // Three bytes each: more bytes than the bound, but no more characters.
    QTest::newRow("wide, at the bound") << QString(bound, QChar(0x4E2D)) << false;
    // One character over the bound is cut, which shows that characters count here and not the
    // bytes they take in UTF-8.
    QTest::newRow("wide, one past") << QString(bound + 1, QChar(0x4E2D)) << true;
    // At the start of UTF-8 data U+FEFF can be taken for a byte order mark and dropped. Here it is
    // part of the name and must show. The text is two units over the bound.
    QTest::newRow("leading U+FEFF")
        << QChar(0xFEFF) + QString(bound, QLatin1Char('b')) + QChar(0xFEFF) << true;
}

// A view is given a bounded text, whatever the name's length; the entry keeps it whole.
void TestListModels::longTextsAreShownCut()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The text is a file name in row 0 and a folder in row 1, so both columns go through the same
    // checks.
    model.append({{text, QStringLiteral("/short")}, {QStringLiteral("short"), text}});
    // The cut concerns display alone: the entry must return the text unchanged, or a save would
    // write a shortened name.
    QCOMPARE(model.entries().at(0).fileName, text);
    QCOMPARE(model.entries().at(1).folder, text);
    for (const QModelIndex &index : {model.index(0, PlayListModel::FileNameColumn),
                                     model.index(1, PlayListModel::FolderColumn)}) {
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            const QString shown = index.data(role).toString();
            // The stored bytes are cut as the text itself would be.
            QCOMPARE(shown, PlayListModel::shownText(text));
            if (!cut) {
                QCOMPARE(shown, text);
                continue;
            }
            // The ellipsis counts towards the bound.
            QVERIFY(shown.size() <= PlayListModel::MaxShownLength);
            // At most two units are given up, one at each cut, where a cut would otherwise have
            // split a surrogate pair.
            QVERIFY(shown.size() >= PlayListModel::MaxShownLength - 2);
            // None of the texts holds an ellipsis itself, so the first one found marks the cut,
            // and its index is the length of the part kept from the start.
            const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
            QVERIFY(ellipsis > 0);
            QVERIFY(text.startsWith(shown.left(ellipsis)));
            QVERIFY(text.endsWith(shown.mid(ellipsis + 1)));
            // The end gets as much room as the start, give or take one unit, so that the extension
            // of a long file name stays visible.
            QVERIFY(shown.mid(ellipsis + 1).size() >= ellipsis - 1);
            // Whole characters only: the text stays valid UTF-16.
            QVERIFY(shown.isValidUtf16());
        }
    }
    // A short folder beside a very long name is shown as it is.
    QCOMPARE(model.index(0, PlayListModel::FolderColumn).data().toString(),
             QStringLiteral("/short"));
}

void TestListModels::removeRangesInContiguousRuns()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(numbered(10));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Unsorted and overlapping on purpose. {1, 2} and {2, 3} join to rows 1 to 3, which with 6 and
    // 8 to 9 makes three runs; rows 0, 4, 5 and 7 stay.
    model.removeRanges({{6, 6}, {1, 2}, {8, 9}, {2, 3}});
    QCOMPARE(fileNames(model), (QStringList{QStringLiteral("0"), QStringLiteral("4"),
                                            QStringLiteral("5"), QStringLiteral("7")}));
    // One signal per joined run, not per range given: four ranges, three removals.
    QCOMPARE(removed.count(), 3);
    QCOMPARE(reset.count(), 0);
    // Bottom first: the first removal is the last run.
    QCOMPARE(removed.at(0).at(1).toInt(), 8);
    // The arguments of rowsRemoved are the parent, the first row and the last. Going from the
    // bottom up keeps the row numbers of the runs still to be removed valid.
    QCOMPARE(removed.at(0).at(2).toInt(), 9);
}

void TestListModels::removeManyRunsInOneReset()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(numbered(200));
    // Every third row, a run of two at the start and the last row: 68 runs.
    QList<RowRange> ranges{{0, 1}, {199, 199}};
    for (int row = 3; row < 199; row += 3)
        ranges.append({row, row});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.removeRanges(ranges);
    // What is left, worked out independently: rows 0, 1 and 199 fall outside the loop's bounds,
    // and the multiples of three from 3 to 198 are skipped. That makes 131 names.
    QStringList expected;
    for (int i = 2; i < 199; ++i)
        if (i % 3 != 0)
            expected.append(QString::number(i));
    QCOMPARE(fileNames(model), expected);
    // The folder column is checked too, since a removal has to keep names and folders together.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("/f"));
    // With this many runs the model announces one reset in place of a removal per run. Views then
    // drop their selection and current row, which separate removals would have kept.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(removed.count(), 0);
}

void TestListModels::takenRunsGoBack_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("reset");
    // Rows 4, 5 and 6 lie side by side, and rows 0 and 99 are the two ends of the list, where a
    // mistake by one would show.
    QTest::newRow("first, middle run, last") << QList<int>{0, 4, 5, 6, 99} << false;
    QList<int> many;
    // Steps of three leave a gap after each row, so no two rows can join into one run.
    for (int row = 1; row < 100; row += 3)
        many.append(row);
    QTest::newRow("34 runs") << many << true;
}

// What takeRanges removes, insertRuns puts back in place: one insert per run, or for many runs
// one reset.
void TestListModels::takenRunsGoBack()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, reset);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const PlayList original = numbered(100);
    // An explicit copy, since original is needed again for the comparisons after the model has
    // changed.
    model.replaceAll(PlayList(original));
    QList<RowRange> ranges;
    // Each row is handed over as a range of its own, neighbours included.
    for (int row : rows)
        ranges.append({row, row});
    ranges.append({-5, -1}); // out of the list: ignored
    ranges.append({100, 120});
    PlayListModel::Runs runs;
    // Takes the entries out and fills runs with where they were. The two belong together:
    // insertRuns needs both, unchanged, to restore the list.
    const PlayList taken = model.takeRanges(ranges, runs);
    // The two ranges outside the list, added above, must not count.
    QCOMPARE(model.rowCount(), 100 - rows.size());
    QCOMPARE(taken.size(), rows.size());
    // The taken entries lie in one flat list, run after run. at is where the current run begins in
    // it, while run.first is a row of the list as it was before the removal.
    qsizetype at = 0;
    for (const auto &run : runs) {
        QCOMPARE(taken.at(at), original.at(run.first));
        at += run.count;
    }
    // The lengths of the runs add up to the number of taken entries, so none belongs to no run.
    QCOMPARE(at, rows.size());
    // Both spies start after the removal, so they count the signals of insertRuns alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.insertRuns(runs, taken);
    QCOMPARE(model.entries(), original);
    QCOMPARE(resets.count(), reset ? 1 : 0);
    // The two ways exclude each other: either a reset and no insert, or as many inserts as there
    // are runs.
    QCOMPARE(inserted.count(), reset ? 0 : runs.size());
}

void TestListModels::insertAndMoveBlocks()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(namedEntries(stringList({"a", "b", "c", "d", "e"}), QStringLiteral("/f")));
    // Inserts before row 2, so "x" becomes row 2 and "c" moves down to row 4.
    model.insert(2, namedEntries(stringList({"x", "y"}), QStringLiteral("/g")));
    QCOMPARE(fileNames(model), stringList({"a", "b", "x", "y", "c", "d", "e"}));
    QCOMPARE(model.index(3, 1).data().toString(), QStringLiteral("/g"));
    QItemSelectionModel selection(&model);
    // A selection model follows rows by persistent indexes. It stays on "x" only if the model
    // announces real moves; a reset would clear it.
    selection.select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    // x, y to the end, then back before b; the selection goes with x.
    QVERIFY(model.moveRun(2, 2, 7));
    // The arguments of moveRun are the first row, the count and the row to put the run before,
    // numbered as before the move. Destination 7 is one past the last of seven rows, and the run
    // ends up in rows 5 and 6.
    QCOMPARE(fileNames(model), stringList({"a", "b", "c", "d", "e", "x", "y"}));
    QVERIFY(selection.isRowSelected(5, QModelIndex()));
    // Upwards the destination is also the new first row: "x" lands in row 1, before "b".
    QVERIFY(model.moveRun(5, 2, 1));
    QCOMPARE(fileNames(model), stringList({"a", "x", "y", "b", "c", "d", "e"}));
    QCOMPARE(moved.count(), 2);
    // Onto itself, or out of the list: no move.
    QVERIFY(!model.moveRun(1, 2, 3));
    // For the run in rows 1 and 2, destinations 1 and 3 both mean the place it already has. Qt
    // does not allow such a move to be announced, so the model has to turn it down first.
    QVERIFY(!model.moveRun(1, 2, 1));
    // Two rows from row 6 would reach past the last of the seven.
    QVERIFY(!model.moveRun(6, 2, 0));
    // The refused moves sent no signal.
    QCOMPARE(moved.count(), 2);
    PlayList other = namedEntries(stringList({"z"}), QString());
    // An exchange, not a copy: the model takes the one entry, and other receives the seven that
    // the model held.
    model.swapAll(other);
    QCOMPARE(fileNames(model), stringList({"z"}));
    QCOMPARE(other.size(), 7);
}

void TestListModels::replaceAllResetsOnce()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    PlayList entries =
        namedEntries({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("/f"));
    model.replaceAll(std::move(entries));
    // One reset and no inserts, so a view rebuilds once however long the list is.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Filename"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Folder"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("/f"));
}

void TestListModels::viewModesShareModelAndSelection()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(namedEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                  QStringLiteral("/f")));
    ListPane pane(&model);
    pane.resize(300, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // The selection is made in one of the list modes and then looked for in the report, which is a
    // different widget.
    pane.setViewMode(ViewMode::List);
    pane.selectionModel()->select(model.index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pane.selectionModel()->select(model.index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pane.setViewMode(ViewMode::Details);
    QCOMPARE(pane.currentView(), static_cast<QAbstractItemView *>(pane.reportView()));
    // Both views hold the same selection model object. That is why a selection outlives a change
    // of mode, with nothing copied from one view to the other.
    QCOMPARE(pane.reportView()->selectionModel(), pane.listView()->selectionModel());
    QCOMPARE(pane.selectionModel()->selectedRows().size(), 2);
    QVERIFY(pane.reportView()->isVisible());
    // These three modes share one QListView that is set up anew for each: mode 0 alone uses icon
    // mode, and mode 2 alone fills columns from top to bottom. The fourth mode is the report.
    for (int mode : {0, 1, 2}) {
        pane.setViewMode(ViewMode(mode));
        QCOMPARE(pane.viewMode(), ViewMode(mode));
        QCOMPARE(pane.listView()->viewMode(),
                 mode == 0 ? QListView::IconMode : QListView::ListMode);
        QCOMPARE(pane.listView()->flow(),
                 mode == 2 ? QListView::TopToBottom : QListView::LeftToRight);
        // Static movement keeps the user from shifting items about within the view. Icon mode
        // would otherwise make them free, so this has to hold after each change of mode.
        QCOMPARE(pane.listView()->movement(), QListView::Static);
        // Uniform sizes let the view measure one item instead of all of them, which matters for
        // long lists.
        QVERIFY(pane.listView()->uniformItemSizes());
    }
    // Rows that come while another mode shows are in the report when it is back.
    model.append(namedEntries({QStringLiteral("d")}, QStringLiteral("/f")));
    pane.setViewMode(ViewMode::Details);
    const QTableView *report = pane.reportView();
    // Three rows at first and one appended while the report was hidden.
    QCOMPARE(report->verticalHeader()->count(), 4);
    QCOMPARE(report->verticalHeader()->sectionResizeMode(3), QHeaderView::Fixed);
    QVERIFY(report->verticalHeader()->isHidden());
    QVERIFY(report->rowHeight(0) > 0);
    // The late row has the same fixed height as the first. The next check turns its position back
    // into a row number and must arrive at 3.
    QCOMPARE(report->rowHeight(3), report->rowHeight(0));
    QCOMPARE(report->rowAt(report->rowViewportPosition(3)), 3);
    QCOMPARE(report->selectionBehavior(), QAbstractItemView::SelectRows);
    // The hidden row header has to share the selection as well, not keep one of its own.
    QCOMPARE(report->verticalHeader()->selectionModel(), pane.selectionModel());
    // Row 2 was selected before four changes of mode and an append.
    QVERIFY(report->selectionModel()->isRowSelected(2, QModelIndex()));
    QVERIFY(!report->wordWrap());
    // A number outside the four modes falls back to small icons instead of leaving the pane
    // without a view.
    pane.setViewMode(ViewMode(7));
    QCOMPARE(pane.viewMode(), ViewMode::SmallIcons);
}

void TestListModels::dropTakesTheCopyOffered_data()
{
    // The actions are kept as ints and turned back into Qt types in the test. proposed is the
    // action the drag suggests, possible the set its source allows, taken whether the pane should
    // accept.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("possible");
    QTest::addColumn<bool>("taken");
    const int copy = Qt::CopyAction;
    const int move = Qt::MoveAction;
    const int link = Qt::LinkAction;
    QTest::newRow("copy proposed") << 2 << copy << copy << true;
    // The proposal is only a suggestion: what decides is whether a copy is among the possible
    // actions.
    QTest::newRow("move proposed, copy offered") << 2 << move << (copy | move | link) << true;
    QTest::newRow("move proposed, copy offered, report") << 3 << move << (copy | move) << true;
    QTest::newRow("link proposed, copy offered, small icons") << 1 << link << (copy | link) << true;
    // The source allows no copy, so the pane has to refuse. Accepting would tell the source that
    // its file was moved, and it might delete it.
    QTest::newRow("move alone") << 2 << move << move << false;
    QTest::newRow("link alone, report") << 3 << link << link << false;
}

// A synthetic drag onto the pane's viewport: a drop is taken only after an accepted enter, and
// the action reported back to the drag's source is a copy, never the move it proposed.
void TestListModels::dropTakesTheCopyOffered()
{
    QFETCH(int, mode);
    QFETCH(int, proposed);
    QFETCH(int, possible);
    QFETCH(bool, taken);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDropFolder([] { return QStringLiteral("/m"); });
    ListPane pane(&model);
    pane.setDragSource();
    pane.setDropTarget();
    pane.setViewMode(ViewMode(mode));
    pane.resize(300, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QMimeData data;
    // The URL has a folder of its own, different from the drop folder set above, so the final
    // check also shows where the entry's folder came from.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/x/a.mp3"))});
    // An item view gets its drag events through its viewport, so they are sent there and not to
    // the pane.
    QWidget *viewport = pane.viewport();
    const QPoint at(50, 50);
    const auto actions = Qt::DropActions(possible);
    // The platform proposes a move for Shift, a link for Alt (or the one action possible).
    const Qt::KeyboardModifiers keys = proposed == Qt::MoveAction   ? Qt::ShiftModifier
                                       : proposed == Qt::LinkAction ? Qt::AltModifier
                                                                    : Qt::NoModifier;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
    // Checks the setup and not the pane: the modifier keys must really have produced the proposal
    // that the row names.
    QCOMPARE(enter.proposedAction(), Qt::DropAction(proposed));
    QCoreApplication::sendEvent(viewport, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    // After a refused enter Qt delivers neither move nor drop to the widget, so there is nothing
    // more to send.
    if (!taken)
        return;
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent moveEvent(at, actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &moveEvent);
    QVERIFY(moveEvent.isAccepted());
    // Each event carries an action of its own and starts again from the proposal, so the pane has
    // to set the copy in all three handlers.
    QCOMPARE(moveEvent.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // One entry, with /x from the URL and not the drop folder /m.
    QCOMPARE(model.entries(), (PlayList{{QStringLiteral("a.mp3"), QStringLiteral("/x")}}));
}

void TestListModels::keysAndDoubleClickActivate_data()
{
    addListAndReportModes();
}

void TestListModels::keysAndDoubleClickActivate()
{
    QFETCH(int, mode);
    PlayListModel model;
    model.replaceAll(namedEntries(stringList({"a", "b"}), QStringLiteral("/f")));
    ListPane pane(&model);
    pane.setViewMode(ViewMode(mode));
    pane.resize(300, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // Spies on the pane and not on a view, since the pane sends the signal whichever view is
    // showing.
    QSignalSpy activated(&pane, &ListPane::itemsActivated);
    QAbstractItemView *view = pane.currentView();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert})
        QTest::keyClick(view, key);
    QCOMPARE(activated.count(), 3);
    // Space is an ordinary key for a view, and it must not activate anything.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(activated.count(), 3);
    const QPoint onItem = view->visualRect(model.index(1, 0)).center();
    // As the platform sends it: a click, then the second press as a double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onItem);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onItem);
    // One more, not two: the single click that comes before the double click activates nothing.
    QCOMPARE(activated.count(), 4);
    // The click also made the row under the mouse current, so whoever receives the signal can act
    // on that row.
    QCOMPARE(pane.currentRow(), 1);
    // Off the items: nothing to add.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(290, 190));
    // The two short entries lie near the top left, so this corner of the 300 by 200 pane is empty.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(290, 190));
    QCOMPARE(activated.count(), 4);
}

void TestListModels::tabLeavesTheView_data()
{
    addListAndReportModes();
}

// Tab goes on to the next control, also from the report's cells.
void TestListModels::tabLeavesTheView()
{
    QFETCH(int, mode);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(
        namedEntries({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("/f")));
    QWidget window;
    // Pane and line edit are children of the window and go with it. The model is declared before
    // the window, so it is destroyed later and outlives the pane that shows it.
    auto *layout = new QVBoxLayout(&window);
    auto *pane = new ListPane(&model, &window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(pane);
    layout->addWidget(next);
    pane->setViewMode(ViewMode(mode));
    window.show();
    // Keyboard focus needs an active window; without the wait below, hasFocus could still be
    // false.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A current cell matters for the report: a table view by default uses Tab to go to the next
    // cell, which is what the pane must prevent.
    pane->setCurrentRow(0);
    pane->currentView()->setFocus();
    QVERIFY(pane->currentView()->hasFocus());
    QTest::keyClick(pane->currentView(), Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    // Leaving the view does not move the current row.
    QCOMPARE(pane->currentRow(), 0);
}

void TestListModels::homeAndEndGoToTheEnds_data()
{
    QTest::addColumn<int>("mode");
    // from is the row to start in; first and last bound the rows that should be selected
    // afterwards.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    for (int mode : {2, 3}) {
        const QByteArray name = mode == 2 ? "list, " : "report, ";
        // Without Shift only the target row is selected, so first and last are equal. With Shift
        // the selection runs from the starting row to the target: Home from row 3 gives 0 to 3,
        // End from row 2 gives 2 to 5.
        QTest::newRow(name + "Home")
            << mode << 3 << int(Qt::Key_Home) << Qt::KeyboardModifiers() << 0 << 0;
        QTest::newRow(name + "End")
            << mode << 2 << int(Qt::Key_End) << Qt::KeyboardModifiers() << 5 << 5;
        QTest::newRow(name + "Shift+Home")
            << mode << 3 << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << 3;
        QTest::newRow(name + "Shift+End")
            << mode << 2 << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 5;
    }
}

// Home and End go to the first and last entry in every mode, and Shift selects on the way.
void TestListModels::homeAndEndGoToTheEnds()
{
    QFETCH(int, mode);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, first);
    QFETCH(int, last);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(namedEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                   QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")},
                                  QStringLiteral("/f")));
    ListPane pane(&model);
    pane.resize(300, 400);
    pane.setViewMode(ViewMode(mode));
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.setCurrentRow(from);
    QTest::keyClick(pane.currentView(), Qt::Key(key), modifiers);
    // Six entries, so the last row is 5. In the report Home and End would by default move along
    // the columns of the row, and the current row would stay at from.
    const int target = key == Qt::Key_Home ? 0 : 5;
    QCOMPARE(pane.currentRow(), target);
    QList<int> rows;
    // Only column 0 is counted. The report selects both columns of a row, and each row should
    // appear once whatever the mode.
    for (const QModelIndex &index : pane.selectionModel()->selectedIndexes())
        if (index.column() == 0)
            rows.append(index.row());
    // selectedIndexes follows the order in which ranges were selected, not the order of rows.
    std::sort(rows.begin(), rows.end());
    QList<int> expected;
    for (int row = first; row <= last; ++row)
        expected.append(row);
    QCOMPARE(rows, expected);
}

void TestListModels::selectAllTakesEveryRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    for (int mode : {0, 1, 2, 3}) {
        QTest::addRow("mode %d, six rows", mode) << mode << 6;
        // The empty list is the edge case: Ctrl+A must neither report a change nor make a row
        // current.
        QTest::addRow("mode %d, empty", mode) << mode << 0;
    }
}

// Ctrl+A selects every row, both columns, in one change, whatever was selected before.
void TestListModels::selectAllTakesEveryRow()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(numbered(rows));
    ListPane pane(&model);
    pane.resize(300, 400);
    pane.setViewMode(ViewMode(mode));
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    if (rows > 0) {
        // The current row and the selection are set apart, row 2 and row 4, so the checks can tell
        // that Ctrl+A changes the one and leaves the other.
        pane.setCurrentRow(2);
        // Without the Rows flag this selects one cell only. Ctrl+A has to complete that row as
        // well.
        pane.selectionModel()->select(model.index(4, 0), QItemSelectionModel::ClearAndSelect);
    }
    QSignalSpy changed(pane.selectionModel(), &QItemSelectionModel::selectionChanged);
    QTest::keyClick(pane.currentView(), Qt::Key_A, Qt::ControlModifier);
    // One signal for the whole list. Selecting row by row would send one each time and make long
    // lists slow.
    QCOMPARE(changed.size(), rows > 0 ? 1 : 0);
    // selectedRows lists a row only if all its columns are selected, so this fails if the second
    // column was left out, even in the modes that show just the names.
    QCOMPARE(pane.selectionModel()->selectedRows(0).size(), rows);
    QCOMPARE(pane.selectionModel()->selectedRows(1).size(), rows);
    // Row 2 stays current; -1 means that no row is.
    QCOMPARE(pane.currentRow(), rows > 0 ? 2 : -1);
}

void TestListModels::shiftClickSelectsTheRowsBetween_data()
{
    QTest::addColumn<int>("mode");
    // anchor is the row of the plain click and clicked that of the Shift click. They come in both
    // directions, as the range must not depend on which is higher.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("clicked");
    QTest::newRow("report, down") << 3 << 1 << 6;
    QTest::newRow("report, up") << 3 << 6 << 2;
    // Shift on the anchor itself must leave that one row selected.
    QTest::newRow("report, same row") << 3 << 4 << 4;
    QTest::newRow("list, down") << 2 << 1 << 6;
    QTest::newRow("list, up") << 2 << 6 << 2;
}

void TestListModels::shiftClickSelectsTheRowsBetween()
{
    QFETCH(int, mode);
    QFETCH(int, anchor);
    QFETCH(int, clicked);
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(numbered(8));
    ListPane pane(&model);
    pane.resize(300, 400);
    pane.setViewMode(ViewMode(mode));
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QAbstractItemView *view = pane.currentView();
    // Asks the view where the row is at the moment of the click, so the same lambda serves the
    // list and the report.
    const auto click = [view](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(view->model()->index(row, 0)).center());
    };
    // Row 0 is clicked first so that the second click has to move the anchor. If the anchor stayed
    // at row 0, "down" would select rows 0 to 6 instead of 1 to 6.
    click(0, Qt::NoModifier);
    click(anchor, Qt::NoModifier);
    click(clicked, Qt::ShiftModifier);
    QList<int> rows;
    for (const QModelIndex &index : pane.selectionModel()->selectedIndexes())
        if (index.column() == 0)
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QList<int> expected;
    // Both ends are included: anchor 6 and click 2 give rows 2 to 6.
    for (int row = std::min(anchor, clicked); row <= std::max(anchor, clicked); ++row)
        expected.append(row);
    QCOMPARE(rows, expected);
    // The report selects whole rows: both columns of each.
    if (mode == 3)
        QCOMPARE(pane.selectionModel()->selectedRows().size(), expected.size());
    // The row clicked last is current, not the anchor.
    QCOMPARE(pane.currentRow(), clicked);
}

void TestListModels::dialogFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // The input alternates names and patterns, parted by bars. Qt takes what stands in parentheses
    // for the patterns, so those in the name "Pls (old)" become brackets. "*.*" turns into "*",
    // which also matches names without a dot.
    QTest::newRow("formats and all files")
        << QStringLiteral("Winamp|*.m3u|Pls (old)|*.pls|All Files|*.*")
        << QStringLiteral("Winamp (*.m3u);;Pls [old] (*.pls);;All Files (*)");
    // Qt separates patterns by spaces where the input uses semicolons.
    QTest::newRow("several patterns")
        << QStringLiteral("Lists|*.m3u;*.m3u8") << QStringLiteral("Lists (*.m3u *.m3u8)");
    // With no filter given, the dialog still gets one type, which shows all files.
    QTest::newRow("empty") << QString() << QStringLiteral("All Files (*)");
}

void TestListModels::dialogFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(qtDialogFilter(filter), expected);
}

// Generates main(). It needs only the class declaration, so slots may still be defined below it.
QTEST_MAIN(TestListModels)
void TestListModels::tooltipsReadAsTheirText_data()
{
    // name is used as a real file name on disk and as an entry's name; title goes into the entry
    // alone.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QStringLiteral("a.mp3") << QStringLiteral("A");
    QTest::newRow("a tag in the name") << QStringLiteral("<u>loud.mp3") << QStringLiteral("A");
    // Here the name already looks escaped. It must appear with its "&lt;" intact and not turned
    // into "<", so the model has to escape the ampersand too.
    QTest::newRow("an entity in the name")
        << QStringLiteral("x &lt; y &amp; z.mp3") << QStringLiteral("<i>T</i>");
    // The name is harmless, but the tooltip is one string: markup in the title alone would make Qt
    // read all of it as rich text.
    QTest::newRow("a tag in the title") << QStringLiteral("a.mp3") << QStringLiteral("<h1>T</h1>");
}

void TestListModels::tooltipsReadAsTheirText()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QTemporaryDir dir;
    writeAll(dir.filePath(name));
    FileListModel files;
    QAbstractItemModelTester filesTester(&files,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    files.refresh(dir.path(), QStringLiteral(".*"));
    // The tooltip passes through the helper that imitates Qt's choice, so the model may return
    // plain or escaped text as long as the user reads the exact name.
    QCOMPARE(shownAsToolTip(files.data(files.index(0), Qt::ToolTipRole).toString()), name);

    PlayListModel list;
    QAbstractItemModelTester listTester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.replaceAll(PlayList{{name, dir.path(), {{title, {}, {}, -1}, true, true, false}}});
    // Name and title stand on two lines. In rich text a bare line feed counts as a space, so when
    // the text is taken for markup the break needs handling of its own to come through.
    QCOMPARE(shownAsToolTip(list.data(list.index(0, 0), Qt::ToolTipRole).toString()),
             name + QStringLiteral("\nTitle: ") + title);
}

#include "tst_listmodels.moc"
