#include "filelistmodel.h"
#include "imagebutton.h"
#include "listpane.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testwindow.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Presses at from and moves beyond the drag distance, so that the drag runs; once the drag's
// loop runs, the pointer comes to to by way of approach and is released there.
void dragWithMouse(QWindow *handle, const QPoint &from, const QPoint &to, const QPoint &approach)
{
    bool dropSent = false;
    QTimer::singleShot(100, handle, [&] {
        QTest::mouseMove(handle, approach);
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        dropSent = true;
    });
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, from + QPoint(8, 0));
    QTest::mouseMove(handle, from + QPoint(30, 0));
    QTRY_VERIFY(dropSent);
}

} // namespace

// A real drag: QDrag::exec runs its own loop on the minimal platform, which takes the pointer
// events that follow the press and drops onto the window under the pointer.
class TestMainWinDrag : public QObject
{
    Q_OBJECT

private slots:
    void dragFromFileViewToPlayList();
    void reorderByDragging_data();
    void reorderByDragging();
};

void TestMainWinDrag::dragFromFileViewToPlayList()
{
    TempConfig config;
    QTemporaryDir folder;
    for (const char *name : {"a.mp3", "b.mp3", "c.mp3"})
        writeAll(folder.filePath(QString::fromLatin1(name)));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path());

    TestWindow window;
    QAbstractItemModelTester playListTester(window.playListEntries(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester fileTester(window.fileNames(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.start(QString());
    window.resize(700, 500); // the minimal platform's screen is tiny
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDir::setCurrent(saved);

    FileListModel *files = window.fileNames();
    QCOMPARE(files->rowCount(), 3);
    const QStringList names = files->names();
    QItemSelectionModel *selection = window.FileView()->selectionModel();
    selection->select(files->index(2), QItemSelectionModel::Select);
    selection->select(files->index(0), QItemSelectionModel::Select);

    QListView *source = window.FileView()->listView();
    QWindow *handle = window.windowHandle();
    const QPoint from = source->viewport()->mapTo(
        &window, source->visualRect(files->index(0)).topLeft() + QPoint(12, 6));
    QWidget *target = window.PlayListView()->viewport();
    const QPoint to = target->mapTo(&window, target->rect().center());

    dragWithMouse(handle, from, to, to - QPoint(5, 0));

    const QString displayed = window.Folder();
    QTRY_COMPARE(window.playListEntries()->rowCount(), 2);
    QCOMPARE(window.playListEntries()->entries(),
             (PlayList{{names.at(0), displayed}, {names.at(2), displayed}}));
    for (int k = MainWin::SaveButton; k <= MainWin::DownButton; ++k)
        QVERIFY(window.TButton(k)->isEnabled());
    // The file view itself never changes because of a drag.
    QCOMPARE(files->names(), names);
}

void TestMainWinDrag::reorderByDragging_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("list") << 2;
    QTest::newRow("report") << 3;
    QTest::newRow("large icons") << 0;
    QTest::newRow("small icons") << 1;
}

// Rows a and c dragged onto the top edge of b (in the icon modes onto b): they go before it, in
// their order. (Near the top: in large icons the narrow list shows three rows.)
void TestMainWinDrag::reorderByDragging()
{
    QFETCH(int, mode);
    TempConfig config;
    TestWindow window;
    QAbstractItemModelTester tester(window.playListEntries(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.start(QString());
    window.resize(700, 500);
    window.PlayListView()->setViewMode(ViewMode(mode));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlayListModel *model = window.playListEntries();
    PlayList entries;
    for (const char *name : {"a", "b", "c", "d", "e"})
        entries.append({QString::fromLatin1(name), QStringLiteral("/m")});
    window.editor()->add(entries, QString());
    // The icons are laid out at the next turn of the event loop.
    QTest::qWait(50);
    ListPane *pane = window.PlayListView();
    QAbstractItemView *view = pane->currentView();
    for (int row : {0, 2})
        pane->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);

    QWindow *handle = window.windowHandle();
    const QPoint from =
        view->viewport()->mapTo(&window, view->visualRect(model->index(2, 0)).center());
    const QPoint to = view->viewport()->mapTo(
        &window, view->visualRect(model->index(1, 0)).topLeft() + QPoint(4, 1));
    dragWithMouse(handle, from, to, to - QPoint(0, 3));
    QStringList names;
    for (const PlayListEntry &entry : model->entries())
        names.append(entry.fileName);
    QCOMPARE(names, (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b"),
                                 QStringLiteral("d"), QStringLiteral("e")}));
    QCOMPARE(pane->selectionModel()->selectedRows().size(), 2);
    QVERIFY(pane->selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(pane->selectionModel()->isRowSelected(1, QModelIndex()));
}

QTEST_MAIN(TestMainWinDrag)
#include "tst_mainwindrag.moc"
