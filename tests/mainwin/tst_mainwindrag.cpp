#include "filelistmodel.h"
#include "imagebutton.h"
#include "listpane.h"
#include "playlistmodel.h"
#include "tempconfig.h"
#include "testwindow.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A real drag: QDrag::exec runs its own loop on the minimal platform, which takes the pointer
// events that follow the press and drops onto the window under the pointer.
class TestMainWinDrag : public QObject
{
    Q_OBJECT

private slots:
    void dragFromFileViewToPlayList();
};

void TestMainWinDrag::dragFromFileViewToPlayList()
{
    TempConfig config;
    QTemporaryDir folder;
    for (const char *name : {"a.mp3", "b.mp3", "c.mp3"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path());

    TestWindow window;
    QAbstractItemModelTester playListTester(window.PlayListEntries(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester fileTester(window.FileNames(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(window.Start(QString()));
    window.resize(700, 500); // the minimal platform's screen is tiny
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDir::setCurrent(saved);

    FileListModel *files = window.FileNames();
    QCOMPARE(files->rowCount(), 3);
    const QStringList names = files->Names();
    QItemSelectionModel *selection = window.FileView()->SelectionModel();
    selection->select(files->index(2), QItemSelectionModel::Select);
    selection->select(files->index(0), QItemSelectionModel::Select);

    QListView *source = window.FileView()->ListView();
    QWindow *handle = window.windowHandle();
    const QPoint from = source->viewport()->mapTo(
        &window, source->visualRect(files->index(0)).topLeft() + QPoint(12, 6));
    QWidget *target = window.PlayListView()->Viewport();
    const QPoint to = target->mapTo(&window, target->rect().center());

    bool dropSent = false;
    QTimer::singleShot(100, &window, [&] {
        QTest::mouseMove(handle, to - QPoint(5, 0));
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        dropSent = true;
    });
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, from + QPoint(8, 0));
    QTest::mouseMove(handle, from + QPoint(30, 0)); // beyond the drag distance: the drag runs
    QTRY_VERIFY(dropSent);

    const QString displayed = window.Folder;
    QTRY_COMPARE(window.PlayListEntries()->rowCount(), 2);
    QCOMPARE(window.PlayListEntries()->Entries(),
             (PlayList{{names.at(0), displayed}, {names.at(2), displayed}}));
    for (int k = MainWin::SaveButton; k <= MainWin::DownButton; ++k)
        QVERIFY(window.TButton(k)->isEnabled());
    // The file view itself never changes because of a drag.
    QCOMPARE(files->Names(), names);
}

QTEST_MAIN(TestMainWinDrag)
#include "tst_mainwindrag.moc"
