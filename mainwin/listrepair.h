#pragma once

#include "folderasker.h"
#include "playlist.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

class FolderDropProgress;
class PlayListEditor;
class QTimer;
class QWidget;
class Reporter;

// The play list's repairs: a folder replaced by another at the start of the entries' folders,
// and the missing files looked for under a folder, walked on a thread of its own while the
// window goes on (with the progress and Cancel of the folder drops). Each is one step of the
// editor's undo stack, and ends with a message saying what it did.
class ListRepair : public QObject
{
    Q_OBJECT

public:
    // Asks for the old and the new folder, the old one offered; nothing when cancelled.
    using FoldersAsker = std::function<std::optional<std::pair<QString, QString>>(const QString &)>;

    // folder gives the displayed folder, where the search's folder dialog starts.
    ListRepair(PlayListEditor *editor, std::function<QString()> folder, Reporter &reporter,
               QWidget *window);
    ~ListRepair() override;

    // Replaceable for tests: the replace dialog, and the folder dialog.
    void setFoldersAsker(FoldersAsker asker) { m_askFolders = std::move(asker); }
    void setFolderAsker(FolderAsker asker) { m_askFolder = std::move(asker); }

    // "Replace folder…": asks, then re-points.
    void replaceFolder();
    // Re-points every entry whose path starts with the folder from (at a folder boundary) to
    // the same place under to, as one step; says how many changed and how many now exist.
    void replaceFolder(const QString &from, const QString &to);
    // The longest folder that the entries whose files are missing share; "" when none is.
    QString sharedMissingFolder() const;

    // "Find missing files…": asks for the folder, then searches it.
    void findMissingFiles();
    // Starts the search under folder; searchFinished() follows.
    void startSearch(const QString &folder);
    bool searching() const { return m_job != nullptr; }
    // Stops a search: nothing changes.
    void cancelSearch();

    // "Changed the folder of 12 entries; 10 of them now exist."
    static QString replacedText(qsizetype changed, qsizetype there);
    // "Found 12 of 15 missing files; 3 are still missing, 1 of them has several candidates."
    static QString foundText(qsizetype found, qsizetype lookedFor, qsizetype missing,
                             qsizetype ambiguous);

signals:
    // The search ended, done or not.
    void searchFinished();

private:
    struct Job;

    void poll();
    void finishSearch();

    PlayListEditor *m_editor;
    std::function<QString()> m_folder;
    Reporter &m_reporter;
    QWidget *m_window;
    FoldersAsker m_askFolders;
    FolderAsker m_askFolder;
    std::shared_ptr<Job> m_job;
    std::thread m_thread;
    QTimer *m_timer;
    std::unique_ptr<FolderDropProgress> m_progress;
    bool m_listChanged = false; // while searching
};
