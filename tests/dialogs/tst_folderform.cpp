#include "folderform.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

class TestFolderForm : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void opensAtTheNearestExistingFolder_data();
    void opensAtTheNearestExistingFolder();
    void closes_data();
    void closes();

private:
    // Beside the test, not in the shared temp folder: the tree lists every folder on the way,
    // and a busy one (other programs' files coming and going) holds the listing up for seconds.
    QTemporaryDir m_dir{QCoreApplication::applicationDirPath() + QStringLiteral("/folders-XXXXXX")};
};

void TestFolderForm::init()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("music/live"));
    QDir(m_dir.path()).mkpath(QStringLiteral(".hidden/inner"));
    QFile file(m_dir.filePath(QStringLiteral("music/song.mp3")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFolderForm::opensAtTheNearestExistingFolder_data()
{
    // "@" stands for the temp folder, "~" for the home folder.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("opened");
    QTest::newRow("existing") << QStringLiteral("@/music") << QStringLiteral("@/music");
    QTest::newRow("trailing separator") << QStringLiteral("@/music/") << QStringLiteral("@/music");
    QTest::newRow("missing, parent exists")
        << QStringLiteral("@/music/gone/deeper") << QStringLiteral("@/music");
    QTest::newRow("a file names no folder")
        << QStringLiteral("@/music/song.mp3") << QStringLiteral("@/music");
    QTest::newRow("hidden") << QStringLiteral("@/.hidden/inner")
                            << QStringLiteral("@/.hidden/inner");
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    QTest::newRow("empty") << QString() << QStringLiteral("~");
    QTest::newRow("relative") << QStringLiteral("nowhere/at/all") << QStringLiteral("~");
}

void TestFolderForm::opensAtTheNearestExistingFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, opened);
    const auto resolve = [this](QString path) {
        if (path == QStringLiteral("~"))
            return QDir::homePath();
        return path.replace(QStringLiteral("@"), m_dir.path());
    };
    FolderForm form(resolve(folder));
    QAbstractItemModelTester tester(form.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(form.windowTitle(), QStringLiteral("Choose new folder"));
    QCOMPARE(form.size(), QSize(224, 183));
    QCOMPARE(form.Path(), resolve(opened));
    // The tree opens down to it as the folders are listed: shown open, its subfolders below it.
    QTRY_COMPARE(form.Model()->filePath(form.FolderList()->currentIndex()), resolve(opened));
    QVERIFY(form.FolderList()->isExpanded(form.FolderList()->currentIndex()));
    QCOMPARE(form.Path(), resolve(opened));
}

void TestFolderForm::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("OK") << QStringLiteral("ok") << true;
    QTest::newRow("Enter") << QStringLiteral("enter") << true;
    QTest::newRow("Cancel") << QStringLiteral("cancel") << false;
    QTest::newRow("Esc") << QStringLiteral("esc") << false;
}

void TestFolderForm::closes()
{
    QFETCH(QString, how);
    QFETCH(bool, chosen);
    FolderForm form(m_dir.filePath(QStringLiteral("music")));
    QAbstractItemModelTester tester(form.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy chosenSpy(&form, &FolderForm::Chosen);
    QSignalSpy finished(&form, &QDialog::finished);
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The user moves to a subfolder before closing.
    const QString live = m_dir.filePath(QStringLiteral("music/live"));
    QTRY_VERIFY(form.Model()->index(live).isValid());
    form.FolderList()->setCurrentIndex(form.Model()->index(live));

    if (how == QStringLiteral("ok"))
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("OKButton")),
                          Qt::LeftButton);
    else if (how == QStringLiteral("cancel"))
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("CancelButton")),
                          Qt::LeftButton);
    else
        QTest::keyClick(form.FolderList(),
                        how == QStringLiteral("enter") ? Qt::Key_Return : Qt::Key_Escape);

    QCOMPARE(finished.size(), 1);
    QCOMPARE(form.result(), chosen ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QVERIFY(!form.isVisible());
    QCOMPARE(chosenSpy.size(), chosen ? 1 : 0);
    if (chosen)
        QCOMPARE(chosenSpy.at(0).at(0).toString(), live);
}

QTEST_MAIN(TestFolderForm)
#include "tst_folderform.moc"
