/*
 * Checks how many rows a RowHeader has counted at each point after its table's model is reset,
 * changed or replaced. The shared Table fixture puts a table with such a header on screen, with
 * batches of ten rows. The tests reset its model through setStringList() and compare the count at
 * once, before the event loop can bring further batches. QTRY_COMPARE then lets the loop run where
 * the rest is awaited.
 */
#include "rowheader.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <QTableView>
#include <QTest>

// The row header takes the rows of a reset in batches: the first at once, the others as the
// event loop turns, and all of them before a change of the rows or a row asked for.
class TestRowHeader : public QObject
{
    Q_OBJECT

private slots:
    void batchesReachTheLastRow_data();
    void batchesReachTheLastRow();
    void changesWhilePlacing_data();
    void changesWhilePlacing();
    void rowAskedForIsPlaced();
};

namespace {

constexpr int Batch = 10;

// The numbers are padded to four digits, as in "track 0007", so that sorting by text gives the
// order of the numbers. Another prefix gives a reset new texts.
QStringList names(int count, const QString &prefix = QStringLiteral("track"))
{
    QStringList names;
    for (int row = 0; row < count; ++row)
        names.append(QStringLiteral("%1 %2").arg(prefix).arg(row, 4, 10, QLatin1Char('0')));
    return names;
}

// The members are destroyed in reverse order, so the view goes before the model it shows. The
// tester takes the model's address and must therefore be declared after it.
struct Table
{
    explicit Table(int rows) : model(names(rows))
    {
        header = new RowHeader(&view);
        // The batch size is set before the view gets its model, so that it holds for each reset
        // that follows.
        header->setBatchSize(Batch);
        view.setVerticalHeader(header);
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
    }

    QStringListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QTableView view;
    // Made as a child of the view, which deletes it.
    RowHeader *header = nullptr;
};

} // namespace

void TestRowHeader::batchesReachTheLastRow_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("countedAtOnce");
    QTest::newRow("empty to many") << 0 << 95 << Batch;
    // The 4 rows counted before the reset are kept and one batch of 10 is added, which makes 14.
    QTest::newRow("few to many: the rows counted stay") << 4 << 95 << 4 + Batch;
    QTest::newRow("within a batch") << 0 << Batch << Batch;
    QTest::newRow("a few batches: counted whole")
        << 0 << RowHeader::WholeBatches * Batch << RowHeader::WholeBatches * Batch;
    // One row more than is counted whole, and the count at once falls back to a single batch.
    QTest::newRow("just past a few batches") << 0 << RowHeader::WholeBatches * Batch + 1 << Batch;
    QTest::newRow("many to few") << 95 << 3 << 3;
    QTest::newRow("many to none") << 95 << 0 << 0;
}

void TestRowHeader::batchesReachTheLastRow()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, countedAtOnce);
    Table table(before);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    // The old rows must be counted in full first, as the number kept over the reset depends on
    // them.
    QTRY_COMPARE(table.header->count(), before);
    table.model.setStringList(names(after, QStringLiteral("other")));
    // The getters of the header and the table run its pending layout: it counts no more.
    QCOMPARE(table.header->count(), countedAtOnce);
    // Asks for the position of row 0 and then for the row at that position; in an empty table
    // there is none, and rowAt() gives -1.
    QCOMPARE(table.view.rowAt(table.view.rowViewportPosition(0)), after > 0 ? 0 : -1);
    QCOMPARE(table.header->isPlacing(), countedAtOnce < after);
    QTRY_COMPARE(table.header->count(), after);
    QVERIFY(!table.header->isPlacing());
    if (after > 0) {
        // A row from the last batch must be as high as one from the first.
        QCOMPARE(table.header->sectionSize(after - 1), table.header->sectionSize(0));
        table.view.scrollToBottom();
        QVERIFY(table.view.visualRect(table.model.index(after - 1, 0)).isValid());
    }
}

void TestRowHeader::changesWhilePlacing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("rows");
    QTest::newRow("insert at the top") << "insert 0" << 98;
    QTest::newRow("insert past the rows counted") << "insert 60" << 98;
    // With rows 0 to 9 counted, removing 20 rows from row 5 takes 5 to 24, some of them counted
    // and some not. Removing from row 50 touches uncounted rows only.
    QTest::newRow("remove across the rows counted") << "remove 5" << 75;
    QTest::newRow("remove past the rows counted") << "remove 50" << 75;
    QTest::newRow("move from the end to the top") << "move" << 95;
    QTest::newRow("sort") << "sort" << 95;
}

void TestRowHeader::changesWhilePlacing()
{
    QFETCH(QString, change);
    QFETCH(int, rows);
    Table table(0);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.model.setStringList(names(95));
    // Makes sure that the change below meets a header that is still counting.
    QVERIFY(table.header->isPlacing());
    const QStringList words = change.split(QLatin1Char(' '));
    if (words[0] == QLatin1String("insert"))
        QVERIFY(table.model.insertRows(words[1].toInt(), 3));
    else if (words[0] == QLatin1String("remove"))
        QVERIFY(table.model.removeRows(words[1].toInt(), 20));
    else if (words[0] == QLatin1String("move"))
        QVERIFY(table.model.moveRows(QModelIndex(), 90, 5, QModelIndex(), 0));
    else
        table.model.sort(0, Qt::DescendingOrder);
    QCOMPARE(table.model.rowCount(), rows);
    // A plain comparison, since the change itself must have brought in all rows: 95 + 3 = 98 after
    // an insert, 95 - 20 = 75 after a removal.
    QCOMPARE(table.header->count(), rows);
    QVERIFY(!table.header->isPlacing());
    // The count alone could be right with wrong positions, so the last row is looked up by its
    // place as well.
    QCOMPARE(table.view.rowAt(table.view.rowViewportPosition(rows - 1)), rows - 1);
}

void TestRowHeader::rowAskedForIsPlaced()
{
    Table table(0);
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.model.setStringList(names(95));
    table.header->placeUpTo(42);
    // Rows 0 to 42 make 43: the count goes just as far as the row asked for and is not rounded up
    // to a full batch.
    QCOMPARE(table.header->count(), 43);
    QVERIFY(table.header->isPlacing());
    // A row past the end is no error: the header stops at the model's 95 rows.
    table.header->placeUpTo(500);
    QCOMPARE(table.header->count(), 95);
    QVERIFY(!table.header->isPlacing());
    // A model set afresh is counted whole.
    QStringListModel other(names(70));
    table.view.setModel(&other);
    QCOMPARE(table.header->count(), 70);
    QVERIFY(!table.header->isPlacing());
}

QTEST_MAIN(TestRowHeader)
#include "tst_rowheader.moc"
