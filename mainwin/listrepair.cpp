/*
 * Repairs entries whose files have moved, either by swapping one folder for another at once or by
 * searching a folder on a worker thread. startSearch shares a Job between the thread and the
 * window: the thread works on the copied entries and reports through found, plan and done, while
 * the timer runs poll to show the count and pass on a cancel. When poll sees done, finishSearch
 * joins the thread and applies the plan as one edit, but only if the search was complete and the
 * list kept its rows meanwhile.
 */
#include "listrepair.h"

#include "folderdropprogress.h"
#include "foldermap.h"
#include "nameindex.h"
#include "pathhelpers.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "repairplan.h"
#include "replacefolderdialog.h"
#include "reporter.h"
#include "systemnames.h"

#include <QTimer>

#include <atomic>

namespace {

// How often the window looks at the search's progress.
constexpr int PollMilliseconds = 40;

} // namespace

// Held by shared pointer from both the window and the thread. While the search runs, the two sides
// exchange only the atomics; plan is a plain field, so the window may read it only after it has
// seen done.
struct ListRepair::Job
{
    PlayList entries; // a copy: the list may change meanwhile
    QString folder;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::atomic<qsizetype> found{0};
    std::optional<RepairPlan> plan; // set before done
};

ListRepair::ListRepair(PlayListEditor *editor, std::function<QString()> folder, Reporter &reporter,
                       QWidget *window)
    : QObject(window), m_editor(editor), m_folder(std::move(folder)), m_reporter(reporter),
      m_window(window), m_timer(new QTimer(this))
{
    m_askFolder = [window](const QString &title, const QString &start) {
        return askFolderWithDialog(window, title, start);
    };
    // m_askFolder is read when the dialog is made, so an asker set later serves this dialog too.
    m_askFolders = [this](const QString &offered) -> std::optional<std::pair<QString, QString>> {
        ReplaceFolderDialog dialog(offered, m_askFolder, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::pair{dialog.oldFolder(), dialog.newFolder()};
    };
    m_timer->setInterval(PollMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &ListRepair::poll);
    // A list changed while it is searched no longer has the rows the search found.
    PlayListModel *model = editor->model();
    const auto changed = [this] { m_listChanged = true; };
    // dataChanged is not among these signals: a change that leaves the rows in place does not void
    // the search.
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
}

ListRepair::~ListRepair()
{
    // Cancel comes before the join, so that the wait lasts only until the worker notices it. The
    // join cannot be left out: destroying a std::thread that is still joinable ends the program.
    if (m_job)
        m_job->cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

QString ListRepair::replacedText(qsizetype changed, qsizetype there)
{
    return tr("Changed the folder of %Ln entries;", nullptr, int(changed)) + u' ' +
           tr("%Ln of them now exist.", nullptr, int(there));
}

// missing includes the ambiguous files, as finishSearch adds the two up; the candidates are
// therefore mentioned only when missing is above 0.
QString ListRepair::foundText(qsizetype found, qsizetype lookedFor, qsizetype missing,
                              qsizetype ambiguous)
{
    if (lookedFor == 0)
        return tr("No file of the play list is missing.");
    QString text = tr("Found %L1 of %Ln missing files", nullptr, int(lookedFor)).arg(found);
    if (missing > 0) {
        text += tr("; %Ln are still missing", nullptr, int(missing));
        if (ambiguous > 0)
            text += tr(", %Ln of them has several candidates", nullptr, int(ambiguous));
    }
    return text + u'.';
}

// Starts from the first missing entry's folder, split into parts, and cuts it back to what each
// further one has in common with it. With / as separator, /music/a/x and /music/a/y agree in the
// parts "", "music" and "a", which gives /music/a.
QString ListRepair::sharedMissingFolder() const
{
    const PlayList &entries = m_editor->model()->entries();
    std::optional<QStringList> shared;
    quint32 lastFolder = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString folder = entries.Folder(i);
        // A drive path from Windows is missing here whether looked at or not; an address is
        // no file.
        if (!entries.isMissing(i) && folder.startsWith(PathSeparator))
            continue;
        if (RepairPlan::isUrl(folder))
            continue;
        // Neighbouring entries often share a folder, which need not be compared twice. The test of
        // shared comes first because lastFolder's initial 0 says nothing until a folder has been
        // taken.
        if (shared && entries.folderNumber(i) == lastFolder)
            continue;
        lastFolder = entries.folderNumber(i);
        const QStringList parts = folder.split(PathSeparator);
        if (!shared) {
            shared = parts;
            continue;
        }
        qsizetype same = 0;
        while (same < shared->size() && same < parts.size() && shared->at(same) == parts.at(same))
            ++same;
        shared->resize(same);
    }
    if (!shared)
        return QString();
    const QString folder = shared->join(PathSeparator);
    // /music and /video share only the empty part before the first separator, which joins to an
    // empty text although the root is common; the separator stands for it. No common part at all
    // gives an empty result.
    return folder.isEmpty() && !shared->isEmpty() ? QString(PathSeparator) : folder;
}

void ListRepair::replaceFolder()
{
    if (const std::optional<std::pair<QString, QString>> folders =
            m_askFolders(sharedMissingFolder()))
        replaceFolder(folders->first, folders->second);
}

// Folders that the map refuses end this without a message. If no entry matches, the list and its
// undo stack stay untouched, but the notice still appears with its zero counts.
void ListRepair::replaceFolder(const QString &from, const QString &to)
{
    FolderMap map;
    if (!map.add(from, to))
        return;
    const PlayList &entries = m_editor->model()->entries();
    const std::vector<RepairPlan::Change> changes = RepairPlan::mapChanges(entries, map);
    qsizetype there = 0;
    for (const RepairPlan::Change &change : changes)
        there += RepairPlan::fileIsThere(change.to) ? 1 : 0;
    if (!changes.empty())
        m_editor->replace(RepairPlan::repointed(entries, changes), tr("Replace folder"));
    m_reporter.notice(replacedText(qsizetype(changes.size()), there), ProgramName);
}

void ListRepair::findMissingFiles()
{
    if (searching())
        return;
    if (const std::optional<QString> folder = m_askFolder(tr("Find missing files"), m_folder()))
        startSearch(*folder);
}

void ListRepair::startSearch(const QString &folder)
{
    if (searching())
        return;
    auto job = std::make_shared<Job>();
    job->entries = m_editor->model()->entries();
    job->folder = folder;
    // From here searching() is true, which keeps a second search from starting and assigning to a
    // running m_thread.
    m_job = job;
    m_listChanged = false;
    m_progress = std::make_unique<FolderDropProgress>(
        m_window, tr("Looking for the missing files in the folder: %1 files seen"));
    // The thread captures the job alone and never the window's object, so it touches neither the
    // model nor any widget.
    m_thread = std::thread([job] {
        NameIndex index;
        const bool walked = index.build({job->folder}, false, [&job](qsizetype found) {
            job->found = found;
            return !job->cancel;
        });
        if (walked && !job->cancel)
            job->plan.emplace(job->entries, FolderMap(), &index, MissingFileMatcher::TagSource(),
                              &job->cancel);
        // Set last, after plan is complete, because poll takes it as leave to read plan. It is set
        // after a cancelled walk as well, or the search would never be finished.
        job->done = true;
    });
    m_timer->start();
}

void ListRepair::cancelSearch()
{
    if (m_job)
        m_job->cancel = true;
}

void ListRepair::poll()
{
    if (!m_job)
        return;
    // Looked at before done, so that a Cancel noticed in the last poll still discards a plan that
    // is ready.
    if (!m_progress->show(m_job->found))
        m_job->cancel = true;
    if (m_job->done)
        finishSearch();
}

void ListRepair::finishSearch()
{
    m_timer->stop();
    m_thread.join();
    // Moving the job out makes searching() false, so whoever receives searchFinished() can start
    // the next search.
    const std::shared_ptr<Job> job = std::move(m_job);
    m_progress.reset();
    // Worked out before the replacement below, which changes the list itself. A search that fails
    // this test ends without a notice, with searchFinished() alone.
    const bool usable = !job->cancel && job->plan && job->plan->isComplete() && !m_listChanged;
    if (usable) {
        const RepairPlan &plan = *job->plan;
        if (!plan.changed().empty())
            m_editor->replace(plan.applied(m_editor->model()->entries()), tr("Find missing files"));
        m_reporter.notice(foundText(plan.found(), plan.lookedFor(),
                                    qsizetype(plan.missing().size() + plan.ambiguous().size()),
                                    qsizetype(plan.ambiguous().size())),
                          ProgramName);
    }
    emit searchFinished();
}
