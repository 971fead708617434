#include "listpane.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

// The popup keys of the two lists: the Menu key and Shift+F10 ask for the popup at the current
// row, in every view mode.
class TestListPane : public QObject
{
    Q_OBJECT

private slots:
    void popupKeys_data();
    void popupKeys();
};

void TestListPane::popupKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("currentRow"); // -1: the list is empty
    QTest::addColumn<bool>("asked");
    const int none = int(Qt::NoModifier);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("Menu, list") << 2 << int(Qt::Key_Menu) << none << 30 << true;
    QTest::newRow("Menu, report") << 3 << int(Qt::Key_Menu) << none << 30 << true;
    QTest::newRow("Menu, large icons") << 0 << int(Qt::Key_Menu) << none << 3 << true;
    QTest::newRow("Shift+F10, small icons") << 1 << int(Qt::Key_F10) << shift << 5 << true;
    QTest::newRow("Shift+F10, report") << 3 << int(Qt::Key_F10) << shift << 0 << true;
    QTest::newRow("Menu, empty list") << 2 << int(Qt::Key_Menu) << none << -1 << true;
    QTest::newRow("F10 alone") << 2 << int(Qt::Key_F10) << none << 3 << false;
    QTest::newRow("Ctrl+F10") << 2 << int(Qt::Key_F10) << int(Qt::ControlModifier) << 3 << false;
}

void TestListPane::popupKeys()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, currentRow);
    QFETCH(bool, asked);
    QStringList names;
    for (int row = 0; currentRow >= 0 && row < 200; ++row)
        names.append(QStringLiteral("track %1.mp3").arg(row));
    QStringListModel model(names);
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    ListPane pane(&model);
    pane.resize(300, 200);
    pane.setViewMode(mode);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    if (currentRow >= 0)
        pane.setCurrentRow(currentRow);
    QSignalSpy popup(&pane, &ListPane::popupRequested);
    QAbstractItemView *view = pane.currentView();
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(popup.size(), asked ? 1 : 0);
    if (!asked)
        return;
    const QPoint at = view->viewport()->mapFromGlobal(popup.at(0).at(0).toPoint());
    QVERIFY(view->viewport()->rect().contains(at));
    if (currentRow < 0) {
        QCOMPARE(at, QPoint(0, 0));
        return;
    }
    // At the current row, which the view has brought into sight.
    const QRect row = view->visualRect(model.index(currentRow, 0));
    QVERIFY2(row.adjusted(0, 0, 0, 1).contains(at),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

QTEST_MAIN(TestListPane)
#include "tst_listpane.moc"
