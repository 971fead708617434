/*
 * Checks how tags reach the rows of a play list, from a bare model up to the whole window. Rows
 * put into a PlayListModel make a BackgroundTagger start a job once the event loop runs; files are
 * read on other threads, and the results land in the rows' info, which feeds the columns, tooltips
 * and marks. A save that needs tags fetches them through a SaveTagReader, with a progress dialog
 * that can cancel it. Tests on a window share the members that init() makes, newWindow() fills and
 * cleanup() takes down in a fixed order. Timed tests use huge files, or a reader that lasts until
 * it is cancelled.
 */
#include "backgroundtagger.h"
#include "boxcloser.h"
#include "imagebutton.h"
#include "listpane.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "popupanswer.h"
#include "readymadeformat.h"
#include "savetagreader.h"
#include "taggedfiles.h"
#include "tempconfig.h"
#include "testfiles.h"
#include "testwindow.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Files a.mp3 ... of count tagged files, titles "Title N", in dir; every third one (from the
// second) left missing.
PlayList taggedList(const QTemporaryDir &dir, int count)
{
    // Names are the plain numbers: count 4 gives 0.mp3 to 3.mp3, with 1.mp3 never written. An odd
    // number gets FLAC content under the same .mp3 ending, so 3.mp3 is a FLAC file by its content.
    PlayList entries;
    for (int i = 0; i < count; ++i) {
        const QString name = u"%1.mp3"_s.arg(i);
        // The remainder is tested first, so that write() is not called for a file meant to be
        // missing. A failed write only warns; the tests then fail on the title they expect.
        if (i % 3 != 1 &&
            !TaggedFiles::write(dir.filePath(name),
                                i % 2 ? TaggedFiles::Kind::Flac : TaggedFiles::Kind::Mp3,
                                {u"Title %1"_s.arg(i), u"Artist %1"_s.arg(i), {}, -1}))
            qWarning() << "cannot write" << name;
        // The missing files get their entry too. Row i therefore stands for file i, and tests can
        // work out from the row number alone which title to expect.
        entries.append({name, dir.path()});
    }
    return entries;
}

// A reader that takes as long as its reading is not cancelled (at most a minute).
struct SlowReader
{
    // The three counters are atomic because the reading threads change them while the test's
    // thread looks at them.
    std::atomic<int> entered{0};
    std::atomic<int> active{0};
    std::atomic<int> cancelled{0};

    // The returned reader keeps a pointer to this object. The SlowReader must therefore outlive
    // the readings, also those that go on after their tagger has been destroyed.
    TagReader::Reader reader()
    {
        return [this](const QString &, const std::atomic<bool> *cancel) {
            // Counted before active, so whoever sees active above zero also finds at least one in
            // entered.
            ++entered;
            ++active;
            QElapsedTimer clock;
            clock.start();
            // Looks at the cancel flag about once a millisecond. The bound of 60 seconds only
            // keeps a reading that nobody cancels from hanging the test run for good.
            while (!cancel->load() && clock.elapsed() < 60000)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Adds 1 when cancelled and 0 when the minute ran out. It comes before active goes
            // down: once active is back at zero, cancelled holds its final count.
            cancelled += cancel->load();
            --active;
            return TagReader::FileTags();
        };
    }
};

// The reading of a save's tags, to its end: the entries read, or nothing when cancelled.
std::optional<PlayList> readForSave(const PlayList &entries, QWidget *window)
{
    // The spy is attached before start(), so that a reading that ends quickly cannot have its
    // finished signal missed.
    SaveTagReader reader(entries, window);
    QSignalSpy finished(&reader, &SaveTagReader::finished);
    // When start() returns false there is no signal to wait for, and the entries go back as they
    // came.
    if (!reader.start())
        return entries;
    if (!finished.wait(120000))
        qWarning("the reading did not end");
    // After a timeout the spy is empty and at(0) would be out of range, hence the order of the two
    // tests. A timeout gives nothing back, just as a cancel does; the warning above tells them
    // apart.
    if (finished.isEmpty() || !finished.at(0).at(0).toBool())
        return std::nullopt;
    return reader.takeEntries();
}

// A role without a value gives an invalid QVariant, which turns into an empty string. That is why
// the tests compare against QString() where a cell should show nothing.
QString shown(const PlayListModel &model, int row, int column, int role = Qt::DisplayRole)
{
    return model.data(model.index(row, column), role).toString();
}

} // namespace

// QtTest runs each private slot as a test, with init() before it and cleanup() after it, and once
// for each row where a _data slot supplies rows. newWindow() is no slot, as it is a helper that a
// test calls when it needs the window.
class TestWindowTags : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columnsTooltipsAndMarks();
    void tagsArriveInTheBackground();
    void listTagsStillLookForTheFile();
    void rowsInViewGoFirst();
    void changedListStartsOver();
    void windowShowsProgressBesideTheFolder();
    void removeMissingFiles();
    void saveReadsTheTagsItNeeds();
    void longReadForASaveCanBeCancelled();
    void rowChangesNeverWaitOnAReading();
    void closingNeverWaitsOnAReading();
    void saveCancelNeverWaitsOnAReading();
    void promptedSaveCarriesOn_data();
    void promptedSaveCarriesOn();

private:
    MainWin *newWindow();

    // Declared in the order in which they are needed. The tester looks at the window's model, and
    // the rows of that model name files in the folder, so they have to go in the reverse order.
    std::unique_ptr<TempConfig> m_config;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestWindow> m_window;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestWindowTags::init()
{
    // Made before any window of the test, so that the temporary configuration is in place when
    // newWindow() builds one.
    m_config = std::make_unique<TempConfig>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestWindowTags::cleanup()
{
    // The tester goes first because it watches a model that belongs to the window. The window goes
    // before the folder in which its rows' files lie. Tests that never called newWindow() have
    // null pointers here, on which reset() does nothing.
    m_tester.reset();
    m_window.reset();
    m_dir.reset();
    m_config.reset();
}

// m_window keeps the ownership: the returned pointer is good until cleanup(), and the caller must
// not delete it.
MainWin *TestWindowTags::newWindow()
{
    m_window = std::make_unique<TestWindow>();
    // Attached before start(), so that the changes which starting makes to the model are checked
    // as well.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_window->playListEntries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_window->start(QString());
    m_window->show();
    // A window that is not exposed in time only warns, since the helper has no way to end the test
    // that called it. Mouse clicks and the progress dialog depend on a shown window.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("window not exposed");
    return m_window.get();
}

// Needs no files and no tagger: the three rows carry their state in their info. Row 0 has known
// tags, row 1 knows nothing yet, and row 2 is marked as missing by the last flag.
void TestWindowTags::columnsTooltipsAndMarks()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(PlayList{
        {u"a.mp3"_s, u"/m"_s, {{u"Ace"_s, u"Motörhead"_s, u"Live"_s, 3725}, true, true, false}},
        {u"b.mp3"_s, u"/m"_s},
        {u"c.mp3"_s, u"/m"_s, {{}, true, false, true}}});
    // Checked before the headers, so that a changed number of columns is reported as such and not
    // as a difference between two lists. The third text of row 0, "Live", has no column and must
    // not turn up in the tooltip either.
    QCOMPARE(model.columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers.append(model.headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers,
             QStringList({u"Filename"_s, u"Folder"_s, u"Title"_s, u"Artist"_s, u"Length"_s}));
    QCOMPARE(shown(model, 0, PlayListModel::TitleColumn), u"Ace"_s);
    QCOMPARE(shown(model, 0, PlayListModel::ArtistColumn), u"Motörhead"_s);
    // The length is kept in seconds: 3725 = 1 * 3600 + 2 * 60 + 5, shown as 1:02:05 with minutes
    // and seconds padded to two digits.
    QCOMPARE(shown(model, 0, PlayListModel::LengthColumn), u"1:02:05"_s);
    QCOMPARE(shown(model, 1, PlayListModel::LengthColumn), QString());
    // The row's text stays the file name; the tooltip tells the rest.
    QCOMPARE(shown(model, 0, PlayListModel::FileNameColumn), u"a.mp3"_s);
    QCOMPARE(shown(model, 0, PlayListModel::FileNameColumn, Qt::ToolTipRole),
             u"a.mp3\nTitle: Ace\nArtist: Motörhead\nLength: 1:02:05"_s);
    // Without known tags the tooltip is the bare name, with no empty Title or Artist lines.
    QCOMPARE(shown(model, 1, PlayListModel::FileNameColumn, Qt::ToolTipRole), u"b.mp3"_s);

    // A missing file: grey, another picture, and said in the tooltip.
    QVERIFY(!model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    // The mark follows the info in the row, not the disk: row 1 is not grey although nobody has
    // looked for its file yet.
    QVERIFY(model.data(model.index(2, 0), Qt::ForegroundRole).isValid());
    const QIcon present = model.data(model.index(1, 0), Qt::DecorationRole).value<QIcon>();
    const QIcon missing = model.data(model.index(2, 0), Qt::DecorationRole).value<QIcon>();
    // QIcon and QPixmap have no comparison, so the pictures are drawn at 16 pixels and compared as
    // images.
    QVERIFY(present.pixmap(16).toImage() != missing.pixmap(16).toImage());
    QVERIFY(shown(model, 2, 0, Qt::ToolTipRole).endsWith(u"The file is missing."_s));
    // A run names its first and last row, both included. One missing file in row 2 is therefore
    // {2, 2}.
    QCOMPARE(model.missingRuns(), (QList<RowRange>{{2, 2}}));
}

void TestWindowTags::tagsArriveInTheBackground()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The callback tells which rows are in view, first and last included. A last row below the
    // first, as in (0, -1), means that none is, and the tagger has nothing to bring forward.
    BackgroundTagger tagger(&model, [] { return std::pair(0, -1); });
    QStringList progress;
    connect(&tagger, &BackgroundTagger::progressChanged, this,
            [&] { progress.append(tagger.progressText()); });
    model.replaceAll(taggedList(*m_dir, 30));
    // Both conditions are needed. Right after replaceAll() the job has not begun, so isRunning()
    // is still false; a recorded text proves that it did begin.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && !tagger.isRunning(), 20000);
    QCOMPARE(progress.first(), u"Reading tags: 0 of 30"_s);
    QCOMPARE(progress.last(), QString());
    for (int i = 0; i < 30; ++i) {
        const EntryInfo info = model.entries().info(i);
        QVERIFY(info.tagsKnown);
        // A missing file counts as looked at: its tags are known, and empty. Otherwise the ten
        // missing ones (1, 4, ... 28) would be tried again with each job.
        QCOMPARE(info.missing, i % 3 == 1);
        QCOMPARE(shown(model, i, PlayListModel::TitleColumn),
                 i % 3 == 1 ? QString() : u"Title %1"_s.arg(i));
    }
    // Nothing is read twice: a new row starts a job for it alone.
    progress.clear();
    // The file does not exist, yet the row still has to be looked at. The text must then say "of
    // 1" and not "of 31", which shows that the 30 rows done before are left out of the new job.
    model.append(PlayList{{u"new.mp3"_s, m_dir->path()}});
    QTRY_VERIFY(!progress.isEmpty() && !tagger.isRunning());
    QCOMPARE(progress, QStringList({u"Reading tags: 0 of 1"_s, QString()}));
}

// Titles from a list need no reading, but whether the file is there is known only by looking.
void TestWindowTags::listTagsStillLookForTheFile()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    BackgroundTagger tagger(&model, [] { return std::pair(0, -1); });
    QStringList progress;
    connect(&tagger, &BackgroundTagger::progressChanged, this,
            [&] { progress.append(tagger.progressText()); });
    // The title in the file differs from the one in the list, so that the check further down can
    // tell which of the two the row ended up with.
    QVERIFY(TaggedFiles::write(m_dir->filePath(u"here.mp3"_s), TaggedFiles::Kind::Mp3,
                               {u"File title"_s, {}, {}, -1}));
    // Tags already known and the file not marked as missing, for both rows. Only the look at the
    // disk can therefore set the mark on gone.mp3.
    const EntryInfo fromList = {{u"List title"_s, {}, {}, 5}, true, true, false};
    model.replaceAll(PlayList{{u"gone.mp3"_s, m_dir->path(), fromList},
                              {u"here.mp3"_s, m_dir->path(), fromList}});
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && !tagger.isRunning(), 20000);
    QVERIFY(model.entries().info(0).missing);
    QVERIFY(!model.entries().info(1).missing);
    // The file is there and has tags of its own, but known tags from the list are kept and not
    // replaced by "File title".
    QCOMPARE(model.entries().info(1).metadata.title, u"List title"_s);
    QCOMPARE(model.missingRuns(), (QList<RowRange>{{0, 0}}));
    // Looked at once: a new row starts a job for it alone.
    progress.clear();
    // Known tags alone do not keep a row out of a job: this one has them, and its file still has
    // to be looked for.
    model.append(PlayList{{u"new.mp3"_s, m_dir->path(), fromList}});
    QTRY_VERIFY(!progress.isEmpty() && !tagger.isRunning());
    QCOMPARE(progress, QStringList({u"Reading tags: 0 of 1"_s, QString()}));
}

void TestWindowTags::rowsInViewGoFirst()
{
    PlayListModel model;
    // The reader runs on the tagger's thread while order belongs to the test's, so both sides take
    // this lock before touching the list.
    std::mutex mutex;
    QStringList order;
    const auto reader = [&](const QString &path, const std::atomic<bool> *) {
        std::lock_guard lock(mutex);
        // The part after the last slash is the row's number: "/gone/250" is noted as "250".
        order.append(path.section(u'/', -1));
        return TagReader::FileTags();
    };
    // One thread, so that the order of reading is the order of taking.
    BackgroundTagger tagger(
        &model, [] { return std::pair(250, 252); }, nullptr, reader, 1);
    PlayList entries;
    for (int i = 0; i < 300; ++i)
        entries.append({u"%1"_s.arg(i), u"/gone"_s});
    // Counts the changes, to tell a job that has ended from one that has not yet begun.
    QSignalSpy progress(&tagger, &BackgroundTagger::progressChanged);
    model.replaceAll(std::move(entries));
    QTRY_VERIFY(progress.count() > 0 && !tagger.isRunning());
    std::lock_guard lock(mutex);
    // Exactly 300 readings for 300 rows: the three brought forward are not read a second time when
    // the run through the list reaches them.
    QCOMPARE(order.size(), 300);
    // Rows 250 to 252 are in view and come first; after them the reading starts at the top with
    // row 0.
    QCOMPARE(order.mid(0, 4), QStringList({u"250"_s, u"251"_s, u"252"_s, u"0"_s}));
}

void TestWindowTags::changedListStartsOver()
{
    PlayListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    BackgroundTagger tagger(&model, [] { return std::pair(0, -1); });
    const PlayList entries = taggedList(*m_dir, 600);
    model.replaceAll(PlayList(entries));
    // One round of events is enough to begin the job but leaves most of the 600 files unread. The
    // two checks that follow make sure that the changes below really fall into a running job.
    QCoreApplication::processEvents(); // the job starts
    QVERIFY(tagger.isRunning());
    QVERIFY(!model.entries().info(599).tagsKnown);
    // Every other row goes, then the rest are reversed, while the first job runs.
    for (int row = model.rowCount() - 1; row >= 0; row -= 2)
        model.remove(row);
    // The loop above took out rows 599, 597, ... 1, from the bottom so that the rows still to go
    // kept their numbers. The 300 even ones are left, and reversed they run from 598 down to 0.
    PlayList reversed;
    for (qsizetype i = model.entries().size() - 1; i >= 0; --i)
        reversed.append(model.entries().at(i));
    model.replaceAll(std::move(reversed));
    QTRY_VERIFY_WITH_TIMEOUT(!tagger.isRunning(), 30000);
    // Each row has the tags of its own file, whatever was read before the changes.
    for (int row = 0; row < model.rowCount(); ++row) {
        // The expected title comes from the file's name, since row and number no longer agree. Row
        // 0 is 598.mp3, and 598 % 3 is 1: missing, no title. Row 1 is 596.mp3 with remainder 2:
        // "Title 596".
        const QString name = model.entries().fileName(row);
        const int i = name.section(u'.', 0, 0).toInt();
        QCOMPARE(shown(model, row, PlayListModel::TitleColumn),
                 i % 3 == 1 ? QString() : u"Title %1"_s.arg(i));
    }
}

void TestWindowTags::windowShowsProgressBesideTheFolder()
{
    MainWin *window = newWindow();
    // Taken before any reading, as the text that the status must go on showing.
    const QString folder = window->statusText();
    QStringList progress, status;
    connect(window->tagger(), &BackgroundTagger::progressChanged, window, [&] {
        progress.append(window->tagProgressText());
        status.append(window->statusText());
    });
    window->playListEntries()->replaceAll(taggedList(*m_dir, 400));
    QTRY_VERIFY(!progress.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!window->tagger()->isRunning(), 30000);
    QCOMPARE(progress.first(), u"Reading tags: 0 of 400"_s);
    QCOMPARE(progress.last(), QString());
    // Builds a list of the same length with the folder in each place: at no progress change did
    // the status text differ from what it was before.
    QCOMPARE(status, QStringList(status.size(), folder));

    // Closing the window stops the reading at once.
    const BoxCloser discard(QMessageBox::Discard); // the unsaved list
    bool closed = false;
    // Starts as true, so that the check below passes only if the handler has run and found the
    // tagger stopped.
    bool runningAfterClose = true;
    connect(window->tagger(), &BackgroundTagger::progressChanged, window, [&] {
        // Stopping the tagger changes the progress as well, which brings this handler in again
        // from within close(). The flag is set before close() for that reason, and the window is
        // closed once.
        if (closed || !window->tagger()->isRunning())
            return;
        closed = true;
        window->close();
        runningAfterClose = window->tagger()->isRunning();
    });
    window->playListEntries()->append(taggedList(*m_dir, 400));
    QTRY_VERIFY(closed);
    QVERIFY(!runningAfterClose);
    QCOMPARE(window->tagProgressText(), QString());
    // Rows 400 to 799 are the appended ones. The last is still unread, so the job was really cut
    // short and had not simply come to its end.
    QVERIFY(!window->playListEntries()->entries().info(799).tagsKnown);
}

void TestWindowTags::removeMissingFiles()
{
    MainWin *window = newWindow();
    window->playListEntries()->replaceAll(taggedList(*m_dir, 9));
    // An empty progress text alone would also hold before the job begins. The last row's tags
    // being known shows that it went through.
    QTRY_VERIFY_WITH_TIMEOUT(window->tagProgressText().isEmpty() &&
                                 window->playListEntries()->entries().info(8).tagsKnown,
                             20000);
    // Through the play list's popup.
    bool shown = false;
    // Runs while the popup is open. Visible and enabled are noted before the trigger, as they
    // describe the item the user would see. The local flag hides the function shown() within this
    // test.
    const PopupAnswer answer([&](QMenu *) {
        shown = window->listEditItem(MainWin::ListEdit::RemoveMissing)->isVisible() &&
                window->listEditItem(MainWin::ListEdit::RemoveMissing)->isEnabled();
        window->listEditItem(MainWin::ListEdit::RemoveMissing)->trigger();
    });
    // A table view gets its mouse events on the viewport, so a click sent to the view itself would
    // not reach the rows.
    QTest::mouseClick(window->PlayListView()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(shown);
    QStringList names;
    for (const PlayListEntry &entry : window->playListEntries()->entries())
        names.append(entry.fileName);
    QCOMPARE(names,
             QStringList({u"0.mp3"_s, u"2.mp3"_s, u"3.mp3"_s, u"5.mp3"_s, u"6.mp3"_s, u"8.mp3"_s}));
}

void TestWindowTags::saveReadsTheTagsItNeeds()
{
    MainWin *window = newWindow();
    // Gives the catalogue a format that writes titles and lengths. Without one that needs tags the
    // save would have nothing to read first.
    m_window->catalogue.StoreFormat(u"Extended M3U"_s,
                                    ReadyMadeFormat::named(u"Extended M3U"_s)->format, 0);
    const QString path = m_dir->filePath(u"list.m3u8"_s);
    window->setFileChooser([&](FileDialogKind, const QString &, const QString &) {
        return std::optional<QString>(path);
    });
    // Saved before the background has read anything.
    window->playListEntries()->replaceAll(taggedList(*m_dir, 3));
    // No events have run since replaceAll(), so no file has been read; the next line confirms it.
    // The tags found in the saved file can then only come from the save's own reading.
    window->tagger()->stop();
    QVERIFY(!window->playListEntries()->entries().info(0).tagsKnown);
    window->TButton(MainWin::SaveButton)->setEnabled(true);
    // The click is sent to the native window in its coordinates, so that Qt itself finds the
    // button under the point, as with a real mouse.
    QWindow *handle = window->windowHandle();
    const QPoint at = window->TButton(MainWin::SaveButton)->mapTo(window, QPoint(20, 12));
    QTest::mouseMove(handle, at);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    // The click returns before the tags are read; the file appears later, while events go on.
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray dir = m_dir->path().toUtf8();
    // Rows 0 and 2 have tags and a length of 3 seconds. Row 1 is missing: its length is written as
    // -1 and its name without the ending, "1", stands in for the title.
    QCOMPARE(file.readAll(), "#EXTM3U\r\n#EXTINF:3,Artist 0 - Title 0\r\n" + dir +
                                 "/0.mp3\r\n"
                                 "#EXTINF:-1,1\r\n" +
                                 dir +
                                 "/1.mp3\r\n"
                                 "#EXTINF:3,Artist 2 - Title 2\r\n" +
                                 dir + "/2.mp3\r\n\r\n");
}

void TestWindowTags::longReadForASaveCanBeCancelled()
{
    MainWin *window = newWindow();
    QVERIFY(TaggedFiles::write(m_dir->filePath(u"a.flac"_s), TaggedFiles::Kind::Flac,
                               {u"T"_s, {}, {}, -1}));
    // Long whatever the number of threads: the first file takes its whole bound.
    const QString huge = m_dir->filePath(u"huge.mp3"_s);
    QVERIFY(TaggedFiles::write(huge, TaggedFiles::Kind::Mp3, {u"T"_s, {}, {}, -1}));
    QFile hugeFile(huge);
    // 3 << 30 is 3,221,225,472 bytes, too much for a 32-bit int, hence the qint64. The file keeps
    // its tag at the front and is merely lengthened, with no data written by the test.
    QVERIFY(hugeFile.open(QIODevice::ReadWrite) && hugeFile.resize(qint64(3) << 30));
    PlayList entries;
    entries.append({u"huge.mp3"_s, m_dir->path()});
    // Starts at 1 because the huge file is already entry 0, which makes 200,000 entries in all.
    // The label shows that number with a separator.
    for (int i = 1; i < 200000; ++i)
        entries.append({u"a.flac"_s, m_dir->path()});
    QString label;
    // readForSave() blocks the test while it waits, but its waiting runs the event loop. A timer
    // can therefore find the dialog and click it from inside.
    QTimer poll;
    connect(&poll, &QTimer::timeout, window, [&] {
        auto *dialog = window->findChild<QProgressDialog *>();
        // The dialog can exist for a while before it is shown, and a click on a hidden one would
        // not be the user's case.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped at the first find, so that the next tick does not click again on a dialog that
        // is closing.
        poll.stop();
        label = dialog->labelText();
        QPushButton *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), u"Cancel"_s);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    poll.start(20);
    QVERIFY(!readForSave(entries, window));
    QVERIFY(label.startsWith(u"Reading tags: "_s));
    QVERIFY(label.endsWith(u" of 200,000"_s));
}

// A change of the rows, and a stop, come back at once while files are being read; the readings
// they leave are cancelled.
void TestWindowTags::rowChangesNeverWaitOnAReading()
{
    // Declared outside the block, so that it outlives model and tagger: readings left behind by
    // them still use its counters.
    SlowReader slow;
    {
        PlayListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        BackgroundTagger tagger(
            &model, [] { return std::pair(0, -1); }, nullptr, slow.reader());
        model.replaceAll(PlayList{{u"a.mp3"_s, u"/m"_s}, {u"b.mp3"_s, u"/m"_s}});
        // From here on a file is really being read, which is the state the timed steps are about.
        QTRY_VERIFY(slow.active > 0);
        const int first = slow.entered;

        QElapsedTimer clock;
        clock.start();
        // Waiting for the readings would take up to a minute, as nothing else ends them. The limit
        // of one second tells the two apart even on a slow machine.
        model.append(PlayList{{u"c.mp3"_s, u"/m"_s}});
        QCoreApplication::processEvents(); // the new job starts
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(tagger.isRunning());
        // The first two rows were never finished, so the new job counts them again along with the
        // third.
        QCOMPARE(tagger.progressText(), u"Reading tags: 0 of 3"_s);
        QTRY_VERIFY(slow.entered > first); // the new job reads
        QTRY_VERIFY(slow.cancelled > 0);   // the old one was let go

        clock.restart();
        tagger.stop();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!tagger.isRunning());
        QCOMPARE(tagger.progressText(), QString());
    }
    // Nothing was waited for, yet every reading was told to end.
    QTRY_COMPARE(slow.active.load(), 0);
    // Had a reading run out its minute instead, entered would be larger than cancelled.
    QCOMPARE(slow.cancelled.load(), slow.entered.load());
}

// Huge files take TagLib minutes each: the window's stop, which closing the window makes, comes
// back at once while they are read. (The close as a whole also saves the window's state, whose
// time is the disk's.)
void TestWindowTags::closingNeverWaitsOnAReading()
{
    MainWin *window = newWindow();
    PlayList entries;
    for (int i = 0; i < 3; ++i) {
        const QString path = m_dir->filePath(u"huge%1.mp3"_s.arg(i));
        QVERIFY(TaggedFiles::write(path, TaggedFiles::Kind::Mp3, {u"T"_s, {}, {}, -1}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(qint64(3) << 30));
        entries.append({path.section(u'/', -1), m_dir->path()});
    }
    window->playListEntries()->replaceAll(std::move(entries));
    QTRY_VERIFY(window->tagger()->isRunning());
    QTest::qWait(300); // well into the readings
    QVERIFY(window->tagger()->isRunning());
    // Attached once the job is under way, so that it counts just the change that the stop makes.
    // The count is checked with no events in between: the signal comes from within stop().
    QSignalSpy progress(window->tagger(), &BackgroundTagger::progressChanged);
    const BoxCloser discard(QMessageBox::Discard); // the unsaved list
    QElapsedTimer clock;
    clock.start();
    window->tagger()->stop();
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(progress.count(), 1);
    // Closing after the stop has to work as well and is left out of the timing.
    QVERIFY(window->close());
    QVERIFY(!window->tagger()->isRunning());
    QCOMPARE(window->tagProgressText(), QString());
    // Nothing from a reading that was let go may be put into the row afterwards.
    QVERIFY(!window->playListEntries()->entries().info(0).tagsKnown);
}

// Cancel in the save's progress comes back at once, though the file being read would take
// its whole bound.
void TestWindowTags::saveCancelNeverWaitsOnAReading()
{
    MainWin *window = newWindow();
    const QString path = m_dir->filePath(u"huge.mp3"_s);
    QVERIFY(TaggedFiles::write(path, TaggedFiles::Kind::Mp3, {u"T"_s, {}, {}, -1}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(qint64(3) << 30));
    PlayList entries;
    // One file named by a hundred rows: enough work to bring up the dialog without a hundred huge
    // files on the disk.
    for (int i = 0; i < 100; ++i)
        entries.append({u"huge.mp3"_s, m_dir->path()});
    QElapsedTimer clock;
    QTimer poll;
    connect(&poll, &QTimer::timeout, window, [&] {
        auto *dialog = window->findChild<QProgressDialog *>();
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        // Started right before the click. As readForSave() destroys its reader before it returns,
        // the time covers taking that down too, not just the signal.
        clock.start();
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
    });
    poll.start(20);
    QVERIFY(!readForSave(entries, window));
    // An elapsed timer is invalid until started, so this shows that the dialog came up and was
    // clicked. Without it the time below would mean nothing.
    QVERIFY(clock.isValid());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void TestWindowTags::promptedSaveCarriesOn_data()
{
    // Two questions with two answers each give four rows: what asked for the save, and whether its
    // reading is cancelled.
    QTest::addColumn<bool>("open"); // Open in place of the close
    QTest::addColumn<bool>("cancel");
    QTest::newRow("close: written, then closed") << false << false;
    QTest::newRow("close: cancelled, nothing written, the window stays") << false << true;
    QTest::newRow("Open: written, then opened") << true << false;
    QTest::newRow("Open: cancelled, nothing written, nothing opened") << true << true;
}

// The save that the prompt before Open or a close asks for reads its tags while the window's
// events go on, then carries on with what asked for it; cancelled, nothing more happens.
void TestWindowTags::promptedSaveCarriesOn()
{
    QFETCH(bool, open);
    QFETCH(bool, cancel);
    MainWin *window = newWindow();
    m_window->catalogue.StoreFormat(u"Extended M3U"_s,
                                    ReadyMadeFormat::named(u"Extended M3U"_s)->format, 0);
    const QString path = m_dir->filePath(u"list.m3u8"_s);
    QStringList dialogs;
    window->setFileChooser([&](FileDialogKind kind, const QString &, const QString &) {
        dialogs.append(kind == FileDialogKind::Save ? u"save"_s : u"open"_s);
        // Both dialogs get the same path, so what Open loads at the end is the file that the save
        // has just written.
        return std::optional<QString>(path);
    });
    PlayList entries = taggedList(*m_dir, 3);
    if (cancel) {
        // Long whatever the number of threads: this file takes its whole bound.
        const QString huge = m_dir->filePath(u"huge.mp3"_s);
        QVERIFY(TaggedFiles::write(huge, TaggedFiles::Kind::Mp3, {u"T"_s, {}, {}, -1}));
        QFile hugeFile(huge);
        QVERIFY(hugeFile.open(QIODevice::ReadWrite) && hugeFile.resize(qint64(3) << 30));
        entries.append({u"huge.mp3"_s, m_dir->path()});
    }
    window->tagger()->stop();
    // Goes through the editor and not straight to the model, so that the list counts as changed.
    // Without unsaved changes there would be no prompt.
    window->editor()->add(entries, u"Add"_s);
    QVERIFY(window->editor()->hasUnsavedChanges());
    const auto ask = [&] {
        if (!open)
            return window->close();
        QWindow *handle = window->windowHandle();
        const QPoint at = window->TButton(MainWin::OpenButton)->mapTo(window, QPoint(20, 12));
        QTest::mouseMove(handle, at);
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        // The click has no result of its own. False matches what close() returns while the save is
        // pending, so the checks below serve both cases.
        return false;
    };
    {
        const BoxCloser closer(QMessageBox::Save);
        QVERIFY(!ask());
        QCOMPARE(closer.texts, QStringList{u"Save changes to the play list?"_s});
        // Asked again while the save is pending: no second prompt, no second save.
        QVERIFY(!ask());
        QCOMPARE(closer.texts, QStringList{u"Save changes to the play list?"_s});
    }
    QVERIFY(window->isVisible());
    QCOMPARE(dialogs, QStringList{u"save"_s});
    if (cancel) {
        // Turns null when the dialog is deleted, which is how the test sees below that it has
        // gone.
        QPointer<QProgressDialog> dialog;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = window->findChild<QProgressDialog *>()) && dialog->isVisible(), 10000);
        // Through the dialog's window, as the platform delivers a click.
        const QPushButton *button = dialog->findChild<QPushButton *>();
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(dialog, button->rect().center()));
        QTRY_VERIFY(!dialog);
        // Gives a save, close or Open that carried on in spite of the cancel the time to show
        // itself before the checks.
        QTest::qWait(100);
        QVERIFY(window->isVisible());
        QVERIFY(!QFile::exists(path));
        QVERIFY(window->editor()->hasUnsavedChanges());
        QVERIFY(window->windowTitle().contains(u'*'));
        QCOMPARE(dialogs, QStringList{u"save"_s});
        // The three from taggedList() and the huge one: the cancelled save left the rows alone.
        QCOMPARE(window->playListEntries()->rowCount(), 4);
        // The window is free again: a close that discards the changes closes it.
        const BoxCloser discard(QMessageBox::Discard);
        QVERIFY(window->close());
        return;
    }
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(readAll(path).contains("#EXTINF:3,Artist 0 - Title 0\r\n"));
    if (open) {
        // The Open dialog must come after the save's, and without another click: the pending Open
        // carries on by itself.
        QTRY_COMPARE(dialogs, (QStringList{u"save"_s, u"open"_s}));
        QTRY_COMPARE(window->editor()->path(), path);
        QVERIFY(window->isVisible());
    } else {
        // close() returned false earlier, and nobody asks again. The window closes on its own once
        // the file is written.
        QTRY_VERIFY(!window->isVisible());
    }
    QVERIFY(!window->editor()->hasUnsavedChanges());
}

QTEST_MAIN(TestWindowTags)
#include "tst_windowtags.moc"
