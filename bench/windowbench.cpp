// The window's measurements, on the offscreen platform: the file view's refresh, and the play
// list's load from the Open command to a painted view, its scrolling, selecting, removing,
// sorting and the undoing of these.
#include "windowbench.h"

#include "backgroundtagger.h"
#include "benchclock.h"
#include "benchsupport.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "formatcatalogue.h"
#include "imagebutton.h"
#include "listpane.h"
#include "listrepair.h"
#include "mainwin.h"
#include "playlistmodel.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "settingsstore.h"
#include "taggedfiles.h"
#include "windowreporter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QItemSelection>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <random>
#include <sched.h>
#include <string>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <thread>
#include <vector>

namespace {

// The window's services on the store at the default place, built as the program builds them.
struct Services
{
    WindowReporter reporter;
    SettingsStore store{reporter};
    FormatCatalogue catalogue{store, reporter};
    PlayListWriter writer{catalogue, reporter};
};

// The window, with services of its own built before it.
class WiredWindow : private Services, public MainWin
{
public:
    WiredWindow() : MainWin(store, catalogue, writer, reporter)
    {
        reporter.attach(*this, catalogue);
    }
};

// Notes when a widget has been painted: at the end of the window's update in which it painted
// (the paint of what changed and its flush), or, for a paint outside such an update, at the end of
// the turn of the event loop that painted it; then calls done. The update is delivered from here
// so that its end is known: what runs after it in the same turn (a layout's next batch, tags
// taken) is no part of the frame.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(QWidget *widget, std::function<void()> done)
        : m_widget(widget), m_window(widget->window()), m_done(std::move(done))
    {
        m_widget->installEventFilter(this);
        m_window->installEventFilter(this);
    }
    ~PaintWatcher() override
    {
        m_widget->removeEventFilter(this);
        m_window->removeEventFilter(this);
    }
    bool painted = false;
    double paintedAt = 0; // 0: not known

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint && !painted) {
            painted = true;
            if (!m_delivering)
                QTimer::singleShot(0, this, m_done);
        }
        if (watched != m_window || event->type() != QEvent::UpdateRequest || m_delivering)
            return false;
        const bool paintedBefore = painted;
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        if (painted && !paintedBefore) {
            paintedAt = benchNowMs();
            m_done();
        }
        return true;
    }

private:
    QWidget *m_widget;
    QWidget *m_window;
    std::function<void()> m_done;
    bool m_delivering = false;
};

// Lets everything pending run, painting included, so that a measured frame starts idle.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QTest::qWait(20);
}

// Loads the list as the window does, in the background, and waits for the load's end.
void loadAndWait(MainWin &window, const QString &path, const QString &defaultFolder)
{
    bool ended = false;
    QEventLoop loop;
    const QMetaObject::Connection end =
        QObject::connect(&window, &MainWin::playListLoadEnded, &loop, [&] {
            ended = true;
            loop.quit();
        });
    window.LoadPlayList(path, defaultFolder);
    if (!ended)
        loop.exec();
    QObject::disconnect(end);
}

// One frame: the time from the action to the end of the widget's next paint, in ms; -1 when
// the action changed nothing that shows (no paint within two seconds).
double frame(QWidget *widget, const std::function<void()> &action)
{
    settle();
    // Waited for as the program waits, in the event loop: a loop that polled would take a
    // processor from the window's other threads.
    QEventLoop loop;
    PaintWatcher watcher(widget, [&loop] { loop.quit(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    const double start = benchNowMs();
    action();
    if (watcher.paintedAt == 0) {
        giveUp.start(2000);
        loop.exec();
    }
    if (!watcher.painted)
        return -1;
    return (watcher.paintedAt > 0 ? watcher.paintedAt : benchNowMs()) - start;
}

// Frames that painted nothing are left out: they measured nothing. A frame over 16 ms is
// named on standard error (the driver's log).
void addFrame(std::vector<double> &frames, double ms, int &unpainted, const char *what)
{
    if (ms < 0)
        ++unpainted;
    else
        frames.push_back(ms);
    if (ms > 16)
        std::fprintf(stderr, "tallomir-bench: slow frame, %s: %.1f ms\n", what, ms);
}

double max(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The window with the formats of the inputs, an empty displayed folder and the Open dialog
// replaced by the list's path, shown and painted.
class LoadedWindow
{
public:
    LoadedWindow(const QString &listPath, int viewMode)
    {
        m_window.start(QString());
        m_window.setFolder(m_emptyFolder.path());
        m_window.PlayListView()->setViewMode(ViewMode(viewMode));
        m_window.setFileChooser([listPath](FileDialogKind, const QString &, const QString &) {
            return std::optional(listPath);
        });
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window)) {
            std::fprintf(stderr, "tallomir-bench: the window was not shown\n");
            std::exit(1);
        }
        settle();
    }

    MainWin &window() { return m_window; }
    QAbstractItemView *view() const { return m_window.PlayListView()->currentView(); }
    QWidget *viewport() const { return view()->viewport(); }
    int rows() const { return m_window.playListEntries()->rowCount(); }

    // Open, as the user gives it: press and release over the button.
    double open()
    {
        ImageButton *button = m_window.TButton(MainWin::OpenButton);
        return frame(viewport(), [button] {
            QTest::mousePress(button, Qt::LeftButton);
            QTest::mouseRelease(button, Qt::LeftButton);
        });
    }

private:
    BenchFormats m_formats; // first: the window's store is the one it sets up
    QTemporaryDir m_emptyFolder;
    WiredWindow m_window;
};

// The scroll bar that moves the play list's rows: vertical in the report, horizontal where
// the list flows in columns.
QScrollBar *rowScrollBar(QAbstractItemView *view)
{
    return view->verticalScrollBar()->maximum() > 0 ? view->verticalScrollBar()
                                                    : view->horizontalScrollBar();
}

// count copies of two tiny tagged files, an MP3 and a FLAC, in turn, in files; their entries
// into entries. Gives false, having said why, when they could not be written.
bool makeTaggedCopies(const QTemporaryDir &files, int count, PlayList &entries)
{
    const QString sources[2] = {files.filePath(QStringLiteral("source.mp3")),
                                files.filePath(QStringLiteral("source.flac"))};
    if (!TaggedFiles::write(sources[0], TaggedFiles::Kind::Mp3,
                            {QStringLiteral("A title"), QStringLiteral("An artist"), {}, -1}) ||
        !TaggedFiles::write(sources[1], TaggedFiles::Kind::Flac,
                            {QStringLiteral("A title"), QStringLiteral("An artist"), {}, -1})) {
        std::fprintf(stderr, "tallomir-bench: the tagged files could not be written\n");
        return false;
    }
    QByteArray bytes[2];
    for (int k = 0; k < 2; ++k) {
        QFile source(sources[k]);
        if (source.open(QIODevice::ReadOnly))
            bytes[k] = source.readAll();
    }
    entries.reserve(count, 12);
    for (int i = 0; i < count; ++i) {
        const QString name =
            QString::number(i) + (i % 2 ? QStringLiteral(".flac") : QStringLiteral(".mp3"));
        QFile copy(files.filePath(name));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes[i % 2]) != bytes[i % 2].size()) {
            std::fprintf(stderr, "tallomir-bench: copy %d failed\n", i);
            return false;
        }
        entries.append(name, files.path());
    }
    return true;
}

} // namespace

int benchRefresh(const QString &folder, const QString &filter)
{
    BenchFormats formats;
    QTemporaryDir emptyFolder;
    WiredWindow window;
    window.start(QString());
    window.setFolder(emptyFolder.path());
    window.FileType()->setText(filter);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The folder's change is the refresh, with the status bar's text beside it.
    const double ms =
        frame(window.FileView()->viewport(), [&window, &folder] { window.setFolder(folder); });
    const int rows = window.fileNames()->rowCount();
    if (rows == 0) {
        std::fprintf(stderr, "tallomir-bench: the refresh listed nothing\n");
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 rows=%2").arg(ms, 0, 'f', 3).arg(rows));
    return 0;
}

int benchWindow(const QString &listPath, int viewMode)
{
    LoadedWindow bench(listPath, viewMode);
    const long rssBefore = benchStatusKb("VmRSS");
    const double openMs = bench.open();
    if (openMs < 0) {
        std::fprintf(stderr, "tallomir-bench: no paint after Open\n");
        return 1;
    }
    const long rssAfter = benchStatusKb("VmRSS");
    const int rows = bench.rows();
    if (rows < 2) {
        std::fprintf(stderr, "tallomir-bench: the list did not load\n");
        return 1;
    }
    QAbstractItemView *view = bench.view();
    QWidget *viewport = bench.viewport();
    view->setFocus();

    // Scrolling: line steps (the wheel), page steps, jumps of the scroll bar's thumb, and the
    // keys that go to the ends. Each step goes back to the start when it would stand still.
    std::vector<double> scroll;
    int unpainted = 0;
    QScrollBar *bar = rowScrollBar(view);
    auto scrollBy = [&](int step, const char *what) {
        const int value = bar->value() + step <= bar->maximum() ? bar->value() + step : 0;
        addFrame(scroll, frame(viewport, [bar, value] { bar->setValue(value); }), unpainted, what);
    };
    for (int i = 0; i < 40; ++i)
        scrollBy(bar->singleStep(), "line step");
    // A list that scrolls by columns has no page step.
    for (int i = 0; i < 40; ++i)
        scrollBy(std::max(bar->pageStep(), bar->singleStep()), "page step");
    std::mt19937 random(8);
    for (int i = 0; i < 40; ++i)
        scrollBy(std::uniform_int_distribution<int>(1, bar->maximum())(random), "jump");
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageDown})
        addFrame(scroll, frame(viewport, [view, key] { QTest::keyClick(view, key); }), unpainted,
                 "key");

    // Selecting: clicks on rows in sight, Ctrl+clicks, a Shift+click far from the current row,
    // and select all.
    std::vector<double> select;
    bar->setValue(bar->maximum() / 2);
    settle();
    const QRect area = viewport->rect();
    auto clickAt = [&](QPoint point, Qt::KeyboardModifiers modifiers, const char *what) {
        if (!view->indexAt(point).isValid())
            return;
        addFrame(
            select,
            frame(viewport, [=] { QTest::mouseClick(viewport, Qt::LeftButton, modifiers, point); }),
            unpainted, what);
    };
    for (int i = 0; i < 20; ++i) {
        const QPoint point(area.left() + 10 + (i % 4) * area.width() / 4,
                           area.top() + 5 + (i * 37) % std::max(1, area.height() - 10));
        clickAt(point, i % 2 ? Qt::ControlModifier : Qt::NoModifier,
                i % 2 ? "Ctrl+click" : "click");
    }
    bar->setValue(bar->maximum() / 10);
    settle();
    clickAt(QPoint(area.left() + 10, area.top() + 5), Qt::ShiftModifier, "Shift+click");
    addFrame(select,
             frame(viewport, [view] { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); }),
             unpainted, "Ctrl+A");
    // Before the count, whose list of a million indexes is the bench's, not the window's.
    const long rssEnd = benchStatusKb("VmRSS");
    const long selectedRows = long(view->selectionModel()->selectedRows().size());

    printFigures(
        QStringLiteral("ms=%1 rows=%2 list_kb=%3 scroll_max_ms=%4 scroll_median_ms=%5 "
                       "select_max_ms=%6 select_median_ms=%7 selected=%8 frames=%9 unpainted=%10 "
                       "used_kb=%11")
            .arg(openMs, 0, 'f', 3)
            .arg(rows)
            .arg(rssAfter - rssBefore)
            .arg(max(scroll), 0, 'f', 3)
            .arg(median(scroll), 0, 'f', 3)
            .arg(max(select), 0, 'f', 3)
            .arg(median(select), 0, 'f', 3)
            .arg(selectedRows)
            .arg(scroll.size() + select.size())
            .arg(unpainted)
            .arg(rssEnd - rssBefore));
    return 0;
}

int benchRemove(const QString &listPath, int viewMode, bool alternate)
{
    LoadedWindow bench(listPath, viewMode);
    bench.open();
    const int rows = bench.rows();
    QAbstractItemView *view = bench.view();
    QAbstractItemModel *model = view->model();
    const int half = rows / 2;

    // Every other row, or the first half in one block.
    const double selectStart = benchNowMs();
    QItemSelection selection;
    if (alternate) {
        for (int row = 0; row < 2 * half; row += 2)
            selection.append(QItemSelectionRange(model->index(row, 0),
                                                 model->index(row, model->columnCount() - 1)));
    } else {
        selection.select(model->index(0, 0), model->index(half - 1, model->columnCount() - 1));
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const double selectMs = benchNowMs() - selectStart;
    view->setFocus();

    const double ms = frame(bench.viewport(), [view] { QTest::keyClick(view, Qt::Key_Delete); });
    if (ms < 0) {
        std::fprintf(stderr, "tallomir-bench: no paint after the removal\n");
        return 1;
    }
    if (bench.rows() != rows - half) {
        std::fprintf(stderr, "tallomir-bench: %d rows left of %d\n", bench.rows(), rows);
        return 1;
    }
    const double undoMs =
        frame(bench.viewport(), [view] { QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); });
    if (undoMs < 0 || bench.rows() != rows) {
        std::fprintf(stderr, "tallomir-bench: the undo left %d rows of %d\n", bench.rows(), rows);
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 removed=%2 select_ms=%3 undo_ms=%4")
                     .arg(ms, 0, 'f', 3)
                     .arg(half)
                     .arg(selectMs, 0, 'f', 3)
                     .arg(undoMs, 0, 'f', 3));
    return 0;
}

int benchSort(const QString &listPath, int viewMode)
{
    LoadedWindow bench(listPath, viewMode);
    bench.open();
    const int rows = bench.rows();
    MainWin &window = bench.window();
    // Each from the list as loaded: the undo in between is measured too.
    double ms[2] = {0, 0};
    double undoMs = 0;
    const MainWin::ListEdit sorts[2] = {MainWin::ListEdit::SortByName,
                                        MainWin::ListEdit::SortByFolder};
    for (int i = 0; i < 2; ++i) {
        QAction *sort = window.listEditItem(sorts[i]);
        ms[i] = frame(bench.viewport(), [sort] { sort->trigger(); });
        QAbstractItemView *view = bench.view();
        view->setFocus();
        const double undo = frame(
            bench.viewport(), [view] { QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); });
        undoMs = std::max(undoMs, undo);
        if (ms[i] < 0 || undo < 0 || bench.rows() != rows) {
            std::fprintf(stderr, "tallomir-bench: the sort changed nothing that shows\n");
            return 1;
        }
    }
    printFigures(QStringLiteral("ms=%1 folder_ms=%2 undo_ms=%3 rows=%4")
                     .arg(ms[0], 0, 'f', 3)
                     .arg(ms[1], 0, 'f', 3)
                     .arg(undoMs, 0, 'f', 3)
                     .arg(rows));
    return 0;
}

int benchTags(int count)
{
    QTemporaryDir files;
    PlayList entries;
    if (!makeTaggedCopies(files, count, entries))
        return 1;

    BenchFormats formats;
    WiredWindow window;
    window.start(QString());
    window.PlayListView()->setViewMode(ViewMode::Details);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "tallomir-bench: the window was not shown\n");
        return 1;
    }
    settle();

    // The window's answer: the gaps between the ticks of a 10 ms timer (what a user's event
    // waits at most), and a page scroll every 100 ms timed to its end.
    std::vector<double> gaps, scrolls;
    double lastTick = 0;
    int ticks = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = benchNowMs();
        if (lastTick > 0)
            gaps.push_back(now - lastTick - 10);
        lastTick = now;
        if (++ticks % 10 == 0) {
            QAbstractItemView *view = window.PlayListView()->currentView();
            const double start = benchNowMs();
            QTest::keyClick(view, ticks % 200 < 100 ? Qt::Key_PageDown : Qt::Key_PageUp);
            view->viewport()->repaint();
            scrolls.push_back(benchNowMs() - start);
            lastTick = benchNowMs();
        }
    });
    QEventLoop loop;
    BackgroundTagger *tagger = window.tagger();
    QObject::connect(tagger, &BackgroundTagger::progressChanged, &loop, [&] {
        if (!tagger->isRunning())
            loop.quit();
    });
    const double start = benchNowMs();
    window.playListEntries()->replaceAll(std::move(entries));
    tick.start(10);
    loop.exec();
    const double ms = benchNowMs() - start;
    tick.stop();

    const PlayList &tagged = window.playListEntries()->entries();
    int titled = 0;
    for (qsizetype i = 0; i < tagged.size(); ++i)
        titled += tagged.hasMetadata(i);
    if (titled != count) {
        std::fprintf(stderr, "tallomir-bench: %d of %d files tagged\n", titled, count);
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 rate=%2 gap_max_ms=%3 gap_median_ms=%4 scroll_max_ms=%5 "
                                "files=%6")
                     .arg(ms, 0, 'f', 3)
                     .arg(count / ms * 1000, 0, 'f', 0)
                     .arg(max(gaps), 0, 'f', 3)
                     .arg(median(gaps), 0, 'f', 3)
                     .arg(max(scrolls), 0, 'f', 3)
                     .arg(count));
    return 0;
}

int benchTagFloor(int count)
{
    QTemporaryDir files;
    PlayList entries;
    if (!makeTaggedCopies(files, count, entries))
        return 1;
    std::vector<std::string> paths;
    paths.reserve(size_t(count));
    for (qsizetype i = 0; i < entries.size(); ++i)
        paths.push_back(
            QFile::encodeName(entries.Folder(i) + QLatin1Char('/') + entries.fileName(i))
                .toStdString());
    cpu_set_t set;
    CPU_ZERO(&set);
    const int threads =
        sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;

    // Each thread its own files, one after another, as TagLib's own example reads them.
    std::atomic<size_t> next{0};
    std::atomic<int> titled{0};
    const double start = benchNowMs();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            constexpr size_t Step = 32;
            for (size_t first; (first = next.fetch_add(Step)) < paths.size();) {
                for (size_t i = first; i < std::min(first + Step, paths.size()); ++i) {
                    const TagLib::FileRef file(paths[i].c_str(), true,
                                               TagLib::AudioProperties::Fast);
                    if (file.isNull() || !file.tag())
                        continue;
                    const std::string title = file.tag()->title().to8Bit(true);
                    const std::string artist = file.tag()->artist().to8Bit(true);
                    const int length =
                        file.audioProperties() ? file.audioProperties()->lengthInMilliseconds() : 0;
                    titled += !title.empty() && !artist.empty() && length >= 0;
                }
            }
        });
    for (std::thread &worker : workers)
        worker.join();
    const double ms = benchNowMs() - start;
    if (titled != count) {
        std::fprintf(stderr, "tallomir-bench: %d of %d files tagged\n", titled.load(), count);
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 rate=%2 threads=%3")
                     .arg(ms, 0, 'f', 3)
                     .arg(count / ms * 1000, 0, 'f', 0)
                     .arg(threads));
    return 0;
}

int benchLoadWait(const QString &listPath, int copies, int viewMode)
{
    QFile source(listPath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tallomir-bench: %s cannot be read\n", qPrintable(listPath));
        return 1;
    }
    const QByteArray header = source.readLine();
    // Without the empty line that ends the body, but for the last copy's.
    QByteArray body = source.readAll();
    while (body.endsWith("\r\n\r\n"))
        body.chop(2);
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("large.m3u"));
    {
        QFile large(path);
        bool written = large.open(QIODevice::WriteOnly) && large.write(header) == header.size();
        for (int k = 0; written && k < copies; ++k)
            written = large.write(body) == body.size();
        written = written && large.write("\r\n") == 2;
        if (!written) {
            std::fprintf(stderr, "tallomir-bench: %s cannot be written\n", qPrintable(path));
            return 1;
        }
    }

    BenchFormats formats;
    WiredWindow window;
    window.start(QString());
    if (viewMode >= 0)
        window.PlayListView()->setViewMode(ViewMode(viewMode));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "tallomir-bench: the window was not shown\n");
        return 1;
    }
    settle();

    // The gaps between the ticks of a 10 ms timer: while the worker reads, and from the
    // hand-over of the list (its reset, on the window's thread) until the view has placed its
    // last row. The reset itself is also timed by itself.
    std::vector<double> gaps, handOverGaps;
    double lastTick = 0;
    double handOverStart = 0;
    double handOverMs = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = benchNowMs();
        if (lastTick > 0)
            (handOverStart > 0 ? handOverGaps : gaps).push_back(now - lastTick - 10);
        lastTick = now;
    });
    PlayListModel *model = window.playListEntries();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset,
                     [&] { handOverStart = benchNowMs(); });
    QObject::connect(model, &QAbstractItemModel::modelReset,
                     [&] { handOverMs = benchNowMs() - handOverStart; });
    const double start = benchNowMs();
    tick.start(10);
    loadAndWait(window, path, work.path());
    const double ms = benchNowMs() - start;
    if (model->rowCount() == 0) {
        std::fprintf(stderr, "tallomir-bench: nothing loaded\n");
        return 1;
    }
    QAbstractItemView *view = window.PlayListView()->currentView();
    const QModelIndex lastRow = model->index(model->rowCount() - 1, 0);
    const double giveUp = benchNowMs() + 10000;
    while (!view->visualRect(lastRow).isValid() && benchNowMs() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    const double laidOutMs = benchNowMs() - handOverStart;
    // A few ticks more: the wait that a step of the hand-over made is told by the tick after it.
    const double settled = benchNowMs() + 50;
    while (benchNowMs() < settled)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    tick.stop();
    if (!view->visualRect(lastRow).isValid()) {
        std::fprintf(stderr, "tallomir-bench: the last row was never placed\n");
        return 1;
    }
    printFigures(QStringLiteral("ms=%1 gap_max_ms=%2 gap_median_ms=%3 handover_ms=%4 entries=%5 "
                                "handover_gap_max_ms=%6 laid_out_ms=%7")
                     .arg(ms, 0, 'f', 3)
                     .arg(max(gaps), 0, 'f', 3)
                     .arg(median(gaps), 0, 'f', 3)
                     .arg(handOverMs, 0, 'f', 3)
                     .arg(model->rowCount())
                     .arg(max(handOverGaps), 0, 'f', 3)
                     .arg(laidOutMs, 0, 'f', 3));
    return 0;
}

int benchRepairWait(const QString &listPath, const QString &folder)
{
    BenchFormats formats;
    WiredWindow window;
    window.start(QString());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "tallomir-bench: the window was not shown\n");
        return 1;
    }
    loadAndWait(window, listPath, QString());
    const int rows = window.playListEntries()->rowCount();
    if (rows == 0) {
        std::fprintf(stderr, "tallomir-bench: nothing loaded\n");
        return 1;
    }
    settle();

    // The gaps between the ticks of a 10 ms timer from the start of the search until its
    // message, which is closed as soon as it shows.
    std::vector<double> gaps;
    double lastTick = 0;
    QString message;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = benchNowMs();
        if (lastTick > 0)
            gaps.push_back(now - lastTick - 10);
        lastTick = now;
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    ListRepair *repair = window.listRepair();
    bool finished = false;
    QObject::connect(repair, &ListRepair::searchFinished, [&] { finished = true; });
    const double start = benchNowMs();
    tick.start(10);
    repair->startSearch(folder);
    const double giveUp = start + 120000;
    while (!finished && benchNowMs() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    const double ms = benchNowMs() - start;
    tick.stop();
    if (!finished || window.playListEntries()->rowCount() != rows) {
        std::fprintf(stderr, "tallomir-bench: the search did not finish\n");
        return 1;
    }
    std::fprintf(stderr, "tallomir-bench: %s\n", qPrintable(message));
    printFigures(QStringLiteral("ms=%1 gap_max_ms=%2 gap_median_ms=%3 entries=%4")
                     .arg(ms, 0, 'f', 3)
                     .arg(max(gaps), 0, 'f', 3)
                     .arg(median(gaps), 0, 'f', 3)
                     .arg(rows));
    return 0;
}
