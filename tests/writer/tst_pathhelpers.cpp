#include "pathhelpers.h"

#include <QTest>

class TestPathHelpers : public QObject
{
    Q_OBJECT

private slots:
    void extensionOfPath_data();
    void extensionOfPath();
    void folderAndFileNameOfPath_data();
    void folderAndFileNameOfPath();
};

void TestPathHelpers::extensionOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");

    QTest::newRow("plain") << QStringLiteral("/lists/party.m3u") << QStringLiteral(".m3u");
    QTest::newRow("last dot, case kept")
        << QStringLiteral("/lists/party.old.M3U") << QStringLiteral(".M3U");
    QTest::newRow("ends in a dot") << QStringLiteral("/lists/party.") << QStringLiteral(".");
    QTest::newRow("dot in the folder only")
        << QStringLiteral("/lists.new/party") << QStringLiteral(".new/party");
    QTest::newRow("no dot") << QStringLiteral("/lists/party") << QStringLiteral("./lists/party");
    QTest::newRow("empty") << QString() << QStringLiteral(".");
    QTest::newRow("hidden file") << QStringLiteral("/lists/.m3u") << QStringLiteral(".m3u");
}

void TestPathHelpers::extensionOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QCOMPARE(ExtensionOfPath(path), extension);
}

void TestPathHelpers::folderAndFileNameOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("file in a folder") << QStringLiteral("/lists/party.m3u")
                                      << QStringLiteral("/lists") << QStringLiteral("party.m3u");
    QTest::newRow("file in the root")
        << QStringLiteral("/party.m3u") << QString() << QStringLiteral("party.m3u");
    QTest::newRow("double separator at the start")
        << QStringLiteral("//a.mp3") << QStringLiteral("/") << QStringLiteral("a.mp3");
    QTest::newRow("ends in a separator")
        << QStringLiteral("/lists/") << QStringLiteral("/lists") << QString();
    QTest::newRow("no separator") << QStringLiteral("party.m3u") << QString()
                                  << QStringLiteral("party.m3u");
    QTest::newRow("relative") << QStringLiteral("music/rock/a.mp3") << QStringLiteral("music/rock")
                              << QStringLiteral("a.mp3");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestPathHelpers::folderAndFileNameOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QCOMPARE(FolderOfPath(path), folder);
    QCOMPARE(FileNameOfPath(path), fileName);
}

QTEST_GUILESS_MAIN(TestPathHelpers)
#include "tst_pathhelpers.moc"
