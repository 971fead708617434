/*
 * Puts a ListPane over a string list model on screen and checks the popup keys, rows reached
 * before the report has counted them, and the first batch of a list layout. Each test slot takes
 * its cases from the _data slot of the same name. The two batch tests show the pane while the
 * model is empty and only then set the rows, so that the rows arrive as a reset of a view already
 * in use. What must hold at once is checked with the plain macros, and what the event loop brings
 * later with the QTRY ones.
 */
#include "listpane.h"
#include "rowheader.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QListView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTableView>
#include <QTest>

// The popup keys of the two lists: the Menu key and Shift+F10 ask for the popup at the current
// row, in every view mode.
class TestListPane : public QObject
{
    Q_OBJECT

private slots:
    void popupKeys_data();
    void popupKeys();
    void reportRowsAskedBeforeTheirBatch_data();
    void reportRowsAskedBeforeTheirBatch();
    void rowsInSightShowAtOnce_data();
    void rowsInSightShowAtOnce();
};

void TestListPane::popupKeys_data()
{
    // QTest checks the type of a streamed value against its column, so the key and the modifiers
    // go in as int and popupKeys() turns them back into Qt's types.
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
    // Without a row to point at, the key still asks for the popup, and popupKeys() then expects
    // the viewport's origin.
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
    // A currentRow of -1 fails the condition on the first pass, which leaves the model empty.
    for (int row = 0; currentRow >= 0 && row < 200; ++row)
        names.append(QStringLiteral("track %1.mp3").arg(row));
    QStringListModel model(names);
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    ListPane pane(&model);
    pane.resize(300, 200);
    pane.setViewMode(ViewMode(mode));
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    if (currentRow >= 0)
        pane.setCurrentRow(currentRow);
    // The spy starts after the current row is set, so it counts only what the key brings.
    QSignalSpy popup(&pane, &ListPane::popupRequested);
    QAbstractItemView *view = pane.currentView();
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(popup.size(), asked ? 1 : 0);
    // Nothing was recorded in this case, so popup.at(0) below would be out of range.
    if (!asked)
        return;
    // The signal carries a global position, while the rectangles below are in viewport
    // coordinates.
    const QPoint at = view->viewport()->mapFromGlobal(popup.at(0).at(0).toPoint());
    QVERIFY(view->viewport()->rect().contains(at));
    if (currentRow < 0) {
        QCOMPARE(at, QPoint(0, 0));
        return;
    }
    // At the current row, which the view has brought into sight.
    const QRect row = view->visualRect(model.index(currentRow, 0));
    // One pixel is added at the bottom, so a point just under the row passes too: a row at y 40
    // that is 20 high covers 40 to 59, and 60 is still accepted.
    QVERIFY2(row.adjusted(0, 0, 0, 1).contains(at),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

void TestListPane::reportRowsAskedBeforeTheirBatch_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("currentRow"); // -1: none asked for
    QTest::addColumn<int>("selected");
    QTest::newRow("End") << "End" << 299 << 1;
    QTest::newRow("Ctrl+End") << "Ctrl+End" << 299 << 1;
    // Row 0 is made current before the key, so the selection runs from 0 to 299, which is 300
    // rows.
    QTest::newRow("Shift+End from the top") << "Shift+End" << 299 << 300;
    // Selecting all names no current row, so -1 skips the checks of place and only the number
    // selected counts.
    QTest::newRow("Ctrl+A") << "Ctrl+A" << -1 << 300;
    QTest::newRow("a far row made current") << "row 250" << 250 << 1;
}

// The report's row header takes a reset's rows in batches: a row past those counted, reached by
// key or asked for, is in view and selected at once, as in a report that has counted them all.
void TestListPane::reportRowsAskedBeforeTheirBatch()
{
    QFETCH(QString, action);
    QFETCH(int, currentRow);
    QFETCH(int, selected);
    QStringListModel model;
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    ListPane pane(&model);
    // The cast is unchecked: it relies on the pane giving its report a RowHeader.
    auto *header = static_cast<RowHeader *>(pane.reportView()->verticalHeader());
    // Set before the rows arrive, so that their reset is already split into batches of 20.
    header->setBatchSize(20);
    pane.resize(300, 200);
    pane.setViewMode(ViewMode::Details);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QStringList names;
    for (int row = 0; row < 300; ++row)
        names.append(QStringLiteral("track %1.mp3").arg(row));
    model.setStringList(names);
    // A reset of only a few batches is counted whole. Were that so here, the checks below would
    // pass without touching an uncounted row.
    QVERIFY(header->isPlacing());
    QTableView *view = pane.reportView();
    view->setFocus();
    // Cutting four characters from "row 250" leaves "250". Ctrl+A needs its own branch before the
    // last one, which would take its Ctrl prefix for Ctrl+End.
    if (action.startsWith(QLatin1String("row ")))
        pane.setCurrentRow(action.mid(4).toInt());
    else if (action == QLatin1String("Ctrl+A"))
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    else {
        pane.setCurrentRow(0);
        const Qt::KeyboardModifiers modifiers =
            action.startsWith(QLatin1String("Ctrl"))    ? Qt::ControlModifier
            : action.startsWith(QLatin1String("Shift")) ? Qt::ShiftModifier
                                                        : Qt::NoModifier;
        QTest::keyClick(view, Qt::Key_End, modifiers);
    }
    // Plain macros follow up to the last line: the selection and the place must be right now, not
    // after the remaining batches.
    QCOMPARE(pane.selectionModel()->selectedRows().size(), selected);
    if (currentRow >= 0) {
        QCOMPARE(pane.currentRow(), currentRow);
        const QRect place = view->visualRect(model.index(currentRow, 0));
        QVERIFY(place.isValid());
        // Overlap is enough, as the row may be cut off by the viewport's edge.
        QVERIFY(view->viewport()->rect().intersects(place));
        // The way back from a point to a row must agree with the way from the row to its
        // rectangle.
        QCOMPARE(view->indexAt(place.center()).row(), currentRow);
    }
    // The jump must not stop the batches: the event loop still has to bring the count to 300.
    QTRY_COMPARE(header->count(), 300);
}

void TestListPane::rowsInSightShowAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    QTest::newRow("large icons") << 0 << QSize(400, 300);
    QTest::newRow("small icons, a large window") << 1 << QSize(1900, 1000);
    QTest::newRow("list") << 2 << QSize(400, 300);
    QTest::newRow("list, a large window") << 2 << QSize(1900, 1000);
}

// The list modes lay a reset's rows out in batches: the first holds every row in sight, however
// large the view, and the others follow.
void TestListPane::rowsInSightShowAtOnce()
{
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QStringListModel model;
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    ListPane pane(&model);
    pane.setViewMode(ViewMode(mode));
    pane.resize(size);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QStringList names;
    constexpr int Rows = 60000;
    for (int row = 0; row < Rows; ++row)
        names.append(QStringLiteral("t%1.mp3").arg(row));
    model.setStringList(names);
    QListView *view = pane.listView();
    // Rows are placed in order: those with a place after the first batch.
    int placed = 0;
    // An invalid rectangle marks a row that has no place yet, so the loop ends with the number of
    // rows laid out: with places for rows 0 to 999, placed is 1000.
    while (placed < Rows && view->visualRect(model.index(placed, 0)).isValid())
        ++placed;
    QVERIFY(placed > 0);
    // If all rows had a place already, the comparison at the end could not fail.
    QVERIFY(placed < Rows);
    QTRY_VERIFY(view->visualRect(model.index(Rows - 1, 0)).isValid());
    // Every row in sight, now that all are placed, was among them.
    const QRect area = view->viewport()->rect();
    int lastInSight = -1;
    // The loop runs over all rows and keeps the last one that overlaps the viewport, without
    // relying on where the rows in sight end.
    for (int row = 0; row < Rows; ++row)
        if (view->visualRect(model.index(row, 0)).intersects(area))
            lastInSight = row;
    QVERIFY(lastInSight >= 0);
    // Rows count from 0, so with 1000 placed at once row 999 may be the last in sight, and row
    // 1000 would have appeared late.
    QVERIFY2(
        lastInSight < placed,
        qPrintable(
            QStringLiteral("row %1 in sight, %2 placed at once").arg(lastInSight).arg(placed)));
}

QTEST_MAIN(TestListPane)
#include "tst_listpane.moc"
