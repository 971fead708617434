/*
 * Drives a real window with synthetic drops, keys, clicks and menu actions, then compares the play
 * list, the undo stack, the title, the boxes shown and the files written. A test usually makes its
 * window through newWindow(), installs a canned file chooser and a box closer where a dialog is
 * expected, and fills the list with dropText(). After that it acts through key(), drop() or a menu
 * action and reads the window back. Text drops are read straight afterwards, while folder drops
 * are read on another thread and need a QTRY wait. Files live in the fixture's folder, and
 * dialogsAsked gathers the file dialogs of the running test.
 */
#include "boxcloser.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "imagebutton.h"
#include "listpane.h"
#include "mainwin.h"
#include "pathhelpers.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "popupanswer.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testwindow.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Counts only rows selected across their whole width, because QItemSelectionModel::selectedRows()
// leaves out a row with an unselected column. Tests that build a selection by hand must therefore
// span from the first column to the last.
QList<int> selectedRows(const ListPane *pane)
{
    QList<int> rows;
    for (const QModelIndex &index : pane->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model gives rows in the order of its ranges, not from top to bottom. Sorting
    // lets callers compare with a plain ascending list such as 1, 2.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Cancels each progress dialog at the first turn of the event loop after it is shown.
class ProgressCanceller : public QObject
{
public:
    // Filtering on the application sees events of dialogs that do not exist yet and that the test
    // has no pointer to. It must be constructed before the action that brings up the dialog.
    ProgressCanceller() { qApp->installEventFilter(this); }
    ~ProgressCanceller() override { qApp->removeEventFilter(this); }

    // Counts Show events, so a dialog hidden and shown again counts twice; title keeps the one
    // seen last.
    int seen = 0;
    QString title;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QProgressDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            ++seen;
            title = dialog->windowTitle();
            // The dialog is the context object, so the pending call is dropped if the dialog is
            // destroyed before the timer fires.
            QTimer::singleShot(0, dialog, &QProgressDialog::cancel);
        }
        // The event is only observed: returning true here would keep the Show event from the
        // dialog itself.
        return false;
    }
};

} // namespace

// WindowStep names the class in its signature before the class is defined, so the name has to be
// declared first.
class TestEditing;
using WindowStep = std::function<void(TestEditing &, MainWin &)>;
// Lets a WindowStep be stored in a QVariant, which the "edit" column of undoRedoEachEdit_data()
// needs. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(WindowStep)

// The play list as an editor, through the real window: keys, the popup, drops, the title and
// the close prompt. Offscreen; the file dialogs are replaced, every other box is real.
class TestEditing : public QObject
{
    Q_OBJECT

public:
    // Through the viewport, as the platform delivers a drag: enter, move, drop.
    static void drop(MainWin &window, const QMimeData &data, QPoint at = QPoint(10, 10));
    static void dropText(MainWin &window, const QString &text);
    void chooseFiles(MainWin &window, const QString &answer);
    void key(MainWin &window, QWidget *focus, QKeySequence keys);

    QStringList dialogsAsked; // the kinds of file dialog asked for: "open", "save"

private slots:
    // Qt Test calls these slots by name: this one once before the tests, init() and cleanup()
    // around each data row, and a slot ending in _data to fill the table for the slot it is named
    // after. A renamed test needs its _data slot renamed with it.
    void initTestCase();
    void init();
    void cleanup();
    void playListKeys_data();
    void playListKeys();
    void fileKeys_data();
    void fileKeys();
    void keyboardOnly();
    void focusOrderAndNames();
    void undoRedoEachEdit_data();
    void undoRedoEachEdit();
    void reorderByDroppingRows_data();
    void reorderByDroppingRows();
    void folderDrops();
    void largeFolderDropCancelled();
    void folderDropsComeInTheirOrder();
    void playListPopup();
    void title();
    void summaryFollowsTheList();
    void dialogsStartInTheListsFolder_data();
    void dialogsStartInTheListsFolder();
    void closePrompt_data();
    void closePrompt();
    void openPrompt_data();
    void openPrompt();

private:
    MainWin &newWindow(const QString &listPath = QString());

    WindowFixture m_fixture;
    // Bound to the fixture's pointer, not to the directory it holds, so it follows whichever
    // folder the fixture makes for the current test. It has to be declared after m_fixture, which
    // must exist when the reference is bound.
    std::unique_ptr<QTemporaryDir> &m_folder = m_fixture.folder;
    // Kept as a member because PATH names this directory for the rest of the run; a local one
    // would be deleted when initTestCase() returns.
    std::unique_ptr<QTemporaryDir> m_emptyPath;
};

void TestEditing::initTestCase()
{
    // No editor of the machine is started by a format error report: none is on this PATH.
    m_emptyPath = std::make_unique<QTemporaryDir>();
    // The environment belongs to the whole process, so setting it once here covers the tests that
    // follow.
    qputenv("PATH", m_emptyPath->path().toLocal8Bit());
}

void TestEditing::init()
{
    // The test object is shared by all tests and data rows, so what one of them left in
    // dialogsAsked would otherwise be counted in the next.
    m_fixture.init();
    dialogsAsked.clear();
}

void TestEditing::cleanup()
{
    m_fixture.cleanup();
}

MainWin &TestEditing::newWindow(const QString &listPath)
{
    // The window is shown only further down, after the format is stored and the list loaded, so a
    // test first meets it in its starting state. With no listPath it starts with an empty, unnamed
    // list.
    TestWindow *window = m_fixture.newWindow(QString(), false);
    // Stored before LoadPlayList() below, since reading an .m3u file depends on a known format.
    // Its "#EXTM3U" heading and one "%F" line per entry match the files the tests write, where
    // "/m/x.mp3" becomes x.mp3 in folder /m.
    window->formatCatalogue().StoreFormat(QStringLiteral("Winamp"), QStringLiteral(".m3u"),
                                          QStringLiteral("#EXTM3U"), QStringLiteral("%F"),
                                          QString(), 0);
    // A list to start with, loaded as the command line's is.
    if (!listPath.isEmpty())
        window->LoadPlayList(listPath, FolderOfPath(listPath));
    window->show();
    // Key events and focus checks depend on an active window. A failure only warns, because
    // QVERIFY returns without a value and cannot be used in a function that returns a reference.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window not active");
    return *window;
}

void TestEditing::drop(MainWin &window, const QMimeData &data, QPoint at)
{
    // The events are sent, not posted, so the handlers have run by the time this function returns.
    // Positions are in viewport coordinates, the same ones visualRect() gives.
    QWidget *target = window.PlayListView()->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Each event starts out refused, so an accepted one afterwards shows that a handler took it.
    // The checks return from this helper only: after a failure the calling test runs on, though it
    // is marked as failed.
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // Copy is the only action offered, so rows of the play list dropped back onto it are also
    // expected to end as a copy, not as a move.
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
}

void TestEditing::dropText(MainWin &window, const QString &text)
{
    // One name per line. A bare name takes the folder the window displays: after setFolder("/m"),
    // "y.mp3" becomes the entry /m/y.mp3. Tests that care about the folder set it before the drop.
    QMimeData data;
    data.setText(text);
    drop(window, data);
}

void TestEditing::chooseFiles(MainWin &window, const QString &answer)
{
    // The chooser keeps its own copy of the answer and gives it to open and save dialogs alike
    // until chooseFiles() is called again. An empty answer stands for a cancelled dialog, which is
    // still recorded in dialogsAsked.
    window.setFileChooser([this, answer](FileDialogKind kind, const QString &,
                                         const QString &) -> std::optional<QString> {
        dialogsAsked.append(kind == FileDialogKind::Open ? QStringLiteral("open")
                                                         : QStringLiteral("save"));
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    });
}

void TestEditing::key(MainWin &window, QWidget *focus, QKeySequence keys)
{
    // A null focus means the play list's view. It is looked up at each call, so a change of view
    // mode between two calls does no harm.
    if (!focus)
        focus = window.PlayListView()->currentView();
    focus->setFocus();
    // Keys sent to a widget without the focus would not test the real route through the window's
    // shortcuts, so the focus is checked first.
    QVERIFY(focus->hasFocus());
    QTest::keySequence(focus, keys);
    // A load the keys started ends before the test reads the window.
    QTRY_VERIFY_WITH_TIMEOUT(!window.loading(), 30000);
}

void TestEditing::playListKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    // Play list a, b, c, d; b and d selected, c current.
    QTest::newRow("Alt+Up moves the current entry up")
        << QKeySequence(Qt::ALT | Qt::Key_Up) << stringList({"a", "c", "b", "d"}) << QList<int>{}
        << 1;
    QTest::newRow("Alt+Down moves the current entry down")
        << QKeySequence(Qt::ALT | Qt::Key_Down) << stringList({"a", "b", "d", "c"}) << QList<int>{}
        << 3;
    // With b (row 1) and d (row 3) selected, a and c stay, although c is the current entry.
    QTest::newRow("Delete removes the selected entries")
        << QKeySequence(Qt::Key_Delete) << stringList({"a", "c"}) << QList<int>{} << -2;
    QTest::newRow("Backspace removes the selected entries")
        << QKeySequence(Qt::Key_Backspace) << stringList({"a", "c"}) << QList<int>{} << -2;
    QTest::newRow("Ctrl+A selects all")
        << QKeySequence(Qt::CTRL | Qt::Key_A) << stringList({"a", "b", "c", "d"})
        << QList<int>{0, 1, 2, 3} << 2;
}

// -2 for the current row: whatever the view makes it; no selected rows: not looked at.
void TestEditing::playListKeys()
{
    // Each row starts from the same list and selection, so a key that acts on the current entry
    // and one that acts on the selected entries give different results: Alt+Up moves c, Delete
    // takes b and d.
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    MainWin &window = newWindow();
    dropText(window, QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    ListPane *pane = window.PlayListView();
    PlayListModel *model = window.playListEntries();
    pane->setCurrentRow(2);
    // The selections below run to the last column, as only fully selected rows count for
    // selectedRows().
    const int lastColumn = model->columnCount() - 1;
    pane->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(1, lastColumn)),
                                   QItemSelectionModel::Select);
    pane->selectionModel()->select(QItemSelection(model->index(3, 0), model->index(3, lastColumn)),
                                   QItemSelectionModel::Select);
    // Making row 2 current may select it as well, and Delete would then take c too. Deselecting it
    // leaves just rows 1 and 3 to be removed, while c stays current.
    if (keys[0].key() == Qt::Key_Delete || keys[0].key() == Qt::Key_Backspace)
        pane->selectionModel()->select(
            QItemSelection(model->index(2, 0), model->index(2, lastColumn)),
            QItemSelectionModel::Deselect);
    key(window, nullptr, keys);
    QCOMPARE(namesOf(window), names);
    if (!selected.isEmpty())
        QCOMPARE(selectedRows(pane), selected);
    if (current != -2)
        QCOMPARE(pane->currentRow(), current);
}

void TestEditing::fileKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("asked"); // whether to save the changes
    // The list has unsaved changes; the prompt is answered Discard.
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // Discard lets the opening go on, and the chosen file holds only z.mp3, so the dropped y.mp3
    // is saved nowhere.
    QTest::newRow("Ctrl+O asks for a list to open")
        << QKeySequence(Qt::CTRL | Qt::Key_O) << false << stringList({"open"}) << false
        << QStringList() << true << true;
    QTest::newRow("Ctrl+S on a new list asks for a name")
        << save << false << stringList({"save"}) << true << QStringList() << true << false;
    QTest::newRow("Ctrl+S on a list with a file saves to it")
        << save << true << QStringList() << true << QStringList() << true << false;
    QTest::newRow("Ctrl+Shift+S always asks")
        << saveAs << true << stringList({"save"}) << true << QStringList() << true << false;
    // The one row that brings up a box other than the save question. No file dialog is asked for,
    // so the list file is the one checked for being unchanged.
    QTest::newRow("F1 shows the About box") << QKeySequence(Qt::Key_F1) << false << QStringList()
                                            << false << stringList({"AboutForm"}) << true << false;
    // Discard answers the question and the window closes, so the file keeps its old contents.
    QTest::newRow("Ctrl+Q closes the window")
        << QKeySequence(Qt::CTRL | Qt::Key_Q) << true << QStringList() << false << QStringList()
        << false << true;
}

void TestEditing::fileKeys()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, hasFile);
    QFETCH(QStringList, chosen);
    QFETCH(bool, saved);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, stillOpen);
    QFETCH(bool, asked);
    const QString list = m_folder->filePath(QStringLiteral("party.m3u"));
    // Written even when the window starts without a list, because it is also the file read back at
    // the end when no file dialog is expected.
    writeAll(list, "#EXTM3U\r\n/m/x.mp3\r\n");
    MainWin &window = newWindow(hasFile ? list : QString());
    const QString chosenPath = m_folder->filePath(QStringLiteral("chosen.m3u"));
    // The chosen file exists beforehand with an entry of its own, so that Ctrl+O has something to
    // open and a save has something to overwrite.
    writeAll(chosenPath, "#EXTM3U\r\n/m/z.mp3\r\n");
    chooseFiles(window, chosenPath);
    // Has to come before the drop, which gives y.mp3 the displayed folder; the check for
    // "/m/y.mp3" below rests on it.
    window.setFolder(QStringLiteral("/m"));
    dropText(window, QStringLiteral("y.mp3\r\n"));
    // In place before the keys are sent, because the box they bring up waits for an answer and
    // key() would not return until it got one.
    BoxCloser closer(QMessageBox::Discard);
    // From the file view: the window's keys work wherever the focus is.
    key(window, window.FileView()->currentView(), keys);
    QCOMPARE(dialogsAsked, chosen);
    QCOMPARE(closer.dialogs, dialogs);
    QCOMPARE(closer.texts, asked ? stringList({"Save changes to the play list?"}) : QStringList());
    // Where a save would have gone: the chosen file if a dialog was expected, otherwise the list's
    // own. Rows that save nothing check the same file for the absence of the edit.
    const QString target = chosen.isEmpty() ? list : chosenPath;
    const QByteArray written = readAll(target);
    QCOMPARE(written.contains("/m/y.mp3"), saved);
    if (saved)
        QCOMPARE(window.editor()->path(), target);
    QCOMPARE(window.isVisible(), stillOpen);
}

// Without a mouse: add from the file view, move, remove and save, the buttons reached by Tab.
void TestEditing::keyboardOnly()
{
    MainWin &window = newWindow();
    const QString target = m_folder->filePath(QStringLiteral("keys.m3u"));
    chooseFiles(window, target);
    // In a list, Down is the next name (in the icon modes, the one below).
    window.FileView()->setViewMode(ViewMode::List);
    // Asked for after the mode is set, so that the keys go to the view in use from then on.
    QAbstractItemView *files = window.FileView()->currentView();
    // The key presses below count on exactly these four names in this order.
    QCOMPARE(window.fileNames()->names(), stringList({"a.mp3", "b.mp3", "c.mp3", "d.wav"}));
    files->setFocus();
    // Home goes to a.mp3 and Shift+Down extends the selection to b.mp3, so Return adds both. End
    // then leaves d.wav alone selected for Insert, which gives a.mp3, b.mp3, d.wav.
    QTest::keyClick(files, Qt::Key_Home);
    QTest::keyClick(files, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(files, Qt::Key_Return);
    QTest::keyClick(files, Qt::Key_End);
    QTest::keyClick(files, Qt::Key_Insert);
    QCOMPARE(namesOf(window), stringList({"a.mp3", "b.mp3", "d.wav"}));
    QCOMPARE(window.playListEntries()->entries().at(2).folder, window.Folder());
    // Relies on the Save to Down buttons having consecutive numbers. They are enabled because the
    // list has entries; undoRedoEachEdit() checks that an empty list disables them again.
    for (int k = MainWin::SaveButton; k <= MainWin::DownButton; ++k)
        QVERIFY(window.TButton(k)->isEnabled());

    // Back from the file view: the play list is the last stop of the Tab order.
    QTest::keyClick(files, Qt::Key_Backtab);
    QAbstractItemView *list = window.PlayListView()->currentView();
    QVERIFY(list->hasFocus());
    // Alt+Down moves a.mp3 from row 0 to row 1, past b.mp3. End then goes to d.wav, which Delete
    // removes.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(namesOf(window), stringList({"b.mp3", "a.mp3", "d.wav"}));
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(namesOf(window), stringList({"b.mp3", "a.mp3"}));
    // The list has no file yet, so a plain save asks for a name and gets the target chosen above.
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogsAsked, stringList({"save"}));
    QVERIFY(readAll(target).startsWith("#EXTM3U\r\n"));
    QVERIFY(readAll(target).contains("/b.mp3\r\n"));

    // Tab to the Open button and press it with Space.
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.FileType()));
    QTest::keyClick(window.FileType(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.TButton(0)));
    // The empty answer cancels the open dialog: only the request for it matters here. The list was
    // saved just before, so no question about changes comes first and no box closer is needed.
    chooseFiles(window, QString());
    QTest::keyClick(window.TButton(0), Qt::Key_Space);
    QCOMPARE(dialogsAsked, stringList({"save", "open"}));
}

void TestEditing::focusOrderAndNames()
{
    MainWin &window = newWindow();
    // One entry is enough to enable the buttons that need a list; Tab would skip disabled ones and
    // the expected order would not hold.
    dropText(window, QStringLiteral("a\r\n"));
    // Tab from the file view: the filter, every enabled button in order, the play list.
    QList<QWidget *> expected{window.FileType()};
    for (int k = 0; k < MainWin::ButtonCount; ++k)
        expected.append(window.TButton(k));
    expected.append(window.PlayListView()->currentView());
    // The last step wraps round to where the focus started, which shows that the chain is closed
    // and nothing else lies in it.
    expected.append(window.FileView()->currentView());
    window.FileView()->currentView()->setFocus();
    for (QWidget *next : expected) {
        // Each Tab goes to the widget that got the focus from the one before, so one wrong stop
        // ends the test at that point.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Indexed by button number, so the names stand in the order of the buttons. A new button needs
    // its name at the matching place, or names.at(k) runs past the end or compares with the wrong
    // one.
    const QStringList names{
        QStringLiteral("Open play list"),          QStringLiteral("Save play list"),
        QStringLiteral("Remove selected entries"), QStringLiteral("Move entry up"),
        QStringLiteral("Move entry down"),         QStringLiteral("Choose folder"),
        QStringLiteral("Manage formats")};
    for (int k = 0; k < MainWin::ButtonCount; ++k) {
        // Image buttons show no text, so the name a screen reader announces has to be asked for
        // through the accessibility interface.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window.TButton(k));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), names.at(k));
    }
    QVERIFY(window.TButton(MainWin::OpenButton)->toolTip().contains(QStringLiteral("Ctrl+O")));
    QVERIFY(window.TButton(MainWin::SaveButton)->toolTip().contains(QStringLiteral("Ctrl+S")));
    QVERIFY(window.TButton(MainWin::UpButton)->toolTip().contains(QStringLiteral("Alt+Up")));
    for (QWidget *widget : {static_cast<QWidget *>(window.FileView()->currentView()),
                            static_cast<QWidget *>(window.PlayListView()->currentView()),
                            static_cast<QWidget *>(window.FileType())})
        QVERIFY(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty());
}

void TestEditing::undoRedoEachEdit_data()
{
    QTest::addColumn<WindowStep>("edit");
    QTest::addColumn<QStringList>("after");
    // Each from the play list c, a, b, a (all in one folder), the focus in the play list.
    QTest::newRow("drop") << WindowStep([](TestEditing &, MainWin &w) {
        dropText(w, QStringLiteral("x\r\ny\r\n"));
    }) << stringList({"c", "a", "b", "a", "x", "y"});
    QTest::newRow("add from the file view") << WindowStep([](TestEditing &t, MainWin &w) {
        // Row 3 of the file view is d.wav, the last of the fixture's four files.
        w.FileView()->setCurrentRow(3);
        t.key(w, w.FileView()->currentView(), QKeySequence(Qt::Key_Enter));
    }) << stringList({"c", "a", "b", "a", "d.wav"});
    QTest::newRow("remove") << WindowStep([](TestEditing &t, MainWin &w) {
        // Row 1 is the first of the two a entries; the second one, at the end, has to stay.
        w.PlayListView()->setCurrentRow(1);
        t.key(w, nullptr, QKeySequence(Qt::Key_Delete));
    }) << stringList({"c", "b", "a"});
    QTest::newRow("move") << WindowStep([](TestEditing &t, MainWin &w) {
        w.PlayListView()->setCurrentRow(0);
        t.key(w, nullptr, QKeySequence(Qt::ALT | Qt::Key_Down));
    }) << stringList({"a", "c", "b", "a"});
    QTest::newRow("reorder by dropping rows") << WindowStep([](TestEditing &, MainWin &w) {
        // c and a, rows 0 and 1, are dropped at the top edge of row 3, the last a. They go in
        // front of it, after b: b, c, a, a.
        PlayListModel *model = w.playListEntries();
        std::unique_ptr<QMimeData> rows(model->mimeData({model->index(0, 0), model->index(1, 0)}));
        const QAbstractItemView *view = w.PlayListView()->currentView();
        drop(w, *rows, view->visualRect(model->index(3, 0)).topLeft() + QPoint(2, 1));
    }) << stringList({"b", "c", "a", "a"});
    QTest::newRow("sort by name") << WindowStep([](TestEditing &, MainWin &w) {
        w.listEditItem(MainWin::ListEdit::SortByName)->trigger();
    }) << stringList({"a", "a", "b", "c"});
    // All entries share one folder, so the expected result depends on how equal folders are
    // ordered, which is by name.
    QTest::newRow("sort by folder") << WindowStep([](TestEditing &, MainWin &w) {
        w.listEditItem(MainWin::ListEdit::SortByFolder)->trigger();
    }) << stringList({"a", "a", "b", "c"});
    QTest::newRow("shuffle") << WindowStep([](TestEditing &, MainWin &w) {
        w.listEditItem(MainWin::ListEdit::Shuffle)->trigger();
    }) << QStringList();
    // The first a stays where it is and the later one goes; the order of the rest is kept.
    QTest::newRow("remove duplicates") << WindowStep([](TestEditing &, MainWin &w) {
        w.listEditItem(MainWin::ListEdit::RemoveDuplicates)->trigger();
    }) << stringList({"c", "a", "b"});
    QTest::newRow("open a list") << WindowStep([](TestEditing &t, MainWin &w) {
        const QString list = QDir::current().filePath(QStringLiteral("other.m3u"));
        writeAll(list, "#EXTM3U\r\n/m/q.mp3\r\n");
        t.chooseFiles(w, list);
        // The changes it replaces are asked about first.
        BoxCloser closer(QMessageBox::Discard);
        // key() returns only when the load has ended, so the caller finds the new undo step
        // already on the stack.
        t.key(w, nullptr, QKeySequence(Qt::CTRL | Qt::Key_O));
        // The keys that follow go to the window, active again once the box is gone.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }) << stringList({"q.mp3"});
}

// Undo and redo by their keys; an empty "after" is a shuffle: the same entries, in another order.
void TestEditing::undoRedoEachEdit()
{
    QFETCH(WindowStep, edit);
    QFETCH(QStringList, after);
    MainWin &window = newWindow();
    dropText(window, QStringLiteral("c\r\na\r\nb\r\na\r\n"));
    const PlayList before = window.playListEntries()->entries();
    QUndoStack *stack = window.editor()->undoStack();
    // Counted after the drop that fills the list, so exactly one further step has to come from the
    // edit, however many entries it touches.
    const int steps = stack->count();
    edit(*this, window);
    QCOMPARE(stack->count(), steps + 1);
    const PlayList done = window.playListEntries()->entries();
    if (after.isEmpty()) {
        // Requires the shuffle to change the order. c, a, b, a has 12 distinct arrangements, so a
        // shuffle that may return the old one would fail here now and then.
        QVERIFY(done != before);
        QStringList sorted = namesOf(window);
        sorted.sort();
        QCOMPARE(sorted, stringList({"a", "a", "b", "c"}));
    } else {
        QCOMPARE(namesOf(window), after);
    }
    // The second round shows that a redone edit can be undone again with the same result. Whole
    // entries are compared, folders included, not just names.
    for (int round = 0; round < 2; ++round) {
        key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(window.playListEntries()->entries(), before);
        key(window, nullptr, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(window.playListEntries()->entries(), done);
    }
    // Undone back to the empty list, the play-list buttons are disabled again.
    while (stack->canUndo())
        key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // After the last redo the stack still holds the edit and the drop that filled the list, so the
    // loop above undoes both and ends at no rows.
    QCOMPARE(window.playListEntries()->rowCount(), 0);
    for (int k = MainWin::SaveButton; k <= MainWin::DownButton; ++k)
        QVERIFY(!window.TButton(k)->isEnabled());
}

void TestEditing::reorderByDroppingRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("onto");
    QTest::addColumn<bool>("below");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("selected");
    for (int mode : {2, 3}) {
        const QByteArray name = mode == 2 ? "list" : "report";
        // The row dropped at the top of row 3 goes in front of d. Taking a out from above shifts
        // that place by one, so it lands at 3 - 1 = 2.
        QTest::newRow(name + ", one row down, above a row")
            << mode << QList<int>{0} << 3 << false << stringList({"b", "c", "a", "d", "e"})
            << QList<int>{2};
        // Below row 0 means place 1. c and e come from further down, so nothing shifts, and they
        // land together at 1 and 2 in their old order.
        QTest::newRow(name + ", rows here and there up, below a row")
            << mode << QList<int>{2, 4} << 0 << true << stringList({"a", "c", "e", "b", "d"})
            << QList<int>{1, 2};
        // Below row 4 is place 5, the end of the list; with b taken out from above, it lands at 4.
        QTest::newRow(name + ", below the last row")
            << mode << QList<int>{1} << 4 << true << stringList({"a", "c", "d", "e", "b"})
            << QList<int>{4};
        // Below row 2 is place 3, less the two rows taken out from above it: 1, where they already
        // are. The empty selection tells the test to expect no undo step either.
        QTest::newRow(name + ", onto itself")
            << mode << QList<int>{1, 2} << 2 << true << stringList({"a", "b", "c", "d", "e"})
            << QList<int>{};
    }
    // The icon modes, which a stored setting can give the play list: a row dropped onto
    // another goes before it.
    for (int mode : {0, 1})
        QTest::newRow(mode == 0 ? "large icons, onto a row" : "small icons, onto a row")
            << mode << QList<int>{4} << 1 << false << stringList({"a", "e", "b", "c", "d"})
            << QList<int>{1};
}

// The rows of the play list's own drag dropped back onto it, at the top or bottom edge of a
// row: they go there, one undo step, and are the selection afterwards.
void TestEditing::reorderByDroppingRows()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, rows);
    QFETCH(int, onto);
    QFETCH(bool, below);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, selected);
    MainWin &window = newWindow();
    // Set before the drop positions are worked out, since row rectangles depend on the view mode.
    window.PlayListView()->setViewMode(ViewMode(mode));
    dropText(window, QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\n"));
    PlayListModel *model = window.playListEntries();
    QModelIndexList indexes;
    // An index for each of two columns of a row, as dragging a whole row gives more than one. The
    // row must still be moved once, not once per index.
    for (int row : rows)
        indexes << model->index(row, 0) << model->index(row, 1);
    // mimeData() hands over a new object that the caller has to delete.
    std::unique_ptr<QMimeData> data(model->mimeData(indexes));
    const QAbstractItemView *view = window.PlayListView()->currentView();
    const QRect target = view->visualRect(model->index(onto, 0));
    const int steps = window.editor()->undoStack()->count();
    // A point two pixels in and just inside the edge stays within the row, yet close enough to its
    // top or bottom to mean "above" or "below".
    drop(window, *data,
         below ? target.bottomLeft() + QPoint(2, -1) : target.topLeft() + QPoint(2, 1));
    QCOMPARE(namesOf(window), after);
    QCOMPARE(window.editor()->undoStack()->count(), steps + (selected.isEmpty() ? 0 : 1));
    if (!selected.isEmpty()) {
        QCOMPARE(selectedRows(window.PlayListView()), selected);
        // The current row moves along with the rows, to the first of them, so that a following key
        // acts on what was just dropped.
        QCOMPARE(window.PlayListView()->currentRow(), selected.constFirst());
    }
}

// A folder from a file manager: its files and its subfolders' that match the filter, in name
// order, a link back up read once, all as one undo step.
void TestEditing::folderDrops()
{
    const QString root = m_folder->filePath(QStringLiteral("drop"));
    // Each name tests one rule: A.MP3 that case does not matter to the filter or the order,
    // notes.txt that other types are left out, .hidden.mp3 that hidden files are, and the deeper
    // ones that subfolders are read.
    for (const char *name : {"drop/b.mp3", "drop/A.MP3", "drop/notes.txt", "drop/sub/c.mp3",
                             "drop/sub/deeper/d.mp3", "drop/.hidden.mp3"})
        writeAll(m_folder->filePath(QString::fromLatin1(name)));
    // The link in sub points back to the dropped folder. Following it without a check would read
    // the same files again and again, and the count of 6 below would not hold.
    QVERIFY(QFile::link(QStringLiteral(".."), root + QStringLiteral("/sub/loop")));
    MainWin &window = newWindow();
    window.FileType()->setText(QStringLiteral("mp3"));
    dropText(window, QStringLiteral("first\r\n"));
    QMimeData data;
    // d.wav does not match the mp3 filter but is expected all the same: the filter applies to what
    // is found in folders, not to a file dropped by itself.
    data.setUrls({QUrl::fromLocalFile(root),
                  QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("d.wav")))});
    const int steps = window.editor()->undoStack()->count();
    drop(window, data);
    // The folder is read on another thread, so the entries arrive after drop() has returned:
    // first, four files from the folder and d.wav make 6.
    QTRY_COMPARE(window.playListEntries()->rowCount(), 6);
    QCOMPARE(window.playListEntries()->entries(),
             (PlayList{{QStringLiteral("first"), window.Folder()},
                       {QStringLiteral("A.MP3"), root},
                       {QStringLiteral("b.mp3"), root},
                       {QStringLiteral("c.mp3"), root + QStringLiteral("/sub")},
                       {QStringLiteral("d.mp3"), root + QStringLiteral("/sub/deeper")},
                       {QStringLiteral("d.wav"), m_folder->path()}}));
    QCOMPARE(window.editor()->undoStack()->count(), steps + 1);
    window.editor()->undoStack()->undo();
    QCOMPARE(namesOf(window), stringList({"first"}));
}

void TestEditing::largeFolderDropCancelled()
{
    const QString root = m_folder->filePath(QStringLiteral("many"));
    QVERIFY(QDir().mkpath(root));
    // Enough files for the cancel to take effect while many are still unread; the upper bound
    // below depends on that.
    constexpr int Files = 12000;
    // Padded to five digits so that name order equals number order; without the zeros 10.mp3 would
    // come before 9.mp3.
    for (int i = 0; i < Files; ++i)
        writeAll(root + QStringLiteral("/%1.mp3").arg(i, 5, 10, QLatin1Char('0')));
    MainWin &window = newWindow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(root)});
    // Cancel, as soon as the progress dialog comes up.
    ProgressCanceller canceller;
    drop(window, data);
    // The entries come in one step, so the first count above zero is taken as the final one.
    QTRY_VERIFY(window.playListEntries()->rowCount() > 0);
    QCOMPARE(canceller.seen, 1);
    QCOMPARE(canceller.title, QStringLiteral("Tallomir"));
    const int added = window.playListEntries()->rowCount();
    // The lower bound shows that what was read before the cancel is kept, the upper one that the
    // cancel stopped the reading. The count varies from run to run and is printed on failure.
    QVERIFY2(added > 2000 && added < Files, qPrintable(QString::number(added)));
    // What was added stays, in name order, as one step.
    QCOMPARE(window.playListEntries()->entries().constLast().fileName,
             QStringLiteral("%1.mp3").arg(added - 1, 5, 10, QLatin1Char('0')));
    QCOMPARE(window.editor()->undoStack()->count(), 1);
    QVERIFY(window.TButton(MainWin::SaveButton)->isEnabled());
}

// Folders are read off the window's thread: one dropped while another is read waits for it,
// and each comes as its own step, in the order of the drops, past the dialog's count or not.
void TestEditing::folderDropsComeInTheirOrder()
{
    const QString large = m_folder->filePath(QStringLiteral("large"));
    QVERIFY(QDir().mkpath(large));
    // More than the 2000 entries that largeFolderDropCancelled() uses as its lower bound, while
    // the second folder holds a single file.
    constexpr int Files = 2100;
    for (int i = 0; i < Files; ++i)
        writeAll(large + QStringLiteral("/%1.mp3").arg(i, 4, 10, QLatin1Char('0')));
    const QString small = m_folder->filePath(QStringLiteral("small"));
    writeAll(small + QStringLiteral("/z.mp3"));
    MainWin &window = newWindow();
    QMimeData first;
    first.setUrls({QUrl::fromLocalFile(large)});
    QMimeData second;
    second.setUrls({QUrl::fromLocalFile(small)});
    // No turn of the event loop lies between the two drops here, so the second arrives before the
    // result of the first can be delivered.
    drop(window, first);
    drop(window, second);
    QTRY_COMPARE(window.playListEntries()->rowCount(), Files + 1);
    const PlayList &entries = window.playListEntries()->entries();
    // The ends of the large folder and the entry right after it show that the two results were
    // neither swapped nor mixed.
    QCOMPARE(entries.at(0), (PlayListEntry{QStringLiteral("0000.mp3"), large}));
    QCOMPARE(entries.at(Files - 1), (PlayListEntry{QStringLiteral("2099.mp3"), large}));
    QCOMPARE(entries.at(Files), (PlayListEntry{QStringLiteral("z.mp3"), small}));
    QCOMPARE(window.editor()->undoStack()->count(), 2);
    // The progress dialog may outlast the arrival of the entries, so its disappearance is waited
    // for separately.
    QTRY_VERIFY(!window.findChild<QProgressDialog *>());
}

void TestEditing::playListPopup()
{
    MainWin &window = newWindow();
    dropText(window, QStringLiteral("b\r\na\r\n"));
    QStringList seen;
    // Hidden actions are skipped, so the lists below hold what a user would see, in menu order,
    // with "-" for a separator.
    const auto visibleItems = [&seen](QMenu *menu) {
        for (QAction *item : menu->actions())
            if (item->isVisible())
                seen.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    };
    // Set up before the click, because the menu opens while the click is being handled.
    std::optional<PopupAnswer> answer(std::in_place, visibleItems);
    QTest::mouseClick(window.PlayListView()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(seen,
             stringList({"Lar&ge Icons", "S&mall Icons", "&List", "&Details", "-", "Sort by &name",
                         "Sort by &folder", "S&huffle", "Remove d&uplicates", "Select &all",
                         "Remove m&issing files", "&Replace folder…", "Find mi&ssing files…"}));
    seen.clear();
    // emplace() destroys the previous answer before it makes the new one, so two of them never
    // wait for a menu at the same time.
    answer.emplace(visibleItems);
    QTest::mouseClick(window.FileView()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(seen, stringList({"Lar&ge Icons", "S&mall Icons", "&List", "&Details"}));

    window.listEditItem(MainWin::ListEdit::SelectAll)->trigger();
    QCOMPARE(selectedRows(window.PlayListView()), (QList<int>{0, 1}));
}

void TestEditing::title()
{
    const QString other = m_folder->filePath(QStringLiteral("other.m3u"));
    writeAll(other, "#EXTM3U\r\n/m/q.mp3\r\n");
    MainWin &window = newWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tallomir"));
    // A new list with entries has something to lose, as closing asks.
    dropText(window, QStringLiteral("a\r\n"));
    QCOMPARE(window.windowTitle(), QStringLiteral("New play list* \u2013 Tallomir"));
    // With the only entry undone, the empty new list has nothing to lose, and both the name and
    // the star go.
    key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tallomir"));
    key(window, nullptr, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(window.windowTitle(), QStringLiteral("New play list* \u2013 Tallomir"));
    chooseFiles(window, m_folder->filePath(QStringLiteral("party.m3u")));
    key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(window.windowTitle(), QStringLiteral("party.m3u \u2013 Tallomir"));
    dropText(window, QStringLiteral("b\r\n"));
    QCOMPARE(window.windowTitle(), QStringLiteral("party.m3u* \u2013 Tallomir"));
    // The star depends on whether the list is back at its saved state, not on whether edits were
    // made: undoing the one drop since the save clears it.
    key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(window.windowTitle(), QStringLiteral("party.m3u \u2013 Tallomir"));
    chooseFiles(window, other);
    // The list is at its saved state again, so no question comes before the open dialog and no box
    // closer is set up.
    key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(window.windowTitle(), QStringLiteral("other.m3u \u2013 Tallomir"));
}

void TestEditing::summaryFollowsTheList()
{
    MainWin &window = newWindow();
    QCOMPARE(window.summaryText(), QString());
    dropText(window, QStringLiteral("a\r\nb\r\n"));
    // Waited for, as the summary may be brought up to date after the drop has returned.
    QTRY_COMPARE(window.summaryText(), QStringLiteral("2 files"));
    // The folder stays where it is, on the bar's left.
    QCOMPARE(window.statusText(), window.Folder());
    key(window, nullptr, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // An empty list gives an empty text, not "0 files".
    QTRY_COMPARE(window.summaryText(), QString());
}

void TestEditing::dialogsStartInTheListsFolder_data()
{
    QTest::addColumn<bool>("listLoaded");
    QTest::addColumn<QKeySequence>("keys");
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("Open, a new list: the displayed folder") << false << open;
    QTest::newRow("Save as, a new list: the displayed folder") << false << saveAs;
    QTest::newRow("Open, a loaded list: its folder") << true << open;
    QTest::newRow("Save as, a loaded list: its folder") << true << saveAs;
}

void TestEditing::dialogsStartInTheListsFolder()
{
    QFETCH(bool, listLoaded);
    QFETCH(QKeySequence, keys);
    const QDir root(m_folder->path());
    // Two separate folders, so that the dialog's starting folder tells which of them it was taken
    // from.
    QVERIFY(root.mkpath(QStringLiteral("shown")) && root.mkpath(QStringLiteral("lists")));
    const QString list = root.filePath(QStringLiteral("lists/party.m3u"));
    writeAll(list, "#EXTM3U\r\n/m/q.mp3\r\n");
    MainWin &window = newWindow(listLoaded ? list : QString());
    // Only a new list gets an edit; the loaded one stays unchanged, so its rows bring up no
    // question.
    if (!listLoaded)
        dropText(window, QStringLiteral("a\r\n"));
    // Comes after the load and the drop, so the displayed folder at the time of the keys is
    // "shown", whatever those steps left.
    window.setFolder(root.filePath(QStringLiteral("shown")));

    // The toolkit's own dialog, read and closed as soon as it is up. Open asks
    // first about the changes of the new list; Discard lets it go on. One poll
    // answers both, so that nothing else closes the file dialog before it is read.
    QString shown;
    QTimer poll;
    // The dialogs run event loops of their own inside key(), and the timer goes on firing in them;
    // code placed after key() would be reached only once they had closed.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (QAbstractButton *discard = box->button(QMessageBox::Discard))
                discard->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    poll.start(10);
    key(window, nullptr, keys);
    poll.stop();
    // If no file dialog came up, shown is still empty and the comparison fails.
    QCOMPARE(shown, root.filePath(listLoaded ? QStringLiteral("lists") : QStringLiteral("shown")));
}

void TestEditing::openPrompt_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chooserAnswer"); // for the save and the open dialogs
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("dialogs"); // the file dialogs shown
    QTest::addColumn<QStringList>("opened");  // the names of the list opened; none: nothing opens
    QTest::addColumn<bool>("fileHasEdit");    // the list's own file, or the one chosen
    const int save = QMessageBox::Save;
    const int discard = QMessageBox::Discard;
    const int cancel = QMessageBox::Cancel;
    const QString other = QStringLiteral("other.m3u");
    // edit.mp3 goes into party.m3u, then other.m3u replaces the list with its o.mp3.
    QTest::newRow("Save: to the list's file, then open")
        << true << true << save << other << true << stringList({"open"}) << stringList({"o.mp3"})
        << true;
    // Saved as the list then chosen to open.
    QTest::newRow("Save: a new list asks for a name, then open")
        << false << true << save << other << true << stringList({"save", "open"})
        << stringList({"edit.mp3"}) << true;
    // Cancelling the save dialog gives up the whole opening: no open dialog follows and the edited
    // list stays in the window.
    QTest::newRow("Save, but the name is not given: nothing opens")
        << false << true << save << QString() << true << stringList({"save"}) << QStringList()
        << false;
    QTest::newRow("Discard") << true << true << discard << other << true << stringList({"open"})
                             << stringList({"o.mp3"}) << false;
    QTest::newRow("Cancel: no open dialog")
        << true << true << cancel << other << true << QStringList() << QStringList() << false;
    // Cancel is the answer in case a question did come, so an unwanted box would also stop the
    // opening and fail the row.
    QTest::newRow("no changes") << true << false << cancel << other << false << stringList({"open"})
                                << stringList({"o.mp3"}) << false;
}

void TestEditing::openPrompt()
{
    QFETCH(bool, hasFile);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, chooserAnswer);
    QFETCH(bool, asked);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, opened);
    QFETCH(bool, fileHasEdit);
    const QString list = m_folder->filePath(QStringLiteral("party.m3u"));
    writeAll(list, "#EXTM3U\r\n/m/x.mp3\r\n");
    const QString otherPath = m_folder->filePath(QStringLiteral("other.m3u"));
    writeAll(otherPath, "#EXTM3U\r\n/m/o.mp3\r\n");
    MainWin &window = newWindow(hasFile ? list : QString());
    // One answer serves both dialogs. For a new list the save therefore overwrites other.m3u, and
    // the opening that follows reads the saved edit back in place of o.mp3.
    chooseFiles(window, chooserAnswer.isEmpty() ? QString() : otherPath);
    if (edited)
        dropText(window, QStringLiteral("edit.mp3\r\n"));
    // Taken after the edit, so a row in which nothing opens also checks that the unsaved entry is
    // still there.
    const QStringList before = namesOf(window);
    BoxCloser closer{QMessageBox::StandardButton(answer)};
    key(window, window.PlayListView(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(closer.texts, asked ? stringList({"Save changes to the play list?"}) : QStringList());
    QCOMPARE(dialogsAsked, dialogs);
    QCOMPARE(namesOf(window), opened.isEmpty() ? before : opened);
    // The path follows what is in the window: the opened file, or else the list's own file, or
    // else none for a new list that was never saved.
    QCOMPARE(window.editor()->path(), !opened.isEmpty() ? otherPath : hasFile ? list : QString());
    const QString target = hasFile ? list : otherPath;
    QCOMPARE(readAll(target).contains("edit.mp3"), fileHasEdit);
    QVERIFY(window.isVisible());
}

void TestEditing::closePrompt_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("chooserAnswer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("fileHasEdit");
    const int save = QMessageBox::Save;
    const int discard = QMessageBox::Discard;
    const int cancel = QMessageBox::Cancel;
    const QString chosen = QStringLiteral("chosen.m3u");
    QTest::newRow("Save: to the list's file")
        << true << true << save << QString() << true << true << true;
    QTest::newRow("Save: a new list asks for a name")
        << false << true << save << chosen << true << true << true;
    QTest::newRow("Save, but the name is not given: stays open")
        << false << true << save << QString() << true << false << false;
    QTest::newRow("Discard") << true << true << discard << QString() << true << true << false;
    QTest::newRow("Cancel") << true << true << cancel << QString() << true << false << false;
    // Cancel would keep the window open if a question came, so closing shows as well that none
    // did.
    QTest::newRow("no changes") << true << false << cancel << QString() << false << true << false;
    QTest::newRow("an empty new list")
        << false << false << cancel << QString() << false << true << false;
}

void TestEditing::closePrompt()
{
    QFETCH(bool, hasFile);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, chooserAnswer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, fileHasEdit);
    const QString list = m_folder->filePath(QStringLiteral("party.m3u"));
    writeAll(list, "#EXTM3U\r\n/m/x.mp3\r\n");
    MainWin &window = newWindow(hasFile ? list : QString());
    chooseFiles(window, chooserAnswer.isEmpty() ? QString() : m_folder->filePath(chooserAnswer));
    if (edited)
        dropText(window, QStringLiteral("edit.mp3\r\n"));
    // Gives the window a filter text to store that differs from the default read back below. It is
    // no change to the list: the rows without edits still expect no question.
    window.FileType()->setText(QStringLiteral(".wav"));
    BoxCloser closer{QMessageBox::StandardButton(answer)};
    window.close();
    QCOMPARE(closer.texts, asked ? stringList({"Save changes to the play list?"}) : QStringList());
    if (asked)
        QCOMPARE(closer.titles, stringList({"Tallomir"}));
    QCOMPARE(window.isVisible(), !closed);
    // With no name given this is party.m3u, also for a new list that never loaded it; there the
    // check shows that nothing was written to it.
    const QString target = chooserAnswer.isEmpty() ? list : m_folder->filePath(chooserAnswer);
    QCOMPARE(readAll(target).contains("edit.mp3"), fileHasEdit);
    // The window's state is written whenever it closes, saved list or not.
    const QString stored = window.settingsStore().ReadSetting(
        QStringLiteral("Initialisation"), QStringLiteral("FileTypes"), QStringLiteral("none"));
    QCOMPARE(stored, closed ? QStringLiteral(".wav") : QStringLiteral("none"));
}

// Makes the application object and runs the slots. The .moc include has to follow because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
