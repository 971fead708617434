/*
 * Turns drops on the play list into edits: its own rows are moved, files are added at once, and
 * folders are walked on a second thread. Walks wait in a queue and run one at a time, from
 * startWalk to finishWalk, which starts the next. The walker reaches the window only through
 * queued calls, so the editor and the dialog are used on the window's thread alone. Both sides
 * share a FolderWalk: atomics carry the count and the cancel, a gate holds the walker back, and
 * the join hands over the entries.
 */
#include "playlistdrops.h"

#include "filelistmodel.h"
#include "filterbox.h"
#include "folderdropprogress.h"
#include "folderscanner.h"
#include "listpane.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "windowreporter.h"

#include <QItemSelectionModel>
#include <QMimeData>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// How often the window shows the count of a long walk.
constexpr int ProgressMilliseconds = 40;

} // namespace

// A dropped folder's walk: what it reads, read on the walker's thread; what it found, taken
// once the walk has ended.
struct PlayListDrops::FolderWalk
{
    // The inputs down to pattern are read by the walker without a lock, so they must be complete
    // before the thread starts and stay unchanged after.
    QList<QUrl> urls;
    std::optional<QString> text;
    QString folder;
    QRegularExpression pattern;
    // Written by the walker; the window may read it only after joining the thread.
    PlayList entries;
    std::atomic<bool> cancel{false};
    std::atomic<qsizetype> found{0};

    // Past the quiet count the walk waits until its dialog is up and the window has had its
    // turn, so that a long walk always shows it and a Cancel at once keeps what it counted.
    std::mutex mutex;
    std::condition_variable gateOpened;
    bool gateAsked = false;
    bool gateOpen = false;

    // The gate stays open once opened, so later counts pass without waiting and opening it again
    // does no harm.
    void openGate()
    {
        const std::lock_guard lock(mutex);
        gateOpen = true;
        gateOpened.notify_all();
    }
};

PlayListDrops::PlayListDrops(PlayListModel *playList, PlayListEditor *editor,
                             ListPane *playListView, std::function<QString()> folder,
                             const FilterBox *filter, WindowReporter &reporter, QWidget *window)
    : QObject(window), m_playList(playList), m_editor(editor), m_playListView(playListView),
      m_folder(std::move(folder)), m_filter(filter), m_reporter(reporter), m_window(window),
      m_progressTimer(new QTimer(this))
{
    m_progressTimer->setInterval(ProgressMilliseconds);
    connect(m_progressTimer, &QTimer::timeout, this, &PlayListDrops::showWalk);
    m_playList->setDropFolder(m_folder);
    m_playList->setDropHandler(
        [this](const QMimeData *data, int row) { return takeDrop(data, row); });
    connect(m_playList, &PlayListModel::dropped, this, &PlayListDrops::added);
}

PlayListDrops::~PlayListDrops()
{
    // A walk under way is let go: what it found is not added.
    if (m_walk) {
        // Cancel is set before the gate opens, so the woken walker sees it. Without the opening a
        // waiting walker would never end and the join would hang.
        m_walk->cancel = true;
        m_walk->openGate();
    }
    if (m_walker.joinable())
        m_walker.join();
}

void PlayListDrops::addSelectedFiles(const ListPane *fileView, const FileListModel *files)
{
    const QModelIndexList selected = fileView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The caller owns what mimeData returns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> data(files->mimeData(selected));
    m_playList->dropMimeData(data.get(), Qt::CopyAction, -1, -1, QModelIndex());
}

bool PlayListDrops::takeDrop(const QMimeData *data, int row)
{
    // The list's own rows are tried first, so that dragging inside the list moves entries instead
    // of adding them again.
    if (const std::optional<QList<int>> rows = m_playList->draggedRows(data)) {
        // A drop on no particular row goes to the end. The row matters only to moves; files and
        // folders are added without it.
        const int destination = row < 0 ? m_playList->rowCount() : row;
        const int first = m_editor->move(*rows, destination, QStringLiteral("Move"));
        if (first >= 0)
            selectRows(first, int(rows->size()));
        return true;
    }
    if (PlayListModel::dropHasFolders(data)) {
        // Read on the walker's thread, after the drop is over, so that neither the program
        // the files came from nor the window waits; the filter and folder are those of the
        // moment of the drop.
        auto walk = std::make_shared<FolderWalk>();
        // Copied, because the drop's data need not outlive the drop.
        walk->urls = data->urls();
        if (data->hasText())
            walk->text = data->text();
        walk->folder = m_folder();
        walk->pattern = FileListModel::patternFor(m_filter->text());
        m_waitingWalks.push_back(std::move(walk));
        QMetaObject::invokeMethod(this, &PlayListDrops::startWalk, Qt::QueuedConnection);
        return true;
    }
    bool accepted = false;
    const PlayList entries = PlayListModel::entriesFromDrop(data, m_folder(), &accepted);
    if (!accepted)
        return false;
    m_editor->add(entries, QStringLiteral("Add"));
    return true;
}

void PlayListDrops::startWalk()
{
    // A drop during a walk just stays in the queue; finishWalk calls this again.
    if (m_walk || m_waitingWalks.empty())
        return;
    m_walk = std::move(m_waitingWalks.front());
    m_waitingWalks.pop_front();
    const std::shared_ptr<FolderWalk> walk = m_walk;
    m_progress = std::make_unique<FolderDropProgress>(m_window, QString(), [walk] {
        walk->cancel = true;
        walk->openGate();
    });
    // The thread object must not be joinable here, or the assignment would end the program;
    // finishWalk joins it before the next start.
    m_walker = std::thread([this, walk] {
        FolderScanner scanner(walk->pattern, [this, walk](qsizetype found) {
            walk->found = found;
            if (found > FolderDropProgress::QuietFiles) {
                std::unique_lock lock(walk->mutex);
                if (!walk->gateAsked) {
                    // Asks for the dialog once per walk, without waiting for the timer's next
                    // turn.
                    walk->gateAsked = true;
                    QMetaObject::invokeMethod(this, &PlayListDrops::showWalk, Qt::QueuedConnection);
                }
                walk->gateOpened.wait(lock, [&walk] { return walk->gateOpen; });
            }
            // Read after the wait, so a Cancel that opened the gate takes effect at this very
            // count.
            return !walk->cancel;
        });
        QMimeData data;
        data.setUrls(walk->urls);
        if (walk->text)
            data.setText(*walk->text);
        walk->entries = PlayListModel::entriesFromDrop(
            &data, walk->folder, nullptr, [&scanner](const QString &dropped, PlayList &found) {
                return scanner.scan(dropped, found);
            });
        // Posted last, when the entries are complete.
        QMetaObject::invokeMethod(this, &PlayListDrops::finishWalk, Qt::QueuedConnection);
    });
    m_progressTimer->start();
}

void PlayListDrops::showWalk()
{
    // A queued or timed call can arrive after finishWalk has cleared the walk.
    if (!m_walk)
        return;
    if (!m_progress->show(m_walk->found))
        m_walk->cancel = true;
    // The zero timer gives the event loop a turn before the gate opens. By then another walk may
    // be running, so the pointers are compared; the captured one keeps its walk alive, so its
    // address cannot be reused.
    if (m_progress->shown())
        QTimer::singleShot(0, this, [this, walk = m_walk] {
            if (walk == m_walk)
                openWalkGate();
        });
}

void PlayListDrops::openWalkGate()
{
    if (!m_progress->show(m_walk->found))
        m_walk->cancel = true;
    m_walk->openGate();
}

void PlayListDrops::finishWalk()
{
    m_progressTimer->stop();
    m_walker.join();
    // Leaves m_walk null, which is what lets startWalk take the next one.
    const std::shared_ptr<FolderWalk> walk = std::move(m_walk);
    m_progress.reset();
    m_reporter.guarded([&] {
        // A cancelled walk comes here too, and what it had gathered is added.
        m_editor->add(walk->entries, QStringLiteral("Add"));
        emit added();
    });
    // Outside the guarded call, so that the queue goes on whatever became of this add.
    startWalk();
}

void PlayListDrops::selectRows(int first, int count)
{
    const QModelIndex top = m_playList->index(first, 0);
    // The last row is included: first 4 and count 3 select rows 4 to 6, over all columns.
    const QModelIndex bottom = m_playList->index(first + count - 1, PlayListModel::ColumnCount - 1);
    QItemSelectionModel *selection = m_playListView->selectionModel();
    selection->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection just made.
    selection->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
}
