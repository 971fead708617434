/*
 * Checks that reading a play list block by block gives the file's bytes unchanged but for one
 * leading byte-order mark, and that a stop request ends the reading. The control is tied to the
 * input before the file is opened.
 */
#include "loadcontrol.h"
#include "playlistinput.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestPlayListInput : public QObject
{
    Q_OBJECT

private slots:
    void blocksGiveTheFileAsItIs_data();
    void blocksGiveTheFileAsItIs();
    void blocksStopWhenAsked();
};

void TestPlayListInput::blocksGiveTheFileAsItIs_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("line ends as they are")
        << QByteArray("a\r\nb\rc\n") << QByteArray("a\r\nb\rc\n");
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF<x/>") << QByteArray("<x/>");
    QTest::newRow("only the first byte-order mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFz") << QByteArray("\xEF\xBB\xBFz");
    QTest::newRow("not UTF-8, NUL bytes")
        << QByteArray("\xE9\x00\xFF", 3) << QByteArray("\xE9\x00\xFF", 3);
    QByteArray large;
    // Running numbers make the text differ from place to place, so a lost, repeated or swapped
    // block shows up in the comparison.
    for (int i = 0; large.size() < 3 * (1 << 20) + 17; ++i)
        large += QByteArray::number(i) + ' ';
    QTest::newRow("many blocks") << large << large;
}

void TestPlayListInput::blocksGiveTheFileAsItIs()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list"));
    writeAll(path, file);
    LoadControl control;
    PlayListInput input;
    input.setControl(&control);
    QVERIFY(input.open(path));
    QByteArray read;
    QByteArrayView block;
    while (input.readBlock(block)) {
        QVERIFY(!block.isEmpty());
        // The bytes are copied out here because the next readBlock sets the view anew.
        read.append(block.data(), block.size());
        QCOMPARE(control.bytesRead.load(), input.consumed());
    }
    QVERIFY(!input.failed());
    QCOMPARE(read, bytes);
    // The skipped mark counts as consumed: the file "\xEF\xBB\xBF<x/>" gives 4 bytes but consumes
    // 7.
    QCOMPARE(input.consumed(), qint64(file.size()));
    QVERIFY(!input.readBlock(block));
}

void TestPlayListInput::blocksStopWhenAsked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list"));
    writeAll(path, QByteArray(3 * (1 << 20), 'x'));
    LoadControl control;
    PlayListInput input;
    input.setControl(&control);
    QVERIFY(input.open(path));
    QByteArrayView block;
    QVERIFY(input.readBlock(block));
    control.stop = true;
    // A stop looks like the end of the file in this return value; failed() tells the two apart.
    QVERIFY(!input.readBlock(block));
    QVERIFY(input.failed());
    QVERIFY(input.consumed() < 3 * (1 << 20));
}

QTEST_GUILESS_MAIN(TestPlayListInput)
#include "tst_playlistinput.moc"
