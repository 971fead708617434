/*
 * Tests the folder tree model without a view, over one small tree that is built once and only read
 * afterwards. One test looks rows up by path and goes back from row to path; another lists the
 * rows of a folder; the last two cover a folder that cannot be read and the header.
 * QAbstractItemModelTester is attached to each model, so breaches of Qt's model rules fail the
 * test as well. Paths are written with a mark that resolve() turns into the temp folder.
 */
#include "foldertreemodel.h"
#include "testfiles.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The folder tree over a small real tree in a temp folder:
//   b/c/d, .h/, f.txt, pipe (a named pipe), link -> b, dangling -> missing, filelink -> f.txt
class TestFolderTreeModel : public QObject
{
    Q_OBJECT

private slots:
    // Builds the tree once for all tests; made again, the pipe and the links would fail on names
    // that exist.
    void initTestCase();

    void findsFoldersByPath_data();
    void findsFoldersByPath();
    void listsFoldersOnly_data();
    void listsFoldersOnly();
    void unreadableFolderHasNoChildren();
    void columnHasAHeaderText();

private:
    // An empty path stays empty, which is what the lookups without a row are compared with.
    QString resolve(QString path) const { return path.replace(QStringLiteral("@"), m_dir.path()); }

    QTemporaryDir m_dir;
};

void TestFolderTreeModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("b/c/d")));
    QVERIFY(dir.mkpath(QStringLiteral(".h")));
    writeAll(dir.filePath(QStringLiteral("f.txt")));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    // Link targets are relative and so resolved from the link's own folder: "b" is the folder
    // beside the link, while "missing" does not exist.
    QVERIFY(QFile::link(QStringLiteral("b"), dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(QStringLiteral("missing"), dir.filePath(QStringLiteral("dangling"))));
    QVERIFY(QFile::link(QStringLiteral("f.txt"), dir.filePath(QStringLiteral("filelink"))));
}

void TestFolderTreeModel::findsFoldersByPath_data()
{
    // "@" stands for the temp folder, the tree's root; an empty result for no row.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found");
    QTest::newRow("root") << QStringLiteral("@") << QStringLiteral("@");
    QTest::newRow("child") << QStringLiteral("@/b") << QStringLiteral("@/b");
    QTest::newRow("deep") << QStringLiteral("@/b/c/d") << QStringLiteral("@/b/c/d");
    // The doubled and the closing slash go, "." goes and "c/.." cancels out, which leaves "@/b/c".
    QTest::newRow("untidy") << QStringLiteral("@//b/./c/../c/") << QStringLiteral("@/b/c");
    // The path keeps the link's name and is not turned into "@/b/c", so the same folder can have
    // two rows.
    QTest::newRow("through a link") << QStringLiteral("@/link/c") << QStringLiteral("@/link/c");
    QTest::newRow("a file") << QStringLiteral("@/f.txt") << QString();
    QTest::newRow("missing") << QStringLiteral("@/b/gone") << QString();
    // The mark is replaced with no slash behind it, so this is the temp folder's path plus "b": a
    // neighbour that begins with the same text. Comparing only the start of the paths would take
    // it for a child.
    QTest::newRow("beside the root, same start") << QStringLiteral("@b") << QString();
    QTest::newRow("above the root") << QStringLiteral("/") << QString();
    QTest::newRow("relative") << QStringLiteral("b") << QString();
}

void TestFolderTreeModel::findsFoldersByPath()
{
    QFETCH(QString, path);
    QFETCH(QString, found);
    FolderTreeModel model(m_dir.path());
    // Looked up before anything else has listed the tree.
    const QModelIndex index = model.indexOfPath(resolve(path));
    // Attached after the lookup, because the tester walks the model as soon as it is created and
    // would list the folders first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.path(index), resolve(found));
    if (found.isEmpty())
        return;
    // Row and parent must lead back to an equal index, or a view would take the two for different
    // items.
    QCOMPARE(model.index(index.row(), 0, index.parent()), index);
    // The root shows its full path, as no row above it tells where it lies; the other rows show
    // just their names.
    if (found == QStringLiteral("@")) {
        QVERIFY(!index.parent().isValid());
        QCOMPARE(index.data().toString(), m_dir.path());
    } else {
        QCOMPARE(model.path(index.parent()), QFileInfo(resolve(found)).path());
        QCOMPARE(index.data().toString(), QFileInfo(resolve(found)).fileName());
    }
}

void TestFolderTreeModel::listsFoldersOnly_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("rows");
    // No file, pipe, dangling link or link to a file; a link to a folder is a folder.
    QTest::newRow("root") << false << QStringLiteral("@")
                          << QStringList{QStringLiteral("b"), QStringLiteral("link")};
    QTest::newRow("root, hidden listed")
        << true << QStringLiteral("@")
        << QStringList{QStringLiteral(".h"), QStringLiteral("b"), QStringLiteral("link")};
    QTest::newRow("below a link") << false << QStringLiteral("@/link")
                                  << QStringList{QStringLiteral("c")};
    QTest::newRow("empty") << false << QStringLiteral("@/b/c/d") << QStringList{};
}

void TestFolderTreeModel::listsFoldersOnly()
{
    QFETCH(bool, hidden);
    QFETCH(QString, folder);
    QFETCH(QStringList, rows);
    FolderTreeModel model(m_dir.path(), hidden ? QDir::Hidden : QDir::Filters());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The root folder is itself the only top row, and its subfolders are rows below it.
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex parent = model.indexOfPath(resolve(folder));
    QVERIFY(parent.isValid());
    QStringList shown;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        shown << child.data().toString();
        // A child's path is its parent's path plus its own name, so the row below the link reads
        // "@/link/c".
        QCOMPARE(model.path(child), resolve(folder) + QLatin1Char('/') + shown.last());
    }
    QCOMPARE(shown, rows);
    QCOMPARE(model.hasChildren(parent), !rows.isEmpty());
}

// The locked folder still has its row, since its parent can be read. It has to look empty, and a
// path into it must find no row, although "inside" exists on disk.
void TestFolderTreeModel::unreadableFolderHasNoChildren()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked + QStringLiteral("/inside")));
    QVERIFY(QFile::setPermissions(locked, {}));
    // Restores the permissions however the test ends. Created after the temp folder, it runs
    // before that folder's destructor, which could not remove the contents otherwise.
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (!QDir(locked).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        QSKIP("This user reads folders whatever their permissions");

    FolderTreeModel model(dir.path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex index = model.indexOfPath(locked);
    QVERIFY(index.isValid());
    QCOMPARE(model.rowCount(index), 0);
    QVERIFY(!model.hasChildren(index));
    QVERIFY(!model.indexOfPath(locked + QStringLiteral("/inside")).isValid());
}

void TestFolderTreeModel::columnHasAHeaderText()
{
    // A hidden header is still read out: not as the default section number.
    FolderTreeModel model(m_dir.path());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // QAbstractItemModel's own header text for column 0 would be the section number, "1".
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Folder"));
}

QTEST_MAIN(TestFolderTreeModel)
#include "tst_foldertreemodel.moc"
