#include "boxcloser.h"
#include "formatcatalogue.h"
#include "imagebutton.h"
#include "playlisteditor.h"
#include "playlistloader.h"
#include "playlistmodel.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <unistd.h>

namespace {

// A source that stalls: the reader's channel on a pipe whose writer sends nothing until told.
struct StalledSource
{
    StalledSource()
    {
        if (::pipe(fds) != 0)
            fds[0] = fds[1] = -1;
    }
    ~StalledSource()
    {
        release("");
        if (fds[0] >= 0)
            ::close(fds[0]);
    }
    // Sends text and ends the input, so that a worker still reading can finish.
    void release(const QByteArray &text)
    {
        if (fds[1] < 0)
            return;
        if (!text.isEmpty() && ::write(fds[1], text.constData(), size_t(text.size())) < 0)
            qWarning("write to the pipe failed");
        ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2];
};

} // namespace

class TestBackgroundLoad : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.init(); }
    void cleanup()
    {
        m_fixture.cleanup();
        // A worker given up on may still be finishing after its pipe was closed.
        QTRY_COMPARE(PlayListLoader::runningWorkers(), 0);
    }

    void cancelledLoadKeepsTheList_data();
    void cancelledLoadKeepsTheList();
    void loadThroughTheWorkerReplacesTheListInOneStep();
    void loaderEndsBySignalAfterItsReports();
    void cancelledLoaderEndsAtOnceAndReportsNothing();
    void loaderWithoutFormatEndsBeforeItReturns();

private:
    // The window with a list read from a file, and a format for stalled sources.
    TestWindow *windowWithList();
    // Runs during a load of a stalled source once its progress shows, the window having
    // answered a timer meanwhile; then the load is given up through cancel.
    void duringStalledLoad(TestWindow *window, StalledSource &source,
                           const std::function<void()> &cancel);

    WindowFixture m_fixture;
};

TestWindow *TestBackgroundLoad::windowWithList()
{
    TestWindow *window = m_fixture.newWindow();
    window->formatCatalogue().StoreFormat(QStringLiteral("Numbered"), QStringLiteral(".lst"),
                                          QStringLiteral("[list]"), QStringLiteral("%n=%F"),
                                          QStringLiteral("[end]"), 0);
    const QString path = m_fixture.folder->filePath(QStringLiteral("old.lst"));
    writeAll(path, "[list]\r\n1=/m/a.mp3\r\n2=/m/b.mp3\r\n[end]\r\n");
    window->LoadPlayList(path, m_fixture.folder->path());
    return window;
}

void TestBackgroundLoad::duringStalledLoad(TestWindow *window, StalledSource &source,
                                           const std::function<void()> &cancel)
{
    QVERIFY(source.fds[0] >= 0);
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start();
    QElapsedTimer clock;
    bool earlyProgress = false;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        earlyProgress = !window->loadProgressText().isEmpty() && clock.elapsed() < 300;
        QVERIFY(window->loading());
        QTRY_VERIFY(ticks >= 5);
        QTRY_VERIFY_WITH_TIMEOUT(!window->loadProgressText().isEmpty(), 10000);
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(window->loadProgressText().startsWith(QStringLiteral("Reading ")));
        QVERIFY(window->cancelLoadButton()->isVisible());
        QVERIFY(!window->TButton(MainWin::OpenButton)->isEnabled());
        seen = true;
        cancel();
    });
    // A check that failed above would leave the load waiting for ever.
    bool fellBack = false;
    QTimer::singleShot(20000, this, [&] {
        if (window->loading()) {
            fellBack = true;
            window->cancelLoad();
        }
    });
    PlayListChannel channel;
    channel.formatName = QStringLiteral("Numbered");
    channel.descriptor = source.fds[0];
    clock.start();
    window->LoadPlayList(QStringLiteral("/net/share/stalled.lst"), m_fixture.folder->path(),
                         channel);
    QVERIFY(!fellBack);
    QVERIFY(seen);
    QVERIFY(!earlyProgress);
    QVERIFY(window->TButton(MainWin::OpenButton)->isEnabled());
    QVERIFY(!window->loading());
    QVERIFY(window->loadProgressText().isEmpty());
}

void TestBackgroundLoad::cancelledLoadKeepsTheList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("Cancel button") << QStringLiteral("button");
    QTest::newRow("closing the window") << QStringLiteral("close");
}

void TestBackgroundLoad::cancelledLoadKeepsTheList()
{
    QFETCH(QString, how);
    TestWindow *window = windowWithList();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const PlayList before = window->playListEntries()->entries();
    const QString folderBefore = window->Folder();
    const QString statusBefore = window->statusText();
    const QString pathBefore = window->editor()->path();
    const int undoSteps = window->editor()->undoStack()->count();
    QSignalSpy resets(window->playListEntries(), &QAbstractItemModel::modelReset);

    BoxCloser closer;
    StalledSource source;
    duringStalledLoad(window, source, [&] {
        if (how == QLatin1String("Esc"))
            QTest::keyClick(window, Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(window->cancelLoadButton(), Qt::LeftButton);
        else
            window->close();
    });
    QCOMPARE(window->playListEntries()->entries(), before);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(window->Folder(), folderBefore);
    QCOMPARE(window->statusText(), statusBefore);
    QCOMPARE(window->editor()->path(), pathBefore);
    QCOMPARE(window->editor()->undoStack()->count(), undoSteps);
    QCOMPARE(window->isVisible(), how != QLatin1String("close"));

    // The worker, stuck until now, ends on a list cut short: its report comes to no one.
    source.release("[list]\r\n1=/x/late.mp3\r\n");
    QTRY_COMPARE(PlayListLoader::runningWorkers(), 0);
    QTest::qWait(50); // for its result, queued to the window
    QCOMPARE(closer.texts, QStringList());
    QCOMPARE(window->playListEntries()->entries(), before);
}

void TestBackgroundLoad::loadThroughTheWorkerReplacesTheListInOneStep()
{
    TestWindow *window = windowWithList();
    QCOMPARE(namesOf(*window), stringList({"a.mp3", "b.mp3"}));
    QCOMPARE(window->playListEntries()->entries().at(0).folder, QStringLiteral("/m"));
    const int undoSteps = window->editor()->undoStack()->count();

    // From a pipe that delivers the whole list at once; the window is not waited on.
    StalledSource source;
    source.release("[list]\r\n1=/n/c.mp3\r\n2=/n/d.mp3\r\n3=/n/e.mp3\r\n[end]\r\n");
    QSignalSpy busy(window->editor()->undoStack(), &QUndoStack::indexChanged);
    PlayListChannel channel;
    channel.formatName = QStringLiteral("Numbered");
    channel.descriptor = source.fds[0];
    window->LoadPlayList(QStringLiteral("/net/share/new.lst"), m_fixture.folder->path(), channel);
    QCOMPARE(namesOf(*window), stringList({"c.mp3", "d.mp3", "e.mp3"}));
    QCOMPARE(window->editor()->undoStack()->count(), undoSteps + 1);
    QCOMPARE(busy.count(), 1);
    window->editor()->undoStack()->undo();
    QCOMPARE(namesOf(*window), stringList({"a.mp3", "b.mp3"}));
}

namespace {

// A loader on the real store, with a format for stalled sources, and what its ends gave.
struct LoaderFixture
{
    LoaderFixture()
    {
        catalogue.StoreFormat(QStringLiteral("Numbered"), QStringLiteral(".lst"),
                              QStringLiteral("[list]"), QStringLiteral("%n=%F"),
                              QStringLiteral("[end]"), 0);
        QObject::connect(&loader, &PlayListLoader::finished, &loader,
                         [this](const PlayListLoader::Request &request,
                                std::optional<PlayListReader::Result> result) {
                             ends.append({request.path, result, reporter.messages.size()});
                             if (result)
                                 entries = loader.takeEntries();
                         });
    }
    PlayListLoader::Request stalled(const StalledSource &source) const
    {
        PlayListLoader::Request request{QStringLiteral("/net/share/list.lst"),
                                        QStringLiteral("/d"),
                                        QStringLiteral("/shown"),
                                        {}};
        request.channel.formatName = QStringLiteral("Numbered");
        request.channel.descriptor = source.fds[0];
        return request;
    }

    struct End
    {
        QString path;
        std::optional<PlayListReader::Result> result;
        qsizetype reportsBefore;
    };
    RecordingReporter reporter;
    SettingsStore store{reporter};
    FormatCatalogue catalogue{store, reporter};
    PlayListLoader loader{catalogue, reporter};
    QList<End> ends;
    PlayList entries;
};

} // namespace

// The start returns while the worker waits for its input; the end comes later as a signal, after
// the worker's report, with the entries read before the list was cut short.
void TestBackgroundLoad::loaderEndsBySignalAfterItsReports()
{
    LoaderFixture f;
    StalledSource source;
    QVERIFY(source.fds[0] >= 0);
    QSignalSpy busy(&f.loader, &PlayListLoader::busyChanged);
    QVERIFY(f.loader.start(f.stalled(source)));
    QVERIFY(f.loader.busy());
    QVERIFY(!f.loader.start(f.stalled(source)));
    QTest::qWait(50);
    QVERIFY(f.ends.isEmpty());

    source.release("[list]\r\n1=/m/a.mp3\r\n");
    QTRY_COMPARE(f.ends.size(), 1);
    QCOMPARE(f.ends[0].path, QStringLiteral("/net/share/list.lst"));
    QCOMPARE(f.ends[0].result, std::optional(PlayListReader::Result::Stopped));
    QCOMPARE(f.ends[0].reportsBefore, 1);
    QCOMPARE(f.reporter.messages.size(), 1);
    QCOMPARE(f.reporter.messages[0].kind, RecordingReporter::Kind::Failed);
    QCOMPARE(f.entries, (PlayList{{QStringLiteral("a.mp3"), QStringLiteral("/m")}}));
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy[0][0].toBool(), true);
    QCOMPARE(busy[1][0].toBool(), false);
    QVERIFY(!f.loader.busy());
}

void TestBackgroundLoad::cancelledLoaderEndsAtOnceAndReportsNothing()
{
    LoaderFixture f;
    StalledSource source;
    QVERIFY(source.fds[0] >= 0);
    QVERIFY(f.loader.start(f.stalled(source)));
    f.loader.cancel();
    QCOMPARE(f.ends.size(), 1);
    QVERIFY(!f.ends[0].result);
    QVERIFY(!f.loader.busy());

    // The worker, stuck until now, ends on a list cut short: its report comes to no one.
    source.release("[list]\r\n1=/x/late.mp3\r\n");
    QTRY_COMPARE(PlayListLoader::runningWorkers(), 0);
    QTest::qWait(50); // for its result, queued to this thread
    QCOMPARE(f.ends.size(), 1);
    QCOMPARE(f.reporter.messages.size(), 0);
    QCOMPARE(f.entries, PlayList());
}

void TestBackgroundLoad::loaderWithoutFormatEndsBeforeItReturns()
{
    LoaderFixture f;
    QSignalSpy busy(&f.loader, &PlayListLoader::busyChanged);
    QVERIFY(f.loader.start({QStringLiteral("/x/list.zzz"), QStringLiteral("/x"), QString(), {}}));
    QCOMPARE(f.ends.size(), 1);
    QCOMPARE(f.ends[0].result, std::optional(PlayListReader::Result::NoFormat));
    QCOMPARE(f.reporter.texts(), QStringList{FormatCatalogue::LoadPrompt});
    QCOMPARE(busy.count(), 0);
    QVERIFY(!f.loader.busy());
}

QTEST_MAIN(TestBackgroundLoad)
#include "tst_backgroundload.moc"
