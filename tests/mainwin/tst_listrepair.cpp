// The play list's repairs in the window: a folder replaced, the missing files found under a
// folder on a thread of its own, each one undo step with its message; the replace dialog.

#include "listrepair.h"
#include "pathhelpers.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "playlistrows.h"
#include "recordingreporter.h"
#include "replacefolderdialog.h"
#include "testfiles.h"
#include "translationloader.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The window's parts that the repairs work on.
struct Fixture
{
    // The first member, because members are built in declaration order and the ones below pass its
    // address on as parent.
    QWidget window;
    PlayListModel *model = new PlayListModel(&window);
    // Watches the model through the whole test and turns an inconsistent model signal or index
    // into a test failure, so the edits made by the repairs are checked without further lines in
    // the tests.
    QAbstractItemModelTester tester{model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    PlayListEditor *editor = new PlayListEditor(model, &window);
    // Read by the lambda below when it is called, not when the fixture is built, so a test may set
    // it afterwards.
    QString folder;
    RecordingReporter reporter;
    ListRepair *repair = new ListRepair(
        editor, [this] { return folder; }, reporter, &window);
};

// Entries of paths, "~" for root; a path ending in "!" is an entry whose file was found
// missing.
PlayList entriesOf(const QStringList &paths, const QString &root)
{
    PlayList entries;
    // Taken by value, as the mark is cut off and the root put in on the copy. The mark has to go
    // first, or it would end up in the file name.
    for (QString path : paths) {
        PlayListEntry entry;
        if (path.endsWith(u'!')) {
            path.chop(1);
            entry.info.missing = entry.info.looked = entry.info.tagsKnown = true;
        }
        // With an empty root a "~" stays as it is instead of being deleted from the path.
        if (!root.isEmpty())
            path.replace(u"~"_s, root);
        entry.fileName = fileNameOfPath(path);
        entry.folder = FolderOfPath(path);
        entries.append(entry);
    }
    return entries;
}

// Turns entries back into the notation of the test rows, so that expected lists need not know the
// temporary folder's name. The "!" mark is not written back.
QStringList paths(const PlayList &entries, const QString &root)
{
    QStringList paths;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // An empty root must skip the replacement: replacing an empty string would put a "~"
        // around every character of the path.
        QString path = fullPathOf(entries.Folder(i), entries.fileName(i));
        paths.append(root.isEmpty() ? path : path.replace(root, u"~"_s));
    }
    return paths;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row and reads the columns with QFETCH, so column
// names and types must agree in both.
class ListRepairTest : public QObject
{
    Q_OBJECT

private slots:
    void replaceFolder_data();
    void replaceFolder();
    void replaceFolderAsksWithTheSharedFolder_data();
    void replaceFolderAsksWithTheSharedFolder();
    void findMissingFiles_data();
    void findMissingFiles();
    void searchAsksForAFolderFromTheDisplayedOne();
    void cancelledSearchChangesNothing();
    void listChangedWhileSearchingIsLeftAlone();
    void messagesCountInPluralForms_data();
    void messagesCountInPluralForms();
    void replaceDialog();
};

void ListRepairTest::replaceFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    // "/older/4.mp3" starts with the text "/old" but lies in another folder, so it must stay.
    // Three entries change, and as only 1.mp3 and 2.mp3 are created on disk, the message counts 2
    // of 3 as existing.
    QTest::newRow("moved library")
        << QStringList{u"new/a/1.mp3"_s, u"new/b/2.mp3"_s}
        << QStringList{u"/old/a/1.mp3"_s, u"/old/b/2.mp3"_s, u"/old/c/3.mp3"_s, u"/older/4.mp3"_s}
        << u"/old"_s << u"~/new"_s
        << QStringList{u"~/new/a/1.mp3"_s, u"~/new/b/2.mp3"_s, u"~/new/c/3.mp3"_s,
                       u"/older/4.mp3"_s}
        << u"Changed the folder of 3 entries; 2 of them now exist."_s;
    // The folder is given with a backslash and the second entry is in lower case, yet both entries
    // have to match "D:\Music". x.mp3 is not created, hence 1 of 2.
    QTest::newRow("Windows list") << QStringList{u"Music/Artist/01 Song.mp3"_s}
                                  << QStringList{u"D:/Music/Artist/01 Song.mp3"_s,
                                                 u"d:/music/x.mp3"_s}
                                  << u"D:\\Music"_s << u"~/Music"_s
                                  << QStringList{u"~/Music/Artist/01 Song.mp3"_s,
                                                 u"~/Music/x.mp3"_s}
                                  << u"Changed the folder of 2 entries; 1 of them now exist."_s;
    // A replacement that matches nothing still reports its zero counts, but must leave no undo
    // step.
    QTest::newRow("nothing under the folder")
        << QStringList{} << QStringList{u"/old/a.mp3"_s} << u"/other"_s << u"~/new"_s
        << QStringList{u"/old/a.mp3"_s}
        << u"Changed the folder of 0 entries; 0 of them now exist."_s;
}

void ListRepairTest::replaceFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString root = dir.path();
    for (const QString &file : files)
        writeAll(root + u'/' + file);
    Fixture f;
    f.editor->replace(entriesOf(entries, root), u"Fill"_s);
    // Counted after the fill, which goes through the editor as well, so that the difference later
    // on is the repair's own.
    const int steps = f.editor->undoStack()->count();

    f.repair->replaceFolder(from, QString(to).replace(u"~"_s, root));
    QCOMPARE(paths(f.model->entries(), root), expected);
    QCOMPARE(f.reporter.texts(), QStringList{message});
    // Both lists are in "~" notation and can be compared directly. This holds as long as the rows
    // carry no "!" mark, which would make them differ without a change.
    const bool changed = expected != entries;
    QCOMPARE(f.editor->undoStack()->count(), steps + (changed ? 1 : 0));
    if (changed) {
        // A single undo has to bring back the whole list, which shows that the changed entries
        // share one step.
        f.editor->undoStack()->undo();
        QCOMPARE(paths(f.model->entries(), root), entries);
        f.editor->undoStack()->redo();
        QCOMPARE(paths(f.model->entries(), root), expected);
    }
}

void ListRepairTest::replaceFolderAsksWithTheSharedFolder_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("offered");

    // The folders /m/Artist/A and /m/Artist/B have /m/Artist in common. The unmarked entry in
    // /here takes no part, or just the root would be left.
    QTest::newRow("the missing ones' folder")
        << QStringList{u"/m/Artist/A/1.mp3!"_s, u"/m/Artist/B/2.mp3!"_s, u"/here/3.mp3"_s}
        << u"/m/Artist"_s;
    // Neither entry is marked as missing, yet a folder is expected here, unlike for the unmarked
    // entry of "none missing".
    QTest::newRow("drive paths") << QStringList{u"D:/Music/A/1.mp3"_s, u"D:/Music/2.mp3"_s}
                                 << u"D:/Music"_s;
    QTest::newRow("only the root shared") << QStringList{u"/a/1.mp3!"_s, u"/b/2.mp3!"_s} << u"/"_s;
    QTest::newRow("none missing") << QStringList{u"/a/1.mp3"_s} << QString();
    // The address is marked as missing too, but must not count, since it shares no folder with the
    // first entry.
    QTest::newRow("an address is no file")
        << QStringList{u"/m/a/1.mp3!"_s, u"http://host/x.mp3!"_s} << u"/m/a"_s;
}

void ListRepairTest::replaceFolderAsksWithTheSharedFolder()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, offered);

    Fixture f;
    f.editor->replace(entriesOf(entries, QString()), u"Fill"_s);
    // A value that no row expects: if the asker is not called, the comparison fails, even in the
    // row that expects an empty folder.
    QString asked = u"-"_s;
    // Notes the folder offered and returns an empty optional, which stands for a cancelled dialog.
    f.repair->setFoldersAsker([&](const QString &folder) {
        asked = folder;
        return std::optional<std::pair<QString, QString>>();
    });
    f.repair->replaceFolder();
    QCOMPARE(asked, offered);
    // Cancelled: nothing changes and nothing is said.
    QVERIFY(f.reporter.messages.isEmpty());
    // Both sides go through the same helpers, so a mistake in these could cancel itself out. The
    // next check therefore compares the first entry with the row's own text, less its mark.
    QCOMPARE(paths(f.model->entries(), QString()), paths(entriesOf(entries, {}), QString()));
    QCOMPARE(paths(f.model->entries(), QString()).constFirst(),
             QString(entries.constFirst()).remove(u'!'));
}

void ListRepairTest::findMissingFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    // Only lib is searched. 1.mp3 has two candidates, and the one whose folders Artist/Album match
    // the old path wins. 2.mp3 is found in spite of its case and takes the name on disk. 3.mp3 has
    // two candidates with nothing to choose between them, so it stays and counts as ambiguous;
    // 4.mp3 has none. here.mp3 exists and is not among the 4 looked for.
    QTest::newRow("found and not")
        << QStringList{u"lib/Artist/Album/1.mp3"_s,
                       u"lib/Other/1.mp3"_s,
                       u"lib/x/2.MP3"_s,
                       u"lib/p/3.mp3"_s,
                       u"lib/q/3.mp3"_s,
                       u"here.mp3"_s}
        << QStringList{u"/old/Artist/Album/1.mp3"_s, u"/old/2.mp3"_s, u"/old/3.mp3"_s,
                       u"/old/4.mp3"_s, u"~/here.mp3"_s}
        << QStringList{u"~/lib/Artist/Album/1.mp3"_s, u"~/lib/x/2.MP3"_s, u"/old/3.mp3"_s,
                       u"/old/4.mp3"_s, u"~/here.mp3"_s}
        << u"Found 2 of 4 missing files; 2 are still missing, 1 of them has several candidates."_s;
    // With nothing left missing, the message ends after the first part.
    QTest::newRow("all found") << QStringList{u"lib/a.mp3"_s} << QStringList{u"/old/a.mp3"_s}
                               << QStringList{u"~/lib/a.mp3"_s} << u"Found 1 of 1 missing files."_s;
    QTest::newRow("none missing") << QStringList{u"lib/a.mp3"_s} << QStringList{u"~/lib/a.mp3"_s}
                                  << QStringList{u"~/lib/a.mp3"_s}
                                  << u"No file of the play list is missing."_s;
}

void ListRepairTest::findMissingFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString root = dir.path();
    for (const QString &file : files)
        writeAll(root + u'/' + file);
    Fixture f;
    f.editor->replace(entriesOf(entries, root), u"Fill"_s);
    const int steps = f.editor->undoStack()->count();
    // Set up before the search starts, so that its end cannot be missed.
    QSignalSpy finished(f.repair, &ListRepair::searchFinished);

    f.repair->startSearch(root + u"/lib"_s);
    // Holds right after the start in every row, even where no file is missing, because the end is
    // reported later through the event loop that wait() runs.
    QVERIFY(f.repair->searching());
    QVERIFY(finished.wait(10000));
    QVERIFY(!f.repair->searching());
    QCOMPARE(paths(f.model->entries(), root), expected);
    QCOMPARE(f.reporter.texts(), QStringList{message});
    const bool changed = expected != entries;
    QCOMPARE(f.editor->undoStack()->count(), steps + (changed ? 1 : 0));
    // In the row without a change this takes back the fill itself, so the list is compared only if
    // the search had made a step.
    f.editor->undoStack()->undo();
    if (changed)
        QCOMPARE(paths(f.model->entries(), root), entries);
}

void ListRepairTest::searchAsksForAFolderFromTheDisplayedOne()
{
    QTemporaryDir dir;
    writeAll(dir.path() + u"/lib/a.mp3"_s);
    Fixture f;
    f.folder = dir.path();
    f.editor->replace(entriesOf({u"/old/a.mp3"_s}, {}), u"Fill"_s);
    QString start;
    // The second argument is where the dialog would start; it is kept to be compared with the
    // displayed folder.
    f.repair->setFolderAsker([&](const QString &, const QString &from) {
        start = from;
        return std::optional<QString>(dir.path() + u"/lib"_s);
    });
    QSignalSpy finished(f.repair, &ListRepair::searchFinished);
    f.repair->findMissingFiles();
    QVERIFY(finished.wait(10000));
    QCOMPARE(start, dir.path());
    QCOMPARE(f.model->entries().Folder(0), dir.path() + u"/lib"_s);

    // Cancelled in the folder dialog: no search.
    f.repair->setFolderAsker([](const QString &, const QString &) { return std::nullopt; });
    // The asker answers within this call, so the state can be checked at once without waiting.
    f.repair->findMissingFiles();
    QVERIFY(!f.repair->searching());
}

void ListRepairTest::cancelledSearchChangesNothing()
{
    QTemporaryDir dir;
    writeAll(dir.path() + u"/lib/a.mp3"_s);
    Fixture f;
    f.editor->replace(entriesOf({u"/old/a.mp3"_s}, {}), u"Fill"_s);
    const int steps = f.editor->undoStack()->count();
    QSignalSpy finished(f.repair, &ListRepair::searchFinished);
    // The search would find lib/a.mp3 below this folder, so an unchanged list is due to the
    // cancelling and not to a lack of candidates.
    f.repair->startSearch(dir.path());
    f.repair->cancelSearch();
    // A cancelled search also reports its end. The checks have to wait for it, since before that
    // the list would be unchanged anyway.
    QVERIFY(finished.wait(10000));
    QCOMPARE(f.editor->undoStack()->count(), steps);
    QCOMPARE(f.model->entries().Folder(0), u"/old"_s);
    QVERIFY(f.reporter.messages.isEmpty());
}

void ListRepairTest::listChangedWhileSearchingIsLeftAlone()
{
    QTemporaryDir dir;
    writeAll(dir.path() + u"/lib/a.mp3"_s);
    Fixture f;
    f.editor->replace(entriesOf({u"/old/a.mp3"_s}, {}), u"Fill"_s);
    QSignalSpy finished(f.repair, &ListRepair::searchFinished);
    f.repair->startSearch(dir.path());
    // The rows the search works on are gone: what it found is no longer theirs.
    f.editor->add(entriesOf({u"/old/b.mp3"_s}, {}), u"Add"_s);
    QVERIFY(finished.wait(10000));
    // The first entry keeps its old folder although lib/a.mp3 was there to be found. The extra
    // parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(paths(f.model->entries(), {}), (QStringList{u"/old/a.mp3"_s, u"/old/b.mp3"_s}));
}

void ListRepairTest::messagesCountInPluralForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<qsizetype>>("counts"); // replaced: changed, there; else found, looked
                                                  // for, still missing, ambiguous
    QTest::addColumn<QString>("expected");

    using Counts = QList<qsizetype>;
    QTest::newRow("replaced") << u"en"_s << Counts{12, 10}
                              << u"Changed the folder of 12 entries; 10 of them now exist."_s;
    QTest::newRow("replaced, one")
        << u"en"_s << Counts{1, 1} << u"Changed the folder of 1 entry; 1 of them now exists."_s;
    QTest::newRow("found") << u"en"_s << Counts{12, 15, 3, 1}
                           << u"Found 12 of 15 missing files; 3 are still missing, 1 of them has "
                              "several candidates."_s;
    // The forms are chosen separately: "file" follows the 1 looked for, "is" the 1 still missing
    // and "has" the 1 ambiguous.
    QTest::newRow("found, one each") << u"en"_s << Counts{0, 1, 1, 1}
                                     << u"Found 0 of 1 missing file; 1 is still missing, 1 of "
                                        "them has several candidates."_s;
    // With no ambiguous file the last clause is dropped.
    QTest::newRow("found, none ambiguous")
        << u"en"_s << Counts{1, 3, 2, 0} << u"Found 1 of 3 missing files; 2 are still missing."_s;
    // Falls back to the English text, which must still get its singular forms.
    QTest::newRow("a language without texts")
        << u"es"_s << Counts{1, 1} << u"Changed the folder of 1 entry; 1 of them now exists."_s;
    QTest::newRow("German, one") << u"de"_s << Counts{1, 1}
                                 << u"Der Ordner von 1 Eintrag wurde geändert; 1 davon ist jetzt "
                                    "vorhanden."_s;
    // The counts need not add up. They are picked so that singular and plural meet in one message:
    // "Datei" and "fehlt" for 1, "haben" for 2.
    QTest::newRow("German, several") << u"de"_s << Counts{2, 1, 1, 2}
                                     << u"2 von 1 fehlenden Datei gefunden; 1 fehlt noch, 2 davon "
                                        "haben mehrere Kandidaten."_s;
    // French uses the singular for 0 as well, hence "entrée" and "existe".
    QTest::newRow("French, none") << u"fr"_s << Counts{0, 0}
                                  << u"Dossier changé pour 0 entrée ; 0 d’entre elles existe "
                                     "maintenant."_s;
    QTest::newRow("French, several")
        << u"fr"_s << Counts{3, 4, 1, 0}
        << u"3 trouvé(s) sur 4 fichiers manquants ; 1 manque encore."_s;
}

void ListRepairTest::messagesCountInPluralForms()
{
    QFETCH(QString, locale);
    QFETCH(QList<qsizetype>, counts);
    QFETCH(QString, expected);
    // A named variable, so that the loader is still alive when the text is made below. The braces
    // keep the line from being read as a function declaration.
    const TranslationLoader translations{QLocale(locale)};
    // The number of counts selects the message, so a row must give either two or four.
    const QString text = counts.size() == 2
                             ? ListRepair::replacedText(counts[0], counts[1])
                             : ListRepair::foundText(counts[0], counts[1], counts[2], counts[3]);
    QCOMPARE(text, expected);
}

void ListRepairTest::replaceDialog()
{
    // Differs from the empty string expected below, so a browse button that does not call the
    // asker is noticed.
    QString start = u"-"_s;
    ReplaceFolderDialog dialog(
        u"D:/Music"_s,
        [&](const QString &, const QString &from) {
            start = from;
            return std::optional<QString>(u"/home/me/Music"_s);
        },
        nullptr);
    QCOMPARE(dialog.oldFolderBox()->text(), u"D:/Music"_s);
    // The old folder is filled in but the new one is still empty; OK needs both, as the clearing
    // of the old one further down shows.
    QVERIFY(!dialog.okButton()->isEnabled());
    QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
    // Browsing starts from the new folder, still empty here, and not from the old folder D:/Music.
    QCOMPARE(start, QString());
    QCOMPARE(dialog.newFolder(), u"/home/me/Music"_s);
    QVERIFY(dialog.okButton()->isEnabled());
    dialog.oldFolderBox()->clear();
    QVERIFY(!dialog.okButton()->isEnabled());
    QTest::keyClicks(dialog.oldFolderBox(), u"D:\\Music"_s);
    QVERIFY(dialog.okButton()->isEnabled());
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(accepted.size(), 1);
    // The text comes back as typed, with its backslash; the "Windows list" row above covers a
    // replacement with such a folder.
    QCOMPARE(dialog.oldFolder(), u"D:\\Music"_s);
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ListRepairTest)
#include "tst_listrepair.moc"
