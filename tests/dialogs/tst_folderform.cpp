/*
 * Tests the folder chooser as a dialog: where its tree opens, which rows it lists, whether the
 * open folder can be seen, and what each way of closing it reports. The tests work on real folders
 * in a temp folder that init() fills. Most of them read the tree through the form's model and list
 * without showing the form; those on scrolling, closing and window state show it and wait until it
 * is exposed. Paths in the data tables are written with short marks that resolve() expands.
 */
#include "folderform.h"
#include "foldertreemodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

// The chooser's tree starts at "/", far too big for QAbstractItemModelTester's walk of every
// row; tst_foldertreemodel puts the tester on the same model over a small tree.

class TestFolderForm : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void opensAtTheNearestExistingFolder_data();
    void opensAtTheNearestExistingFolder();
    void listsFoldersOnly_data();
    void listsFoldersOnly();
    void openFolderIsInView_data();
    void openFolderIsInView();
    void closes_data();
    void closes();
    void staysNormal_data();
    void staysNormal();

private:
    QString resolve(QString path) const;

    // One folder for the whole run, shared by all tests, so what a test adds to it would show up
    // in the rows another one expects.
    QTemporaryDir m_dir;
};

// Runs before every data row on the same folder, so each step has to work when its result is
// already there: mkpath() accepts existing folders and opening the file for writing just empties
// it.
void TestFolderForm::init()
{
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    // The names under "music" mix upper and lower case to show the sort order, and the two hidden
    // folders serve the rows that open inside a hidden folder.
    for (const char *folder :
         {"music/live", "music/Best of", "music/Zed", "music/.cache/inner", ".hidden/inner"})
        QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
    QFile file(m_dir.filePath(QStringLiteral("music/song.mp3")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Anything that opened the pipe to learn its kind would wait for a writer for ever.
    const QString pipe = m_dir.filePath(QStringLiteral("music/pipe"));
    // mkfifo() fails on a name that exists, so the pipe is made only the first time.
    if (!QFileInfo::exists(pipe))
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
}

// "@" stands for the temp folder, "~" for the home folder.
QString TestFolderForm::resolve(QString path) const
{
    // The home mark counts only as the whole path, while the temp folder's mark is replaced
    // wherever it stands. The path comes in by value, so the caller's string keeps its marks.
    if (path == QStringLiteral("~"))
        return QDir::homePath();
    return path.replace(QStringLiteral("@"), m_dir.path());
}

void TestFolderForm::opensAtTheNearestExistingFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("opened");
    QTest::newRow("existing") << QStringLiteral("@/music") << QStringLiteral("@/music");
    QTest::newRow("trailing separator") << QStringLiteral("@/music/") << QStringLiteral("@/music");
    // Two levels are missing: neither "deeper" nor "gone" exists, and "music" is the first folder
    // on the way up that does.
    QTest::newRow("missing, parent exists")
        << QStringLiteral("@/music/gone/deeper") << QStringLiteral("@/music");
    // A list's %D read with a trailing blank names no folder.
    QTest::newRow("a trailing blank")
        << QStringLiteral("@/music/live ") << QStringLiteral("@/music");
    QTest::newRow("a file names no folder")
        << QStringLiteral("@/music/song.mp3") << QStringLiteral("@/music");
    QTest::newRow("hidden") << QStringLiteral("@/.hidden/inner")
                            << QStringLiteral("@/.hidden/inner");
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    // An empty or a relative path gives no place in the tree to start from, so the home folder is
    // expected.
    QTest::newRow("empty") << QString() << QStringLiteral("~");
    QTest::newRow("relative") << QStringLiteral("nowhere/at/all") << QStringLiteral("~");
}

void TestFolderForm::opensAtTheNearestExistingFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, opened);
    FolderForm form(resolve(folder));
    QCOMPARE(form.windowTitle(), QStringLiteral("Choose new folder"));
    QCOMPARE(form.size(), QSize(224, 183));
    QCOMPARE(form.path(), resolve(opened));
    // At once, with no waiting: shown open with its subfolders below it, as is every folder above.
    const QModelIndex current = form.FolderList()->currentIndex();
    QCOMPARE(form.model()->path(current), resolve(opened));
    // Climbs from the open folder to the top row, whose parent is invalid and ends the loop. One
    // collapsed folder on the way would hide the open one.
    for (QModelIndex up = current; up.isValid(); up = up.parent())
        QVERIFY2(form.FolderList()->isExpanded(up), qPrintable(form.model()->path(up)));
    QCOMPARE(form.model()->path(form.model()->index(0, 0)), QStringLiteral("/"));
}

// The first column is where the chooser opens, the second the folder whose rows are read. They
// differ in most rows, as the place of opening decides what the rest of the tree lists.
void TestFolderForm::listsFoldersOnly_data()
{
    QTest::addColumn<QString>("openedAt");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("rows");
    // No files, no pipe; letter case does not decide the order.
    QTest::newRow("open folder") << QStringLiteral("@/music") << QStringLiteral("@/music")
                                 << QStringList{QStringLiteral("Best of"), QStringLiteral("live"),
                                                QStringLiteral("Zed")};
    QTest::newRow("folder above") << QStringLiteral("@/music") << QStringLiteral("@")
                                  << QStringList{QStringLiteral("music")};
    QTest::newRow("empty folder") << QStringLiteral("@/music") << QStringLiteral("@/music/live")
                                  << QStringList{};
    // Opened inside a hidden folder, the tree lists hidden folders, files still not.
    QTest::newRow("inside a hidden folder")
        << QStringLiteral("@/.hidden/inner") << QStringLiteral("@")
        << QStringList{QStringLiteral(".hidden"), QStringLiteral("music")};
    // Hidden folders are listed all over the tree, not just on the way to the open one: ".cache"
    // turns up below "music", which is not hidden itself.
    QTest::newRow("inside a hidden folder, elsewhere")
        << QStringLiteral("@/.hidden/inner") << QStringLiteral("@/music")
        << QStringList{QStringLiteral(".cache"), QStringLiteral("Best of"), QStringLiteral("live"),
                       QStringLiteral("Zed")};
}

void TestFolderForm::listsFoldersOnly()
{
    QFETCH(QString, openedAt);
    QFETCH(QString, folder);
    QFETCH(QStringList, rows);
    FolderForm form(resolve(openedAt));
    const FolderTreeModel *model = form.model();
    // Looks the folder up by path, so it need not be the open one or lie above it.
    const QModelIndex parent = model->indexOfPath(resolve(folder));
    QVERIFY(parent.isValid());
    QStringList shown;
    for (int row = 0; row < model->rowCount(parent); ++row)
        shown << model->index(row, 0, parent).data().toString();
    QCOMPARE(shown, rows);
    // The tree view draws its expand mark from hasChildren(), so this has to agree with the rows:
    // "music/live" has none and must not offer to expand.
    QCOMPARE(model->hasChildren(parent), !rows.isEmpty());
}

void TestFolderForm::openFolderIsInView_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sideways");
    QTest::newRow("shallow") << 1 << QStringLiteral("a") << false;
    // Eight nested folders with names of 25 characters: the indentation alone carries the last row
    // far to the right in a form 224 pixels wide.
    QTest::newRow("deep") << 8 << QStringLiteral("a folder with a long name") << true;
}

void TestFolderForm::openFolderIsInView()
{
    QFETCH(int, depth);
    QFETCH(QString, name);
    QFETCH(bool, sideways);
    // A temp folder of its own, since the long chain would otherwise become an extra row in the
    // shared one.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString folder = dir.path();
    for (int level = 0; level < depth; ++level)
        folder += QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(folder));
    FolderForm form(folder);
    form.show();
    // Row positions and scroll range depend on the final layout, so the form has to be on screen
    // before they are read.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTreeView *list = form.FolderList();
    // In viewport coordinates, thus after scrolling; the left edge is where the row starts behind
    // its indentation.
    const QRect row = list->visualRect(list->currentIndex());
    // The start of the open folder's name is in view, and the list scrolls sideways only when
    // the name would otherwise be out of it.
    QVERIFY(list->viewport()->rect().contains(row.topLeft()));
    QCOMPARE(list->horizontalScrollBar()->value() > 0, sideways);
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

// Each way of closing must end the dialog exactly once, with the matching result. The chosen
// signal comes only with OK or Enter; as the test has moved the current row before, a count of 0
// also shows that moving alone does not send it.
void TestFolderForm::closes()
{
    QFETCH(QString, how);
    QFETCH(bool, chosen);
    FolderForm form(m_dir.filePath(QStringLiteral("music")));
    QSignalSpy chosenSpy(&form, &FolderForm::chosen);
    QSignalSpy finished(&form, &QDialog::finished);
    // open() returns at once, unlike exec(), so the test can go on and send the input itself.
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The user moves to a subfolder before closing.
    const QString live = m_dir.filePath(QStringLiteral("music/live"));
    const QModelIndex liveRow = form.model()->indexOfPath(live);
    QVERIFY(liveRow.isValid());
    form.FolderList()->setCurrentIndex(liveRow);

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
    // The signal must carry the folder the user moved to, "music/live", and not "music", where the
    // chooser opened.
    if (chosen)
        QCOMPARE(chosenSpy.at(0).at(0).toString(), live);
}

void TestFolderForm::staysNormal_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("minimised") << Qt::WindowMinimized;
    QTest::newRow("maximised") << Qt::WindowMaximized;
}

// A window manager that offers to minimise or maximise the chooser anyway changes nothing:
// minimised, the modal chooser would take the main window with it.
void TestFolderForm::staysNormal()
{
    QFETCH(Qt::WindowState, state);
    FolderForm form(m_dir.filePath(QStringLiteral("music")));
    // Taken before the form is shown, to compare with once the state change is over.
    const QSize size = form.size();
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Stands in for the window manager's request. The form may need a few events to go back, so
    // the next check waits for it.
    form.setWindowState(state);
    QTRY_COMPARE(form.windowState(), Qt::WindowNoState);
    QVERIFY(form.isVisible());
    // Going back to the normal state is not enough: a size left over from being maximised would
    // fail here.
    QCOMPARE(form.size(), size);
}

QTEST_MAIN(TestFolderForm)
#include "tst_folderform.moc"
