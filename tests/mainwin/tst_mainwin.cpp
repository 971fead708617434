/*
 * Drives the main window by mouse, keys, drops, dialogs and direct calls, and checks the lists,
 * buttons, layout, stored settings and messages that result. WindowFixture prepares the
 * surroundings of each test row, and most tests get their window from newWindow(); what a start
 * should find in the settings is written before that call. The helpers drop(), dropText() and
 * click() send events as the platform would, and click() also waits for a load to end, so that the
 * list can be read straight after it. Boxes, menus and dialogs are answered while they are open,
 * so the object or timer that answers has to be set up before the step that opens them. Positions
 * and sizes are in pixels in the window but in twips, 15 to the pixel, in the settings and in
 * layOut().
 */
#include "boxcloser.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "imagebutton.h"
#include "listpane.h"
#include "playlistmodel.h"
#include "playlistoperations.h"
#include "popupanswer.h"
#include "recordingreporter.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testwindow.h"
#include "twips.h"
#include "windowfixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The section of the settings that holds the window's state. The tests read and write it under
// this exact spelling, so a change of the program's section name has to be made here too.
const QString Init = QStringLiteral("Initialisation");

// The folder is derived from the name, "/f/A" for "A", so that moves() can tell whether an entry's
// folder went along with its name.
PlayList entries(std::initializer_list<const char *> texts)
{
    const QStringList names = stringList(texts);
    PlayList list;
    for (const QString &name : names)
        list.append({name, QStringLiteral("/f/") + name});
    return list;
}

// The range includes both ends. This is not the opposite of buttonsDisabled(): when some buttons
// of the range are on and others off, both return false. That is why tests of a whole group check
// both functions.
bool buttonsEnabled(const MainWin &window, int first, int last)
{
    for (int k = first; k <= last; ++k)
        if (!window.TButton(k)->isEnabled())
            return false;
    return true;
}

bool buttonsDisabled(const MainWin &window, int first, int last)
{
    for (int k = first; k <= last; ++k)
        if (window.TButton(k)->isEnabled())
            return false;
    return true;
}

} // namespace

// Each test function with a _data() partner runs once for each of its rows, and init() and
// cleanup() run around each row. No row can therefore rely on a window or file that an earlier one
// left behind.
class TestMainWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void moves_data();
    void moves();
    void moveButtonsRunOnRelease();
    void removeSelected_data();
    void removeSelected();
    void removeManyRowsInRuns();
    void deleteKeyOnEmptyList();
    void deleteTwiceRemovesTwo();
    void movesKeepTheOtherSelectedRows_data();
    void movesKeepTheOtherSelectedRows();
    void longFolderIsShownCut();
    void listColumnsFitTheLongestName_data();
    void listColumnsFitTheLongestName();
    void farRowsReachedBeforeTheLayoutEnds();
    void buttonsAtCreationAndAfterDrop();
    void syntheticDrops();
    void fileViewFollowsFilterText();
    void viewMenu_data();
    void viewMenu();
    void layout_data();
    void layout();
    void heightSnapsBack();
    void reportKeepsTheUsersColumnWidths();
    void firstStartDefaults();
    void restartRestoresEveryKey();
    void displayedFolderStoredOnlyWhenItExists_data();
    void displayedFolderStoredOnlyWhenItExists();
    void badStoredValuesGiveDefaults();
    void startUpShowsTheWindowAfterAMessage_data();
    void startUpShowsTheWindowAfterAMessage();
    void commandLineOtherThanUninstall_data();
    void commandLineOtherThanUninstall();
    void commandLinePlayListLoadedAtStart();
    void startUpRestoresAndShowsOnceTheListIsLoaded();
    void saveAndOpenThroughTheButtons();
    void cancelledOpenChangesNothing();
    void fileDialogsAsConfigured();
    void failedLoadKeepsEntriesRead();
    void stoppedLoadKeepsTheEntryCommands_data();
    void stoppedLoadKeepsTheEntryCommands();
    void badFilesKeepThePlayList_data();
    void badFilesKeepThePlayList();
    void aboutHotSpot_data();
    void aboutHotSpot();
    void fileTypeHover_data();
    void fileTypeHover();

private:
    TestWindow *newWindow(const QString &commandLine = QString(), bool show = true);
    void drop(MainWin *window, QMimeData *data, bool expectAccepted = true);
    void dropText(MainWin *window, const QString &text);
    void click(MainWin *window, int button);
    void storeM3uFormat(MainWin *window, const QString &header = QStringLiteral("#EXTM3U"));

    // Held as a member because the folder is deleted with its object: it has to last as long as
    // PATH points to it.
    std::unique_ptr<QTemporaryDir> m_emptyPath;
    WindowFixture m_fixture;
    // These are references to the fixture's own pointers, not further owners. Replacing m_window
    // replaces the window the fixture cleans up, and m_fixture has to be declared before them.
    std::unique_ptr<TempConfig> &m_config = m_fixture.config;
    std::unique_ptr<QTemporaryDir> &m_folder = m_fixture.folder;
    std::unique_ptr<TestWindow> &m_window = m_fixture.window;
    std::unique_ptr<QAbstractItemModelTester> &m_playListTester = m_fixture.playListTester;
    std::unique_ptr<QAbstractItemModelTester> &m_fileTester = m_fixture.fileTester;
};

void TestMainWin::initTestCase()
{
    // No editor of the machine is started by the format error report: none is on this PATH.
    m_emptyPath = std::make_unique<QTemporaryDir>();
    // PATH is changed for the whole process and for the rest of the run.
    // failedLoadKeepsEntriesRead() depends on it: its second box appears because no editor can be
    // found.
    qputenv("PATH", m_emptyPath->path().toLocal8Bit());
}

void TestMainWin::init()
{
    m_fixture.init();
}

void TestMainWin::cleanup()
{
    m_fixture.cleanup();
}

// A second call within a test stands for a restart: restartRestoresEveryKey() closes its window,
// calls this again and checks what the new window took from the settings.
TestWindow *TestMainWin::newWindow(const QString &commandLine, bool show)
{
    return m_fixture.newWindow(commandLine, show);
}

// Plays a drag in the platform's order: enter, move, drop. The events go to the viewport, the
// widget that receives them in an item view, at a fixed point near its corner. With expectAccepted
// false the drag ends at the enter event, since a target that refused it gets no move or drop. The
// data needs to live only for the call, as sendEvent() returns after the event is handled.
void TestMainWin::drop(MainWin *window, QMimeData *data, bool expectAccepted)
{
    QWidget *target = window->PlayListView()->viewport();
    const QPoint at(10, 10);
    // As the platform delivers them: not accepted until the view accepts.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    // A failing check returns from this helper alone. The calling test is marked as failed but
    // goes on with its next line.
    QCOMPARE(enter.isAccepted(), expectAccepted);
    if (!expectAccepted)
        return;
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

void TestMainWin::dropText(MainWin *window, const QString &text)
{
    QMimeData data;
    data.setText(text);
    drop(window, &data);
}

// The events go to the window's handle and not to the button, so Qt itself finds the widget under
// the pointer, as it does for a real mouse. The move comes first so that the button is entered
// before it is pressed; moveButtonsRunOnRelease() looks at the hover picture this leaves behind.
void TestMainWin::click(MainWin *window, int button)
{
    QWindow *handle = window->windowHandle();
    const QPoint at = window->TButton(button)->mapTo(window, QPoint(20, 12));
    QTest::mouseMove(handle, at);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    // A load the click started ends before the test reads the window.
    QTRY_VERIFY_WITH_TIMEOUT(!window->loading(), 30000);
}

// Makes .m3u known to the window, with a header and one %F, the entry's path, on each line. It has
// to run before a test loads or saves such a file, because an extension that no format has is
// refused. Tests that need the folder read from the file pass a header with %D.
void TestMainWin::storeM3uFormat(MainWin *window, const QString &header)
{
    window->formatCatalogue().StoreFormat(QStringLiteral("Winamp"), QStringLiteral(".m3u"), header,
                                          QStringLiteral("%F"), QString(), 0);
}

void TestMainWin::moves_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("currentAfter");
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    QTest::newRow("up B") << true << 1 << QStringList{b, a, c} << 0;
    QTest::newRow("up C, the last") << true << 2 << QStringList{a, c, b} << 1;
    // At the ends of the list a move changes neither the order nor the current row. With -1 the
    // test sets no current entry, and the move must do nothing.
    QTest::newRow("up A, the first") << true << 0 << QStringList{a, b, c} << 0;
    QTest::newRow("down A") << false << 0 << QStringList{b, a, c} << 1;
    QTest::newRow("down B, second to last") << false << 1 << QStringList{a, c, b} << 2;
    QTest::newRow("down C, the last") << false << 2 << QStringList{a, b, c} << 2;
    QTest::newRow("up, no current entry") << true << -1 << QStringList{a, b, c} << -1;
    QTest::newRow("down, no current entry") << false << -1 << QStringList{a, b, c} << -1;
}

void TestMainWin::moves()
{
    QFETCH(bool, up);
    QFETCH(int, current);
    QFETCH(QStringList, expected);
    QFETCH(int, currentAfter);
    TestWindow *window = newWindow();
    window->playListEntries()->replaceAll(entries({"A", "B", "C"}));
    if (current >= 0)
        window->PlayListView()->setCurrentRow(current);
    // The operations are called directly here, without the buttons; moveButtonsRunOnRelease()
    // covers the way through the mouse.
    up ? window->playListOperations()->MoveEntryUp()
       : window->playListOperations()->MoveEntryDown();
    QCOMPARE(namesOf(*window), expected);
    // The folder travels with its name.
    for (const PlayListEntry &entry : window->playListEntries()->entries())
        QCOMPARE(entry.folder, QStringLiteral("/f/") + entry.fileName);
    QCOMPARE(window->PlayListView()->currentRow(), currentAfter);
    // The moved entry has to be selected at its new row as well as current, so that a further move
    // or removal acts on the same entry.
    if (currentAfter >= 0)
        QVERIFY(window->PlayListView()->selectionModel()->isRowSelected(currentAfter));
}

void TestMainWin::movesKeepTheOtherSelectedRows_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<int>>("selected"); // the current entry last
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("selectedAfter");
    QTest::newRow("up D, B selected")
        << true << QList<int>{1, 3} << stringList({"A", "B", "D", "C"}) << stringList({"B", "D"});
    QTest::newRow("down A, C selected")
        << false << QList<int>{2, 0} << stringList({"B", "A", "C", "D"}) << stringList({"A", "C"});
    // Both of the swapped entries are selected here. B goes from row 1 to row 0 and A from 0 to 1,
    // so rows 0 and 1 must both still be selected afterwards. An implementation that selects just
    // the moved row would lose A.
    QTest::newRow("up B past the selected A")
        << true << QList<int>{0, 1} << stringList({"B", "A", "C", "D"}) << stringList({"B", "A"});
    QTest::newRow("down C past the selected D")
        << false << QList<int>{3, 2} << stringList({"A", "B", "D", "C"}) << stringList({"D", "C"});
}

void TestMainWin::movesKeepTheOtherSelectedRows()
{
    QFETCH(bool, up);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, selectedAfter);
    TestWindow *window = newWindow();
    window->playListEntries()->replaceAll(entries({"A", "B", "C", "D"}));
    ListPane *pane = window->PlayListView();
    // takeLast() also removes the current row from the list, leaving the others for the loop. The
    // current row is set first because the loop adds to the selection with Select, which keeps
    // what is already selected.
    pane->setCurrentRow(selected.takeLast());
    for (int row : selected)
        pane->selectionModel()->select(window->playListEntries()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    up ? window->playListOperations()->MoveEntryUp()
       : window->playListOperations()->MoveEntryDown();
    QCOMPARE(namesOf(*window), expected);
    // The selection is checked by name and not by row, since the entries have changed places. Both
    // lists are sorted because the order in which rows are found says nothing about the move.
    QStringList names;
    for (int row = 0; row < expected.size(); ++row)
        if (pane->selectionModel()->isRowSelected(row))
            names.append(expected.at(row));
    std::sort(names.begin(), names.end());
    std::sort(selectedAfter.begin(), selectedAfter.end());
    QCOMPARE(names, selectedAfter);
}

// The status bar shows a folder of megabytes (a header's %D can give one) cut, as the lists do.
void TestMainWin::longFolderIsShownCut()
{
    TestWindow *window = newWindow();
    // 4 << 20 is 4,194,304 characters, far above what may be shown.
    const QString folder = QStringLiteral("/m/") + QString(4 << 20, QLatin1Char('x'));
    window->setStatusText(folder);
    QCOMPARE(window->statusText(), PlayListModel::shownText(folder));
    QVERIFY(window->statusText().size() <= PlayListModel::MaxShownLength);
}

void TestMainWin::listColumnsFitTheLongestName_data()
{
    QTest::addColumn<QString>("how"); // the longest name comes by

    QTest::newRow("a load") << QStringLiteral("load");
    QTest::newRow("a replaced list") << QStringLiteral("replace");
    QTest::newRow("a drop after others") << QStringLiteral("drop");
    QTest::newRow("an undone removal") << QStringLiteral("undo");
}

// In the list mode every column is as wide as the widest of the longest names, whichever way
// the names came.
void TestMainWin::listColumnsFitTheLongestName()
{
    QFETCH(QString, how);
    TestWindow *window = newWindow();
    storeM3uFormat(window);
    ListPane *pane = window->PlayListView();
    // The mode is set before the names arrive, so each way of filling the list has to update the
    // width by itself.
    pane->setViewMode(ViewMode::List);
    // More names than are measured, most of them short: the longest, and a second longest
    // that decides once the longest is gone.
    const QString longest = QString(20, u'W');
    const QString second = QString(15, u'M');
    // Of the 81 names, row 17 is the longest with 20 letters and row 40 the second with 15; rows
    // 50 to 79 have four letters and the others one. The accented letters take two bytes each in
    // UTF-8, so their byte count differs from their length. The longest stands in an odd row and
    // the second in an even one, which the undo case relies on.
    QStringList names(81, QStringLiteral("\u00e9"));
    for (int i = 50; i < 80; ++i)
        names[i] = QStringLiteral("\u00e9\u00e8\u00e9\u00e8");
    names[17] = longest;
    names[40] = second;
    const QString text = names.join(QStringLiteral("\r\n"));
    const QString list = m_folder->filePath(QStringLiteral("names.m3u"));
    writeAll(list, "#EXTM3U\r\n" + text.toUtf8() + "\r\n");
    if (how == QLatin1String("load")) {
        window->LoadPlayList(list, m_folder->path());
    } else if (how == QLatin1String("replace")) {
        PlayList entries;
        for (const QString &name : names)
            entries.append({name, QStringLiteral("/m")});
        window->playListEntries()->replaceAll(std::move(entries));
    } else if (how == QLatin1String("drop")) {
        // The first drop makes the list non-empty, so the long one is appended to it. That gives
        // 82 rows and puts the longest name at row 18 instead of 17, which is why it is looked up
        // by name below.
        dropText(window, QStringLiteral("a"));
        dropText(window, text);
    } else {
        // Removing the odd rows of a loaded list, the longest among them, measures the rest
        // afresh.
        window->LoadPlayList(list, m_folder->path());
        // The second argument has to add the row to the selection. If each call replaced it, only
        // row 79 would be removed and the longest name would still be there.
        for (int row = 1; row < names.size(); row += 2)
            pane->setCurrentRow(row, true);
        window->playListOperations()->RemoveSelectedEntries();
        QVERIFY(!namesOf(*window).contains(longest));
        // With row 17 gone the second longest, from row 40, decides the width: it must be wider
        // than 15 letters M but narrower than 20 letters W. A width kept from before the removal
        // would fail the upper limit.
        const int width =
            pane->listView()->visualRect(window->playListEntries()->index(0, 0)).width();
        QVERIFY(width > pane->listView()->fontMetrics().horizontalAdvance(second));
        QVERIFY(width < pane->listView()->fontMetrics().horizontalAdvance(longest));
        // Ctrl+Z brings the removed rows back, so the checks below, shared by all four cases,
        // again expect 81 rows and room for the longest name.
        QTest::keyClick(pane->currentView(), Qt::Key_Z, Qt::ControlModifier);
    }
    // The comparison counts as 1 for the drop, which has the extra entry "a", and as 0 for the
    // others.
    QCOMPARE(window->playListEntries()->rowCount(), names.size() + (how == QLatin1String("drop")));
    const int row = int(namesOf(*window).indexOf(longest));
    const QRect item = pane->listView()->visualRect(window->playListEntries()->index(row, 0));
    QVERIFY(item.isValid());
    QVERIFY2(item.width() > pane->listView()->fontMetrics().horizontalAdvance(longest),
             qPrintable(QString::number(item.width())));
}

// The list mode places a long list's rows in steps: a row far down is still reached at once, by
// the window or by the keys.
void TestMainWin::farRowsReachedBeforeTheLayoutEnds()
{
    TestWindow *window = newWindow();
    ListPane *pane = window->PlayListView();
    pane->setViewMode(ViewMode::List);
    constexpr int Rows = 50000;
    PlayList entries;
    for (int i = 0; i < Rows; ++i)
        entries.append({QString::number(i), QStringLiteral("/m")});
    for (const bool byKey : {false, true}) {
        // The list is set anew in each round so that the placing of its rows starts over; a layout
        // finished in the first round would make the second prove nothing. A copy is passed, as
        // the entries are needed twice.
        window->playListEntries()->replaceAll(PlayList(entries));
        QAbstractItemView *view = pane->currentView();
        if (byKey) {
            // The End key needs a current row to start from; row 0 is as far from the target as
            // possible.
            pane->setCurrentRow(0);
            QTest::keyClick(view, Qt::Key_End);
        } else {
            pane->setCurrentRow(Rows - 10);
        }
        // The window goes to row 49990 and the key to the last, 49999. Being current is not
        // enough: the row must also have a place in the layout and lie in the visible part of the
        // view.
        const int row = byKey ? Rows - 1 : Rows - 10;
        QCOMPARE(pane->currentRow(), row);
        const QRect item = view->visualRect(window->playListEntries()->index(row, 0));
        QVERIFY(item.isValid());
        QVERIFY(view->viewport()->rect().intersects(item));
    }
}

void TestMainWin::moveButtonsRunOnRelease()
{
    TestWindow *window = newWindow();
    dropText(window, QStringLiteral("A\r\nB\r\nC\r\n"));
    window->PlayListView()->setCurrentRow(2);
    // C is at row 2 and moves up to row 1, giving A, C, B. It stays the current entry, so the
    // later click on Move down brings the same one back to the end.
    click(window, MainWin::UpButton);
    QCOMPARE(window->pressedButton(), qint16(MainWin::UpButton));
    QCOMPARE(namesOf(*window), (stringList({"A", "C", "B"})));
    QCOMPARE(window->TButton(MainWin::UpButton)->currentLook(), ImageButton::Look::Hover);

    // Pressed on Move down, released over Move up: nothing runs.
    QWindow *handle = window->windowHandle();
    const QPoint down = window->TButton(MainWin::DownButton)->mapTo(window, QPoint(20, 12));
    const QPoint upButton = window->TButton(MainWin::UpButton)->mapTo(window, QPoint(20, 12));
    QTest::mouseMove(handle, down);
    QTest::mousePress(handle, Qt::LeftButton, {}, down);
    QTest::mouseMove(handle, upButton);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, upButton);
    QCOMPARE(namesOf(*window), (stringList({"A", "C", "B"})));
    // The number of the button is recorded at the press, not at the release: it is Move down
    // although the release elsewhere ran nothing. It therefore does not tell whether a command was
    // carried out.
    QCOMPARE(window->pressedButton(), qint16(MainWin::DownButton));

    click(window, MainWin::DownButton);
    QCOMPARE(namesOf(*window), (stringList({"A", "B", "C"})));
    // After the press that ended over another button and the click that followed, no widget may
    // still hold the mouse; one that did would take the next click meant for another.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestMainWin::removeSelected_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<bool>("enabledAfter");
    // The row selected afterwards: the one that took the removed rows' place, -1 for none.
    QTest::addColumn<int>("selectedAfter");
    // The numbers in "selected" are rows from 0, while the entries are named from 1: removing rows
    // 1 and 2 of four leaves "1" and "4". Entry "4" then stands at row 1 and is selected.
    QTest::newRow("all three") << 3 << QList<int>{0, 1, 2} << false << QStringList{} << false << -1;
    QTest::newRow("2 and 3 of 4") << 4 << QList<int>{1, 2} << false << stringList({"1", "4"})
                                  << true << 1;
    QTest::newRow("1 and 3 of 3, Delete key")
        << 3 << QList<int>{0, 2} << true << stringList({"2"}) << true << 0;
    // No row follows the removed ones here, so the selection falls back to the new last row, 1.
    // With nothing selected, as in the next case, nothing is removed and nothing becomes selected.
    QTest::newRow("the last two of 4, Delete key")
        << 4 << QList<int>{2, 3} << true << stringList({"1", "2"}) << true << 1;
    QTest::newRow("nothing selected, Delete key")
        << 2 << QList<int>{} << true << stringList({"1", "2"}) << true << -1;
}

void TestMainWin::removeSelected()
{
    QFETCH(int, count);
    QFETCH(QList<int>, selected);
    QFETCH(bool, byKey);
    QFETCH(QStringList, remaining);
    QFETCH(bool, enabledAfter);
    TestWindow *window = newWindow();
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QString::number(i) + QStringLiteral("\r\n");
    dropText(window, text);
    QItemSelectionModel *selection = window->PlayListView()->selectionModel();
    // clear() drops both the selection and the current row that the drop may have left, so that
    // exactly the rows listed in the data are selected.
    selection->clear();
    for (int row : selected)
        selection->select(window->playListEntries()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (byKey) {
        // A key goes to the view itself, which has to have the focus; the button case goes through
        // click() instead.
        window->PlayListView()->currentView()->setFocus();
        QTest::keyClick(window->PlayListView()->currentView(), Qt::Key_Delete);
        // The Delete key is recorded as if the Remove button had been pressed, but the button must
        // not be left with its Tag at "On". The same is expected on an empty list in
        // deleteKeyOnEmptyList().
        QCOMPARE(window->pressedButton(), qint16(MainWin::RemoveButton));
        QCOMPARE(window->TButton(MainWin::RemoveButton)->Tag(), QStringLiteral("Off"));
    } else {
        click(window, MainWin::RemoveButton);
    }
    QCOMPARE(namesOf(*window), remaining);
    QCOMPARE(buttonsEnabled(*window, 1, 4), enabledAfter);
    QCOMPARE(buttonsDisabled(*window, 1, 4), !enabledAfter);
    QFETCH(int, selectedAfter);
    QList<int> rows;
    for (const QModelIndex &index : selection->selectedRows())
        rows.append(index.row());
    // Compares all selected rows, not just the expected one, so a selection left over on some
    // other row fails too. A selectedAfter of -1 stands for no selected row.
    QCOMPARE(rows, selectedAfter < 0 ? QList<int>{} : QList<int>{selectedAfter});
    if (selectedAfter >= 0)
        QCOMPARE(window->PlayListView()->currentRow(), selectedAfter);
}

// The row that takes a removed row's place is selected: a second Delete removes it too.
void TestMainWin::deleteTwiceRemovesTwo()
{
    TestWindow *window = newWindow();
    dropText(window, QStringLiteral("1\r\n2\r\n3\r\n4\r\n"));
    // Row 1 is entry "2". Once it is removed, "3" stands at row 1 and has to be selected, with no
    // help from the test, for the second key press to remove it.
    window->PlayListView()->setCurrentRow(1);
    QAbstractItemView *view = window->PlayListView()->currentView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(namesOf(*window), stringList({"1", "3", "4"}));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(namesOf(*window), stringList({"1", "4"}));
}

void TestMainWin::removeManyRowsInRuns()
{
    TestWindow *window = newWindow();
    PlayList entries;
    for (int i = 0; i < 1000; ++i)
        entries.append({QString::number(i), QStringLiteral("/f")});
    window->playListEntries()->replaceAll(std::move(entries));
    PlayListModel *model = window->playListEntries();
    QItemSelectionModel *selection = window->PlayListView()->selectionModel();
    // This range covers columns 0 and 1 of rows 10 to 509, not the whole rows, unlike the single
    // row 999 below. The removal has to go by rows and must take each one once, however many of
    // its cells are selected.
    selection->select(QItemSelection(model->index(10, 0), model->index(509, 1)),
                      QItemSelectionModel::Select);
    selection->select(QItemSelection(model->index(600, 0), model->index(699, 1)),
                      QItemSelectionModel::Select);
    selection->select(model->index(999, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    window->playListOperations()->RemoveSelectedEntries();
    QCOMPARE(model->rowCount(), 1000 - 500 - 100 - 1);
    // The 601 selected rows form three runs: 500, 100 and 1. Each run must be removed in one step,
    // so there are three signals and not 601. A model reset would also give the right rows but
    // would lose the view's selection and position.
    QCOMPARE(removed.count(), 3);
    QCOMPARE(reset.count(), 0);
    // Rows 0 to 9 stay. The gap up to 509 closes, so 510 to 599 now fill rows 10 to 99, and 700
    // follows at row 100 because 600 to 699 are gone too.
    QCOMPARE(model->entries().at(10).fileName, QStringLiteral("510"));
    QCOMPARE(model->entries().at(99).fileName, QStringLiteral("599"));
    QCOMPARE(model->entries().at(100).fileName, QStringLiteral("700"));
}

void TestMainWin::deleteKeyOnEmptyList()
{
    TestWindow *window = newWindow();
    window->PlayListView()->currentView()->setFocus();
    // Backspace is handled like Delete here. On an empty list the press is still recorded as the
    // Remove button's, although that button is disabled and there is nothing to remove.
    QTest::keyClick(window->PlayListView()->currentView(), Qt::Key_Backspace);
    ImageButton *remove = window->TButton(MainWin::RemoveButton);
    QCOMPARE(window->pressedButton(), qint16(MainWin::RemoveButton));
    QCOMPARE(remove->currentLook(), ImageButton::Look::Normal);
    QCOMPARE(remove->Tag(), QStringLiteral("Off"));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(buttonsDisabled(*window, 1, 4));
    QCOMPARE(window->playListEntries()->rowCount(), 0);
}

void TestMainWin::buttonsAtCreationAndAfterDrop()
{
    TestWindow *window = newWindow();
    QVERIFY(window->TButton(MainWin::OpenButton)->isEnabled());
    // Buttons 1 to 4 need entries in the list: they are off while it is empty and go on with the
    // first drop. The Open button and the buttons 5 and 6 are on from the start.
    QVERIFY(buttonsDisabled(*window, 1, 4));
    QVERIFY(buttonsEnabled(*window, 5, 6));
    for (int k = 0; k < MainWin::ButtonCount; ++k)
        QCOMPARE(window->TButton(k)->Tag(), QStringLiteral("Off"));
    QCOMPARE(window->pressedButton(), qint16(0));
    QCOMPARE(window->menuTarget(), qint16(0));
    dropText(window, QStringLiteral("one"));
    QVERIFY(buttonsEnabled(*window, 0, 6));
    // Enabling changes no picture.
    QCOMPARE(window->TButton(MainWin::SaveButton)->currentLook(), ImageButton::Look::Normal);
}

void TestMainWin::syntheticDrops()
{
    TestWindow *window = newWindow();
    window->setFolder(QStringLiteral("/music"));
    QMimeData threeFiles;
    threeFiles.setText(QStringLiteral("a.mp3\r\nb.mp3\r\nc.mp3\r\n"));
    drop(window, &threeFiles);
    // The same data dropped again is appended as it is: equal entries are allowed and are not
    // merged.
    drop(window, &threeFiles);
    QCOMPARE(namesOf(*window),
             (stringList({"a.mp3", "b.mp3", "c.mp3", "a.mp3", "b.mp3", "c.mp3"})));
    for (const PlayListEntry &entry : window->playListEntries()->entries())
        QCOMPARE(entry.folder, QStringLiteral("/music"));

    QMimeData file;
    // A dropped file brings its own folder, so the entry gets the test folder and not "/music",
    // which the window shows and which the dropped names above were given.
    file.setUrls({QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("d.wav")))});
    drop(window, &file);
    QCOMPARE(
        window->playListEntries()->entries().constLast(),
        (PlayListEntry{QStringLiteral("d.wav"), QFileInfo(m_folder->path()).absoluteFilePath()}));

    // In report mode too; and data without text or files is refused.
    window->PlayListView()->setViewMode(ViewMode::Details);
    QMimeData other;
    other.setData(QStringLiteral("application/x-other"), "x");
    drop(window, &other, false);
    // Six names and one file make seven; the refused data must not have added anything.
    QCOMPARE(window->playListEntries()->rowCount(), 7);
    // A line break alone counts as one line with no text, and gives an entry with an empty name.
    dropText(window, QStringLiteral("\r\n"));
    QCOMPARE(window->playListEntries()->entries().constLast().fileName, QString());
}

void TestMainWin::fileViewFollowsFilterText()
{
    TestWindow *window = newWindow();
    QCOMPARE(window->Folder(), QDir::currentPath());
    QCOMPARE(window->fileNames()->rowCount(), 4);
    window->FileView()->setViewMode(ViewMode::LargeIcons);
    window->FileType()->clear();
    // An empty filter shows no file at all, not all of them. The view follows each key typed: "wa"
    // matches none of the four files, and the "v" completes the extension of d.wav.
    QCOMPARE(window->fileNames()->rowCount(), 0);
    QTest::keyClicks(window->FileType(), QStringLiteral("wa"));
    QCOMPARE(window->fileNames()->rowCount(), 0);
    QTest::keyClick(window->FileType(), Qt::Key_V);
    QCOMPARE(window->fileNames()->names(), QStringList{QStringLiteral("d.wav")});
    QCOMPARE(window->FileView()->viewMode(), ViewMode::LargeIcons);
    // The new file's extension is in capitals, so the count of 2 also shows that the filter
    // ignores case. FVRefresh() is what reads the folder again here.
    writeAll(m_folder->filePath(QStringLiteral("e.WAV")));
    window->FVRefresh();
    QCOMPARE(window->fileNames()->rowCount(), 2);
    // The play list is untouched by a refresh.
    QCOMPARE(window->playListEntries()->rowCount(), 0);
}

void TestMainWin::viewMenu_data()
{
    QTest::addColumn<bool>("fileView");
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("key"); // 0: a right click
    // The numbers are ViewMode values, and the lists of flags follow the same order: 0 large
    // icons, 1 small icons, 2 list, 3 details. The file view cannot be given 3, nor the play list
    // 0 or 1.
    QTest::newRow("file view, small icons, choose large")
        << true << 1 << QList<bool>{false, true, false, false}
        << QList<bool>{true, true, true, false} << 0 << 0;
    // A mode that the menu does not offer for this list can still be in force, having come from
    // the settings. No item is checked then, and choosing one leaves the disabled mode for good.
    QTest::newRow("file view, report (stored), choose list")
        << true << 3 << QList<bool>{false, false, false, false}
        << QList<bool>{true, true, true, false} << 2 << 0;
    QTest::newRow("file view, nothing chosen")
        << true << 2 << QList<bool>{false, false, true, false}
        << QList<bool>{true, true, true, false} << -1 << 0;
    QTest::newRow("play list, list, choose details")
        << false << 2 << QList<bool>{false, false, true, false}
        << QList<bool>{false, false, true, true} << 3 << 0;
    QTest::newRow("play list, large icons (stored), choose list")
        << false << 0 << QList<bool>{false, false, false, false}
        << QList<bool>{false, false, true, true} << 2 << 0;
    // From the keyboard, at the current row.
    QTest::newRow("file view, Menu key, choose large")
        << true << 1 << QList<bool>{false, true, false, false}
        << QList<bool>{true, true, true, false} << 0 << int(Qt::Key_Menu);
    QTest::newRow("play list, Shift+F10, choose details")
        << false << 2 << QList<bool>{false, false, true, false}
        << QList<bool>{false, false, true, true} << 3 << int(Qt::Key_F10);
}

void TestMainWin::viewMenu()
{
    QFETCH(bool, fileView);
    QFETCH(int, modeBefore);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<bool>, enabled);
    QFETCH(int, choice);
    QFETCH(int, key);
    TestWindow *window = newWindow();
    ListPane *pane = fileView ? window->FileView() : window->PlayListView();
    pane->setViewMode(ViewMode(modeBefore));

    QList<bool> seenChecked, seenEnabled;
    bool popupSeen = false;
    // The answer is prepared before the click because it has to act while the menu is open. It
    // notes the state of the four items first and triggers the choice last, since triggering
    // changes which one is checked.
    const PopupAnswer answer([&](QMenu *menu) {
        popupSeen = menu == window->ViewMenu();
        for (int k = 0; k < 4; ++k) {
            seenChecked.append(window->viewMenuItem(ViewMode(k))->isChecked());
            seenEnabled.append(window->viewMenuItem(ViewMode(k))->isEnabled());
        }
        if (choice >= 0)
            window->viewMenuItem(ViewMode(choice))->trigger();
    });
    if (key == 0)
        QTest::mouseClick(pane->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    else
        QTest::keyClick(pane->currentView(), Qt::Key(key),
                        key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(popupSeen);
    QCOMPARE(seenChecked, checked);
    QCOMPARE(seenEnabled, enabled);
    // 1 stands for the file view and 2 for the play list; 0, the value at creation, means that no
    // menu has been opened yet.
    QCOMPARE(window->menuTarget(), qint16(fileView ? 1 : 2));
    QCOMPARE(pane->viewMode(), ViewMode(choice >= 0 ? choice : modeBefore));
    // After a choice exactly one item may be checked, even where none was before.
    if (choice >= 0)
        for (int k = 0; k < 4; ++k)
            QCOMPARE(window->viewMenuItem(ViewMode(k))->isChecked(), k == choice);
    // The other list keeps its mode.
    ListPane *other = fileView ? window->PlayListView() : window->FileView();
    QCOMPARE(other->viewMode(), fileView ? ViewMode::List : ViewMode::SmallIcons);
}

void TestMainWin::layout_data()
{
    // Client size in twips; then expected pixels: file view width, button column left, play
    // list left and width, play list label left, list height.
    QTest::addColumn<int>("sw");
    QTest::addColumn<int>("sh");
    QTest::addColumn<QList<int>>("expected");
    // At 15 twips to the pixel the client area is 539 x 460. The play list starts at 291 and is
    // 248 wide, which ends at 539, the right edge. The lists are 30 pixels lower than the area:
    // 460 - 30 = 430.
    QTest::newRow("as created, 8085 x 6900")
        << 8085 << 6900 << QList<int>{248, 249, 291, 248, 306, 430};
    // 700 twips is the last width at which the columns are left alone, so the expected widths are
    // those of the size before. 5000 twips is 333 pixels, which gives a list height of 303. One
    // twip more, in the next row, and everything is laid out for 47 pixels.
    QTest::newRow("700: only the heights follow")
        << 700 << 5000 << QList<int>{248, 249, 291, 248, 306, 303};
    QTest::newRow("701: the whole layout") << 701 << 5000 << QList<int>{2, 3, 45, 2, 60, 303};
    QTest::newRow("wide") << 15645 << 9000 << QList<int>{500, 501, 543, 500, 558, 570};
}

void TestMainWin::layout()
{
    QFETCH(int, sw);
    QFETCH(int, sh);
    QFETCH(QList<int>, expected);
    TestWindow *window = newWindow();
    // Gives the window a known layout first. The row with a width of 700 keeps these horizontal
    // positions, so without this call its expected values would depend on the size the window was
    // created with.
    window->layOut(8085, 6900);
    window->layOut(sw, sh);
    QCOMPARE(window->FileView()->width(), expected[0]);
    for (int k = 0; k < MainWin::ButtonCount; ++k) {
        QCOMPARE(window->TButton(k)->x(), expected[1]);
        QCOMPARE(window->TButton(k)->y(), k * 32);
    }
    QCOMPARE(window->BackPic()->x(), expected[1]);
    QCOMPARE(window->PlayListView()->x(), expected[2]);
    QCOMPARE(window->PlayListView()->width(), expected[3]);
    QCOMPARE(window->PlayListLabel()->x(), expected[4]);
    QCOMPARE(window->FileView()->height(), expected[5]);
    QCOMPARE(window->PlayListView()->height(), expected[5]);
    QCOMPARE(window->FileView()->y(), 16);
    QCOMPARE(window->PlayListView()->y(), 16);
    // The report's columns share what the play list leaves, P - 650: every one shows, Filename
    // and Folder two to one.
    const QTableView *report = window->PlayListView()->reportView();
    int total = 0;
    for (int column = 0; column < PlayListModel::ColumnCount; ++column) {
        QVERIFY(report->columnWidth(column) >= 16);
        total += report->columnWidth(column);
    }
    // Below that the least widths win.
    if (expected[3] >= 248) {
        const int shared = twipsToPixels(pixelsToTwips(expected[3]) - 650);
        QVERIFY2(total <= shared && total >= shared - 5, qPrintable(QString::number(total)));
        QVERIFY(qAbs(report->columnWidth(0) - 2 * report->columnWidth(1)) <= 2);
    }
}

void TestMainWin::reportKeepsTheUsersColumnWidths()
{
    TestWindow *window = newWindow();
    window->layOut(15645, 9000);
    QTableView *report = window->PlayListView()->reportView();
    // Taken before the user's change. Narrowing the title column to 61 frees width that the other
    // columns share out, so the folder column must be wider than this afterwards.
    const int folderWidth = report->columnWidth(PlayListModel::FolderColumn);
    // Widths as the view's header sets them when the user drags a column's edge.
    report->horizontalHeader()->resizeSection(PlayListModel::TitleColumn, 61);
    QCOMPARE(report->columnWidth(PlayListModel::TitleColumn), 61);
    // A new list resets the view's columns; a resize shares the width afresh. Neither touches
    // the user's width; the other columns take what it leaves.
    PlayList entries;
    entries.append({QStringLiteral("a.mp3"), QStringLiteral("/m")});
    window->playListEntries()->replaceAll(std::move(entries));
    QCOMPARE(report->columnWidth(PlayListModel::TitleColumn), 61);
    QVERIFY(report->columnWidth(PlayListModel::FolderColumn) > folderWidth);
    // 12000 twips is 800 pixels, down from 1043. The loss has to be borne by the other columns,
    // while the title keeps its 61.
    window->layOut(12000, 9000);
    QCOMPARE(report->columnWidth(PlayListModel::TitleColumn), 61);
    const int fileNameWidth = report->columnWidth(PlayListModel::FileNameColumn);
    // An empty list resets the columns as well, and no width may change by it: neither the user's
    // nor those calculated at the last resize.
    window->playListEntries()->replaceAll(PlayList());
    QCOMPARE(report->columnWidth(PlayListModel::FileNameColumn), fileNameWidth);
    QCOMPARE(report->columnWidth(PlayListModel::TitleColumn), 61);
}

void TestMainWin::heightSnapsBack()
{
    TestWindow *window = newWindow();
    // 100 pixels is below the least height. The window puts it right a little later and not within
    // resize(), hence the waiting comparison; 242 includes the frame. The lists then follow the
    // corrected height, 30 pixels less than the window's, as in layout().
    window->resize(window->width(), 100);
    QTRY_COMPARE(window->frameGeometry().height(), 242);
    QCOMPARE(window->FileView()->height(), window->height() - 30);
}

void TestMainWin::firstStartDefaults()
{
    TestWindow *window = newWindow();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Without stored values the window takes two thirds of the screen each way and is centred: on
    // a screen 1200 wide it would be 800 wide at x = 200.
    QCOMPARE(window->width(), qRound(screen.width() * 2.0 / 3.0));
    QCOMPARE(window->height(), qRound(screen.height() * 2.0 / 3.0));
    QCOMPARE(window->pos(), QPoint(qRound((screen.width() - window->width()) / 2.0),
                                   qRound((screen.height() - window->height()) / 2.0)));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallomir"));
    QCOMPARE(window->FileType()->text(), QStringLiteral(".*"));
    QCOMPARE(window->Folder(), QDir::currentPath());
    QCOMPARE(window->statusText(), QDir::currentPath());
    QCOMPARE(window->FileView()->viewMode(), ViewMode::SmallIcons);
    QCOMPARE(window->PlayListView()->viewMode(), ViewMode::List);
    QCOMPARE(window->fileNames()->rowCount(), 4);
    QCOMPARE(window->playListEntries()->rowCount(), 0);
    // Nothing is written before the window closes.
    QVERIFY(!QFile::exists(m_config->storePath()));
}

void TestMainWin::restartRestoresEveryKey()
{
    QTemporaryDir other;
    writeAll(other.filePath(QStringLiteral("x.wav")));
    TestWindow *window = newWindow();
    window->move(40, 50);
    window->resize(600, 420);
    window->setFolder(other.path());
    window->FileType()->setText(QStringLiteral("wav"));
    window->FileView()->setViewMode(ViewMode::LargeIcons);
    window->PlayListView()->setViewMode(ViewMode::Details);
    dropText(window, QStringLiteral("kept nowhere"));
    {
        // Unsaved, the list is asked about; discarded, it is kept nowhere.
        BoxCloser closer(QMessageBox::Discard);
        // The dropped entry makes the list a changed one, so closing asks first. The closer is
        // confined to this block, which leaves the second window to start without anything
        // answering boxes.
        QVERIFY(window->close());
        QCOMPARE(closer.texts, QStringList{QStringLiteral("Save changes to the play list?")});
    }

    // The store belongs to the window just closed, so all values are read through it before
    // newWindow() puts another window in its place.
    SettingsStore &store = window->settingsStore();
    // Sizes and positions are stored in twips: 600 x 420 pixels become 9000 x 6300, and the
    // position 40, 50 becomes 600, 750. The view modes are stored as their numbers, 0 for large
    // icons and 3 for details.
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("Width")), QStringLiteral("9000"));
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("Height")), QStringLiteral("6300"));
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("Left")), QStringLiteral("600"));
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("Top")), QStringLiteral("750"));
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("Folder")), other.path());
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("FileTypes")), QStringLiteral("wav"));
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("FileIcons")), QStringLiteral("0"));
    QCOMPARE(store.ReadSetting(Init, QStringLiteral("ListIcons")), QStringLiteral("3"));

    window = newWindow();
    QCOMPARE(window->pos(), QPoint(40, 50));
    QCOMPARE(window->size(), QSize(600, 420));
    QCOMPARE(window->Folder(), other.path());
    QCOMPARE(window->statusText(), other.path());
    QCOMPARE(window->FileType()->text(), QStringLiteral("wav"));
    QCOMPARE(window->FileView()->viewMode(), ViewMode::LargeIcons);
    QCOMPARE(window->PlayListView()->viewMode(), ViewMode::Details);
    QCOMPARE(window->fileNames()->names(), QStringList{QStringLiteral("x.wav")});
    QCOMPARE(window->playListEntries()->rowCount(), 0);
}

// At closing, the displayed folder replaces the stored one only if it is an absolute path to an
// existing folder. In the other rows the earlier value has to survive, and the next start shows
// that one.
void TestMainWin::displayedFolderStoredOnlyWhenItExists_data()
{
    // "{earlier}" and "{other}" stand for two folders that exist; the first is stored.
    QTest::addColumn<QString>("displayed");
    QTest::addColumn<bool>("fromList"); // read from a list's %D, else set
    QTest::addColumn<QString>("stored");
    QTest::newRow("a folder that exists") << u"{other}"_s << false << u"{other}"_s;
    QTest::newRow("%D read with a trailing blank") << u"{other} "_s << true << u"{earlier}"_s;
    QTest::newRow("a folder that is not there") << u"/nowhere/at/all"_s << false << u"{earlier}"_s;
    QTest::newRow("empty") << QString() << false << u"{earlier}"_s;
    QTest::newRow("relative, though a folder of that name is here")
        << u"sub"_s << false << u"{earlier}"_s;
}

void TestMainWin::displayedFolderStoredOnlyWhenItExists()
{
    QFETCH(QString, displayed);
    QFETCH(bool, fromList);
    QFETCH(QString, stored);
    QTemporaryDir earlier;
    QTemporaryDir other;
    // Makes the name "sub" exist in the test folder, so its row is refused for being relative and
    // not for being absent.
    QVERIFY(QDir(m_folder->path()).mkdir(u"sub"_s));
    // The rows are made before the temporary folders exist, so they hold marks that are replaced
    // here by the real paths. A trailing blank after a mark stays, and makes a path that names no
    // folder.
    const auto filled = [&](QString text) {
        return text.replace(u"{earlier}"_s, earlier.path()).replace(u"{other}"_s, other.path());
    };
    displayed = filled(displayed);
    {
        // The block ends the store's life before the window is made, so the window reads settings
        // that are already written.
        RecordingReporter reporter;
        SettingsStore store(reporter);
        store.WriteSetting(Init, u"Folder"_s, earlier.path());
    }
    TestWindow *window = newWindow();
    QCOMPARE(window->Folder(), earlier.path());
    if (fromList) {
        storeM3uFormat(window, u"#Folder=%D"_s);
        const QString list = m_folder->filePath(u"shown.m3u"_s);
        writeAll(list, "#Folder=" + displayed.toUtf8() + "\r\n/m/a.mp3\r\n");
        window->LoadPlayList(list, m_folder->path());
        // The text as read, so that a save writes it back as it was.
        QCOMPARE(window->Folder(), displayed);
    } else {
        window->setFolder(displayed);
    }
    // No box is answered here: a list that has just been loaded counts as unchanged, and a change
    // of folder is no change to the list, so closing does not ask.
    QVERIFY(window->close());
    QCOMPARE(window->settingsStore().ReadSetting(Init, u"Folder"_s), filled(stored));

    window = newWindow();
    QCOMPARE(window->Folder(), filled(stored));
}

void TestMainWin::badStoredValuesGiveDefaults()
{
    {
        RecordingReporter reporter;
        SettingsStore store(reporter);
        // "wide" is no number and Height is empty, so both fall back to two thirds of the screen.
        // For the icons "x" is no number and "9" is beyond the last mode, 3, so both lists get
        // their first-start modes.
        store.WriteSetting(Init, QStringLiteral("Width"), QStringLiteral("wide"));
        store.WriteSetting(Init, QStringLiteral("Height"), QString());
        store.WriteSetting(Init, QStringLiteral("Left"), QStringLiteral("12.5"));
        store.WriteSetting(Init, QStringLiteral("FileIcons"), QStringLiteral("x"));
        store.WriteSetting(Init, QStringLiteral("ListIcons"), QStringLiteral("9"));
        store.WriteSetting(Init, QStringLiteral("Folder"),
                           m_folder->filePath(QStringLiteral("gone")));
    }
    TestWindow *window = newWindow();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(window->width(), qRound(screen.width() * 2.0 / 3.0));
    QCOMPARE(window->height(), qRound(screen.height() * 2.0 / 3.0));
    // "12.5" is a usable number after all: 12.5 twips are 0.83 of a pixel, which rounds to 1. The
    // centred default position is not used for it.
    QCOMPARE(window->x(), 1);
    QCOMPARE(window->FileView()->viewMode(), ViewMode::SmallIcons);
    QCOMPARE(window->PlayListView()->viewMode(), ViewMode::List);
    // A stored folder that is gone: an empty file view, no message.
    QCOMPARE(window->fileNames()->rowCount(), 0);
}

void TestMainWin::startUpShowsTheWindowAfterAMessage_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("message"); // how the start's one box begins

    const QString notOpened = QStringLiteral("Could not open the play list");
    QTest::newRow("a list that is not there") << QStringLiteral("gone.m3u") << notOpened;
    // The command line is taken as a single path, not split at the blank. It ends in .m3u, so a
    // format is found for it, but there is no file of that name.
    QTest::newRow("two paths") << QStringLiteral("a.m3u b.m3u") << notOpened;
    QTest::newRow("an extension no format has")
        << QStringLiteral("list.xyz") << FormatCatalogue::LoadPrompt;
}

void TestMainWin::startUpShowsTheWindowAfterAMessage()
{
    // As the program starts: inside its event loop, where the box closed before the window is
    // shown would be the last window closed.
    QFETCH(QString, commandLine);
    QFETCH(QString, message);
    {
        // .m3u has to be a known extension before the start; otherwise the first two rows would
        // get the prompt about the unknown format instead of the message that the list could not
        // be opened.
        RecordingReporter reporter;
        SettingsStore store(reporter);
        FormatCatalogue catalogue(store, reporter);
        catalogue.StoreFormat(QStringLiteral("M3U"), QStringLiteral(".m3u"), QString(),
                              QStringLiteral("%F"), QString(), 0);
    }
    // The testers watch the models of the window they were made for, so they are taken away before
    // that window is replaced. The window is made here and not by newWindow() because startUp()
    // has to be called from within the event loop below.
    m_fixture.playListTester.reset();
    m_fixture.fileTester.reset();
    m_window = std::make_unique<TestWindow>();
    m_fixture.playListTester = std::make_unique<QAbstractItemModelTester>(
        m_window->playListEntries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());

    BoxCloser closer(QMessageBox::Cancel);
    // The exit status alone would not do: closing the last window ends the loop with 0, just as
    // the timer does. Only the timer sets this flag, so it tells the two apart.
    bool running = false; // the loop still ran after the start
    QTimer after;
    after.setSingleShot(true);
    connect(&after, &QTimer::timeout, this, [&running] {
        running = true;
        QCoreApplication::exit(0);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the start never reports its end, this ends the loop with status 1, and the test fails
    // instead of hanging.
    connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    // The start ends once the command line's load has: the loop is looked at after that.
    connect(m_window.get(), &MainWin::started, this, [&after] { after.start(200); });
    // A zero timer runs startUp() as soon as exec() has started, which puts the message box inside
    // the running loop.
    QTimer::singleShot(0, m_window.get(), [&] { m_window->startUp(commandLine); });
    watchdog.start(60000);
    const int status = QCoreApplication::exec();
    after.stop();
    watchdog.stop();

    QCOMPARE(status, 0);
    QCOMPARE(closer.texts.size(), 1);
    QVERIFY2(closer.texts.first().startsWith(message), qPrintable(closer.texts.first()));
    QVERIFY(running);
    QVERIFY(m_window->isVisible());
    // The application must still quit with its last window once the start is over, or closing the
    // main window would leave the process running.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
}

// The special word counts only as the entire command line and in its exact spelling. These near
// misses have to be taken as play list names.
void TestMainWin::commandLineOtherThanUninstall_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("other letter case") << QStringLiteral("uninstall");
    QTest::newRow("with more after it") << QStringLiteral("Uninstall now");
}

void TestMainWin::commandLineOtherThanUninstall()
{
    QFETCH(QString, commandLine);
    {
        RecordingReporter reporter;
        SettingsStore store(reporter);
        // A value to find again: that it is still in the filter box after the start shows that the
        // settings were not removed.
        store.WriteSetting(Init, QStringLiteral("FileTypes"), QStringLiteral("wav"));
    }
    // Has to exist before the window, since the box comes up during the start that newWindow()
    // carries out.
    BoxCloser closer;
    TestWindow *window = newWindow(commandLine);
    QVERIFY(window->isVisible());
    // Taken as a play list whose extension no format has: the reader's prompt.
    QCOMPARE(closer.titles, QStringList{QStringLiteral("Tallomir")});
    QCOMPARE(window->FileType()->text(), QStringLiteral("wav"));
}

// The start goes on while the command line's list loads; the stored state, which wins over
// the list's folder, and the window follow its end.
void TestMainWin::startUpRestoresAndShowsOnceTheListIsLoaded()
{
    QTemporaryDir stored;
    {
        RecordingReporter reporter;
        SettingsStore store(reporter);
        FormatCatalogue catalogue(store, reporter);
        catalogue.StoreFormat(QStringLiteral("Winamp"), QStringLiteral(".m3u"),
                              QStringLiteral("#Folder=%D"), QStringLiteral("%F"), QString(), 0);
        // The stored folder and the one in the list's header differ, so the folder seen at each
        // step shows which of the two was applied last.
        store.WriteSetting(Init, QStringLiteral("Folder"), stored.path());
    }
    const QString list = m_folder->filePath(QStringLiteral("my.m3u"));
    writeAll(list, "#Folder=/from/file\r\n/music/a.mp3\r\n");
    m_fixture.playListTester.reset();
    m_fixture.fileTester.reset();
    m_window = std::make_unique<TestWindow>();
    TestWindow *window = m_window.get();
    QStringList steps;
    // Each signal is noted with the folder and the visibility at that moment, true being written
    // as 1 and false as 0. One comparison can then check both the order of the signals and the
    // state at each.
    connect(window, &MainWin::playListLoadEnded, this, [&] {
        steps.append(u"loaded %1 %2"_s.arg(window->Folder()).arg(window->isVisible()));
    });
    connect(window, &MainWin::started, this, [&] {
        steps.append(u"started %1 %2"_s.arg(window->Folder()).arg(window->isVisible()));
    });

    window->startUp(list);
    // startUp() returns with the load still under way. Neither signal may have come yet; both need
    // the event loop, which runs in the wait below.
    QVERIFY(window->loading());
    QVERIFY(steps.isEmpty());
    QTRY_VERIFY(window->isVisible());
    // At the end of the load the folder is still the one from the file. The stored one has
    // replaced it by the time the start is reported, and the window is hidden at both points, so
    // the user does not see the folder change.
    QCOMPARE(steps, (QStringList{u"loaded /from/file 0"_s, u"started %1 0"_s.arg(stored.path())}));
    QCOMPARE(window->playListEntries()->rowCount(), 1);
    QCOMPARE(window->statusText(), stored.path());
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
}

void TestMainWin::commandLinePlayListLoadedAtStart()
{
    QTemporaryDir stored;
    {
        RecordingReporter reporter;
        SettingsStore store(reporter);
        FormatCatalogue catalogue(store, reporter);
        catalogue.StoreFormat(QStringLiteral("Winamp"), QStringLiteral(".m3u"),
                              QStringLiteral("#Folder=%D"), QStringLiteral("%F"), QString(), 0);
        store.WriteSetting(Init, QStringLiteral("Folder"), stored.path());
    }
    QDir(m_folder->path()).mkdir(QStringLiteral("lists"));
    // The second entry has no folder of its own and gets that of the list file, made absolute. It
    // must be neither the folder in the header nor the current one, to which the path on the
    // command line is relative.
    writeAll(m_folder->filePath(QStringLiteral("lists/my.m3u")),
             "#Folder=/from/file\r\n/music/a.mp3\r\nb.mp3\r\n");
    // Relative to the current folder, as a shell hands it over.
    TestWindow *window = newWindow(QStringLiteral("lists/my.m3u"));
    const QString listFolder =
        QFileInfo(m_folder->path()).absoluteFilePath() + QStringLiteral("/lists");
    QCOMPARE(window->playListEntries()->entries(),
             (PlayList{{QStringLiteral("a.mp3"), QStringLiteral("/music")},
                       {QStringLiteral("b.mp3"), listFolder}}));
    QVERIFY(buttonsEnabled(*window, 1, 4));
    // The header's folder was read, but the stored one wins at the start, in the window and in the
    // status bar alike.
    QCOMPARE(window->Folder(), stored.path());
    QCOMPARE(window->statusText(), stored.path());
}

void TestMainWin::saveAndOpenThroughTheButtons()
{
    TestWindow *window = newWindow();
    storeM3uFormat(window);
    window->setFolder(QStringLiteral("/music"));
    dropText(window, QStringLiteral("a.mp3\r\nb.mp3\r\n"));

    struct Call
    {
        FileDialogKind kind;
        QString title;
        QString filter;
    };
    QList<Call> calls;
    // Used by both dialogs: the file that Save writes is the one that Open reads back.
    QString answer = m_folder->filePath(QStringLiteral("saved.m3u"));
    // Takes the place of the real dialogs and notes what the window asked for. calls and answer
    // are captured by reference, so they have to outlive the clicks. fileDialogsAsConfigured()
    // tests the real ones.
    window->setFileChooser([&](FileDialogKind kind, const QString &title,
                               const QString &filter) -> std::optional<QString> {
        calls.append({kind, title, filter});
        return answer;
    });
    click(window, MainWin::SaveButton);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].kind, FileDialogKind::Save);
    QCOMPARE(calls[0].title, QStringLiteral("Save Play List"));
    // The filter is made from the stored formats, here the name and extension given by
    // storeM3uFormat(), followed by the entry for all files.
    QCOMPARE(calls[0].filter, QStringLiteral("Winamp (*.m3u);;All Files (*)"));
    QFile saved(answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("#EXTM3U\r\n/music/a.mp3\r\n/music/b.mp3\r\n"));

    window->playListEntries()->replaceAll({});
    // The window now shows a folder other than "/music", so the entries can have that folder only
    // from the paths in the file.
    window->setFolder(m_folder->path());
    click(window, MainWin::OpenButton);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].kind, FileDialogKind::Open);
    QCOMPARE(calls[1].title, QStringLiteral("Open Play List"));
    QCOMPARE(namesOf(*window), (stringList({"a.mp3", "b.mp3"})));
    QCOMPARE(window->playListEntries()->entries().at(0).folder, QStringLiteral("/music"));
    QCOMPARE(window->statusText(), window->Folder());
    QVERIFY(buttonsEnabled(*window, 1, 4));
}

void TestMainWin::cancelledOpenChangesNothing()
{
    TestWindow *window = newWindow();
    dropText(window, QStringLiteral("a\r\n"));
    window->setFolder(QStringLiteral("/before"));
    int shown = 0;
    window->setFileChooser(
        [&](FileDialogKind, const QString &, const QString &) -> std::optional<QString> {
            ++shown;
            // No value stands for a cancelled dialog. The dialog must still have been asked for by
            // both buttons, which shown confirms.
            return std::nullopt;
        });
    // The changed list's prompt before the open dialog is answered Discard.
    BoxCloser closer(QMessageBox::Discard);
    click(window, MainWin::OpenButton);
    click(window, MainWin::SaveButton);
    QCOMPARE(shown, 2);
    QCOMPARE(namesOf(*window), stringList({"a"}));
    QCOMPARE(window->Folder(), QStringLiteral("/before"));
    // One prompt for two clicks: Open would replace the changed list and asks first, while Save
    // has no reason to. Answering Discard must not empty the list either, since the dialog after
    // it was cancelled.
    QCOMPARE(closer.texts, QStringList{QStringLiteral("Save changes to the play list?")});
}

void TestMainWin::fileDialogsAsConfigured()
{
    TestWindow *window = newWindow();
    storeM3uFormat(window);
    const QString list = m_folder->filePath(QStringLiteral("x.m3u"));
    writeAll(list, "#EXTM3U\r\n/m/a.mp3\r\n");

    // The real dialog (Qt's own on this platform), answered as a user would.
    struct Seen
    {
        QString title;
        QStringList filters;
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept;
        QString suffix;
        bool confirms;
    };
    QList<Seen> seen;
    QString choose;
    QTimer poll;
    // The dialog is modal, so click() does not return until it has closed. The timer goes on
    // firing in the dialog's own event loop and answers it from there; ticks without a visible
    // dialog do nothing.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        seen.append({dialog->windowTitle(), dialog->nameFilters(), dialog->fileMode(),
                     dialog->acceptMode(), dialog->defaultSuffix(),
                     !dialog->testOption(QFileDialog::DontConfirmOverwrite)});
        // An empty name means cancel, and any other is entered and confirmed. The test sets it
        // before each click.
        if (choose.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the name box, as a user would (selectFile leaves a focused box alone).
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(choose);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own handling of the typed name still runs.
            static_cast<QDialog *>(dialog)->accept(); // the OK button
        }
    });
    poll.start(10);

    choose = list;
    click(window, MainWin::OpenButton);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, QStringLiteral("Open Play List"));
    QCOMPARE(seen[0].filters, stringList({"Winamp (*.m3u)", "All Files (*)"}));
    QCOMPARE(seen[0].mode, QFileDialog::ExistingFile);
    QCOMPARE(seen[0].accept, QFileDialog::AcceptOpen);
    QCOMPARE(window->playListEntries()->entries(),
             (PlayList{{QStringLiteral("a.mp3"), QStringLiteral("/m")}}));

    choose.clear();
    // The dialog is cancelled this time; its settings were noted before that, and the list read
    // earlier has to stay.
    click(window, MainWin::SaveButton);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[1].title, QStringLiteral("Save Play List"));
    QCOMPARE(seen[1].accept, QFileDialog::AcceptSave);
    // The first type's extension for a name typed without one.
    QCOMPARE(seen[1].suffix, QStringLiteral("m3u"));
    QVERIFY(seen[1].confirms);
    QCOMPARE(window->playListEntries()->rowCount(), 1);
}

void TestMainWin::failedLoadKeepsEntriesRead()
{
    TestWindow *window = newWindow();
    window->formatCatalogue().StoreFormat(QStringLiteral("Numbered"), QStringLiteral(".lst"),
                                          QStringLiteral("[list]"), QStringLiteral("%n=%F"),
                                          QString(), 0);
    const QString path = m_folder->filePath(QStringLiteral("bad.lst"));
    // Two lines fit the pattern %n=%F and the third does not, so the load stops there. The two
    // entries already read stay in the list, while the status bar keeps the text from before the
    // load.
    writeAll(path, "[list]\r\n1=/m/a.mp3\r\n2=/m/b.mp3\r\nbroken\r\n");
    const QString statusBefore = window->statusText();
    window->setFileChooser([&](FileDialogKind, const QString &,
                               const QString &) -> std::optional<QString> { return path; });
    BoxCloser closer;
    click(window, MainWin::OpenButton);
    // The format error report's box, then one saying that no editor could be started.
    QCOMPARE(closer.titles, stringList({"Tallomir", "Tallomir"}));
    QVERIFY(closer.texts.at(1).startsWith(QStringLiteral("No text editor could be started")));
    QCOMPARE(namesOf(*window), (stringList({"a.mp3", "b.mp3"})));
    QCOMPARE(window->statusText(), statusBefore);
}

// A load that stops after reading entries leaves buttons 1 to 4 as they were, on or off. One that
// stops before the first entry leaves an empty list, and the buttons go off even if they were on.
void TestMainWin::stoppedLoadKeepsTheEntryCommands_data()
{
    // Enabled before by a finished load, which leaves nothing to ask about on opening the next.
    QTest::addColumn<bool>("loadFirst");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<bool>("enabledAfter");
    QTest::newRow("entries read, commands off before")
        << false << QByteArray("1=/m/a.mp3\r\nbroken\r\n") << 1 << false;
    QTest::newRow("entries read, commands on before")
        << true << QByteArray("1=/m/a.mp3\r\nbroken\r\n") << 1 << true;
    QTest::newRow("nothing read, commands on before")
        << true << QByteArray("broken\r\n") << 0 << false;
}

void TestMainWin::stoppedLoadKeepsTheEntryCommands()
{
    QFETCH(bool, loadFirst);
    QFETCH(QByteArray, body);
    TestWindow *window = newWindow();
    window->formatCatalogue().StoreFormat(QStringLiteral("Numbered"), QStringLiteral(".lst"),
                                          QStringLiteral("[list]"), QStringLiteral("%n=%F"),
                                          QString(), 0);
    const QString good = m_folder->filePath(QStringLiteral("good.lst"));
    writeAll(good, "[list]\r\n1=/m/x.mp3\r\n2=/m/y.mp3\r\n");
    const QString bad = m_folder->filePath(QStringLiteral("bad.lst"));
    writeAll(bad, "[list]\r\n" + body);
    // The chooser returns whatever this holds at the time of the click, so assigning the other
    // path later redirects the next Open.
    QString path = good;
    window->setFileChooser([&](FileDialogKind, const QString &,
                               const QString &) -> std::optional<QString> { return path; });
    BoxCloser closer;
    if (loadFirst) {
        click(window, MainWin::OpenButton);
        QCOMPARE(window->playListEntries()->rowCount(), 2);
        QVERIFY(buttonsEnabled(*window, 1, 4));
    }
    path = bad;
    click(window, MainWin::OpenButton);
    QFETCH(int, rowsAfter);
    QFETCH(bool, enabledAfter);
    // The entries of the first load are replaced, not added to: with two rows from good.lst and
    // one readable line in bad.lst, one row remains.
    QCOMPARE(window->playListEntries()->rowCount(), rowsAfter);
    QCOMPARE(buttonsEnabled(*window, 1, 4), enabledAfter);
    QCOMPARE(buttonsDisabled(*window, 1, 4), !enabledAfter);
}

void TestMainWin::aboutHotSpot_data()
{
    // Pixels from the picture's top: 133 is 1995 twips, 134 is 2010.
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("opens");
    // The limit of 2000 twips lies between two pixels, and these two rows stand on either side of
    // it.
    QTest::newRow("y=133, not below 2000 twips") << 133 << false;
    QTest::newRow("y=134") << 134 << true;
    QTest::newRow("y=60") << 60 << false;
}

void TestMainWin::aboutHotSpot()
{
    QFETCH(int, y);
    QFETCH(bool, opens);
    TestWindow *window = newWindow();
    BoxCloser closer;
    // The column's picture lies under the buttons at its top; below them it takes the pointer.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      window->BackPic()->mapTo(window, QPoint(20, y)));
    // The dialog is recognised by the name the closer noted. For a point above the limit no dialog
    // at all may have opened.
    QCOMPARE(closer.dialogs, opens ? stringList({"AboutForm"}) : QStringList());
    QVERIFY(window->isVisible());
}

void TestMainWin::badFilesKeepThePlayList_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("path"); // in the temp folder
    QTest::newRow("open a missing file") << int(MainWin::OpenButton) << QStringLiteral("gone.m3u");
    QTest::newRow("save into a missing folder")
        << int(MainWin::SaveButton) << QStringLiteral("no/such/folder/list.m3u");
    QTest::newRow("save onto a folder") << int(MainWin::SaveButton) << QStringLiteral("dir.m3u");
    QTest::newRow("save with an unknown extension")
        << int(MainWin::SaveButton) << QStringLiteral("list.xyz");
}

void TestMainWin::badFilesKeepThePlayList()
{
    QFETCH(int, button);
    QFETCH(QString, path);
    // A folder with the name of a play list, for the row that saves onto it: the extension is
    // known and the path exists, but it cannot be written as a file.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("dir.m3u")));
    TestWindow *window = newWindow();
    storeM3uFormat(window);
    dropText(window, QStringLiteral("a.mp3\r\nb.mp3\r\n"));
    // Taken before the click, so that a failed command can be shown to have changed neither the
    // entries nor the displayed folder.
    const PlayList before = window->playListEntries()->entries();
    const QString folderBefore = window->Folder();
    const QString full = m_folder->filePath(path);
    window->setFileChooser([&](FileDialogKind, const QString &,
                               const QString &) -> std::optional<QString> { return full; });
    BoxCloser closer;
    click(window, button);
    QVERIFY(!closer.texts.isEmpty());
    QCOMPARE(window->playListEntries()->entries(), before);
    QCOMPARE(window->Folder(), folderBefore);
    QVERIFY(buttonsEnabled(*window, 0, 6));
    // A failed save must not leave a file behind. The folder row is left out because its path
    // exists from the start.
    if (button == MainWin::SaveButton && !path.startsWith(QLatin1String("dir")))
        QVERIFY(!QFile::exists(full));
    QVERIFY(window->isVisible());
}

void TestMainWin::fileTypeHover_data()
{
    // Pointer positions relative to the box, in pixels (15 twips each); the box is 33 x 15.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("over");
    QTest::newRow("inside") << QPoint(5, 5) << true;
    QTest::newRow("below the box, y=16 (240 twips)") << QPoint(5, 16) << true;
    // The area that counts as over the box reaches a little past its 15 pixels of height: 255
    // twips are still inside, and the next pixel, 18 or 270 twips, is not. Across, the limit lies
    // between 495 and 510.
    QTest::newRow("y=17 (255 twips)") << QPoint(5, 17) << true;
    QTest::newRow("x=33 (495 twips)") << QPoint(33, 5) << true;
    QTest::newRow("y=18") << QPoint(5, 18) << false;
    QTest::newRow("x=34") << QPoint(34, 5) << false;
}

void TestMainWin::fileTypeHover()
{
    QFETCH(QPoint, point);
    QFETCH(bool, over);
    TestWindow *window = newWindow();
    QLineEdit *box = window->FileType();
    const QColor created = box->palette().color(QPalette::Base);
    QCOMPARE(created, QColor(0xC0, 0xC0, 0xFF));
    QWindow *handle = window->windowHandle();
    const QPoint origin = box->mapTo(window, QPoint(0, 0));
    // Enters the box first, so that an "Off" after the next move comes from leaving the box and is
    // not just the state it started in.
    QTest::mouseMove(handle, origin + QPoint(3, 3));
    QCOMPARE(window->FileType()->Tag(), QStringLiteral("On"));
    QTest::mouseMove(handle, origin + point);
    QCOMPARE(window->FileType()->Tag(), over ? QStringLiteral("On") : QStringLiteral("Off"));
    // A point far from the box, so that the rows that ended inside it leave it as well and the
    // final checks hold for all of them.
    QTest::mouseMove(handle, QPoint(window->width() - 5, window->height() / 2));
    QCOMPARE(window->FileType()->Tag(), QStringLiteral("Off"));
    // Leaving gives the box a grey of its own, not the colour it was created with.
    QCOMPARE(box->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

// The include after this brings in the moc output, which is needed here because the Q_OBJECT class
// is declared in this .cpp and not in a header.
QTEST_MAIN(TestMainWin)
#include "tst_mainwin.moc"
