#pragma once

#include "buttoncolumn.h"
#include "filechooser.h"
#include "listpopup.h"
#include "playlistchannel.h"
#include "playlistloader.h"
#include "statusline.h"
#include "topline.h"

#include <QWidget>

#include <functional>
#include <memory>

class BackgroundTagger;
class FileListModel;
class FilterBox;
class FormatCatalogue;
class ListSummary;
class ImageButton;
class ListPane;
class ListRepair;
class PlayListDocument;
class PlayListDrops;
class PlayListEditor;
class PlayListModel;
class PlayListOperations;
class PlayListWriter;
class SettingsStore;
class WindowCommands;
class WindowKeys;
class WindowLayout;
class WindowReporter;
class WindowState;
class QLabel;
class QPushButton;
class QMenu;
class QAction;

// The main window: the file view on the left, the column of image buttons, the play list on
// the right, the filter box above and the status bar below. The settings store, the formats
// core and the reporter are given to it. Places and sizes are worked out in twips. Every change
// of the play list goes through its editor, so that it can be undone. The window wires its
// controls to the parts that do the work: the list's document (its file, title, Open and Save,
// the question at closing), the drops, and the state kept between runs.
class MainWin : public QWidget
{
    Q_OBJECT

public:
    // The image buttons from the top, as the column numbers them.
    using ButtonIndex = ButtonColumn::ButtonIndex;
    static constexpr ButtonIndex OpenButton = ButtonColumn::OpenButton,
                                 SaveButton = ButtonColumn::SaveButton,
                                 RemoveButton = ButtonColumn::RemoveButton,
                                 UpButton = ButtonColumn::UpButton,
                                 DownButton = ButtonColumn::DownButton,
                                 FolderButton = ButtonColumn::FolderButton,
                                 SettingsButton = ButtonColumn::SettingsButton,
                                 ButtonCount = ButtonColumn::ButtonCount;
    // The play list's popup items after the view modes.
    using ListEdit = ListPopup::Edit;

    MainWin(SettingsStore &store, FormatCatalogue &catalogue, PlayListWriter &writer,
            WindowReporter &reporter, QWidget *parent = nullptr);
    ~MainWin() override;

    // Start-up with the whole command-line text, empty or the path of a play list: the list is
    // loaded, then the stored state restored (it wins over what the list set), and started
    // tells the end. A failure is shown and the start goes on, with defaults for the settings
    // that could not be read.
    void start(const QString &commandLine);
    bool hasStarted() const { return m_started; }
    // The program's start, run in its event loop: start(), then the window shown once started.
    // A message shown during the start (a list that cannot be opened, a damaged store) ends
    // nothing: the window appears after it.
    void startUp(const QString &commandLine);

    // The displayed folder; setFolder() changes it with the status bar and the file view.
    QString Folder() const { return m_folder; }
    // The image button pressed last, which a release over it must match.
    qint16 pressedButton() const { return m_buttons->pressedButton(); }
    // The list the popup was opened over: 1 the file view, 2 the play list.
    qint16 menuTarget() const { return m_popup->menuTarget(); }

    void setFolder(const QString &folder);
    void FVRefresh();
    BackgroundTagger *tagger() const { return m_tagger; }
    // "Replace folder…" and "Find missing files…".
    ListRepair *listRepair() const { return m_repair; }
    // The tags' progress beside the folder; "" when no tags are being read.
    QString tagProgressText() const { return m_statusLine->progress(); }
    // The play list's entries and length at the status bar's right end; "" while hidden.
    QString summaryText() const { return m_statusLine->summary(); }
    // Starts loading a play list; at its end, playListLoadEnded after the finish (status bar,
    // file view, buttons). The window goes on answering meanwhile; after a while the status bar
    // shows the progress with a Cancel button, and Esc cancels too. A cancelled load leaves
    // everything as it was.
    void LoadPlayList(const QString &path, const QString &defaultFolder,
                      const PlayListChannel &channel = {});
    bool loading() const;
    void cancelLoad();
    // The load's progress beside the folder; "" while none is shown.
    QString loadProgressText() const { return m_statusLine->loadProgress(); }
    QPushButton *cancelLoadButton() const { return m_statusLine->cancelButton(); }

    void setStatusText(const QString &text) { m_statusLine->setText(text); }
    QString statusText() const { return m_statusLine->text(); }

    // The Folder button's command and the About hot spot's; the dialogs come with them.
    void showFolderChooser();
    void showAboutBox();

    // A release over the column's picture at Y twips from its top.
    void backPicMouseUp(int yTwips);

    // Lays the window out for a client area of the given size, in twips.
    void layOut(int clientWidth, int clientHeight);

    void setFileChooser(FileChooser chooser);

    // Parts, for the dialogs and the tests.
    SettingsStore &settingsStore() const { return m_store; }
    FormatCatalogue &formatCatalogue() const { return m_catalogue; }
    PlayListModel *playListEntries() const { return m_playList; }
    FileListModel *fileNames() const { return m_files; }
    ListPane *FileView() const { return m_fileView; }
    ListPane *PlayListView() const { return m_playListView; }
    FilterBox *FileType() const { return m_topLine->fileType(); }
    ImageButton *TButton(int index) const { return m_buttons->imageButton(index); }
    QMenu *ViewMenu() const { return m_popup->menu(); }
    QAction *viewMenuItem(ViewMode mode) const { return m_popup->modeItem(mode); }
    QAction *listEditItem(ListEdit item) const { return m_popup->editItem(item); }
    PlayListEditor *editor() const { return m_editor; }
    // Removing and moving the entries, as the commands do.
    PlayListOperations *playListOperations() const { return m_operations; }
    QLabel *BackPic() const { return m_buttons->backPicture(); }
    QLabel *PlayListLabel() const { return m_topLine->playListLabel(); }

signals:
    // A load of a play list has ended, however it ended, and its finish is made.
    void playListLoadEnded();
    // The start has ended.
    void started();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    // The file view and the play list's view.
    void createLists();
    // What works on the play list beside its editor: its commands, popup, repairs and tagger.
    void createPlayListParts();
    void createShortcuts();
    void openPlayList();
    void endLoad(const PlayListLoader::Request &request,
                 std::optional<PlayListReader::Result> result, const QString &folder);
    // Status bar, file view and buttons after a load.
    void finishLoad(const PlayListLoader::Request &request,
                    std::optional<PlayListReader::Result> result, const QString &folder);
    void finishStart();
    void announceStart();
    void showTagProgress();
    // The commands on the entries enabled while the play list has any.
    void followPlayList();
    // The displayed folder as the parts read it, at the moment they need it.
    std::function<QString()> folderSource() const;

    QString m_folder;
    SettingsStore &m_store;
    FormatCatalogue &m_catalogue;
    PlayListWriter &m_writer;
    WindowReporter &m_reporter;
    std::unique_ptr<WindowState> m_state;
    std::unique_ptr<WindowLayout> m_layout;

    PlayListModel *m_playList = nullptr;
    PlayListEditor *m_editor = nullptr;
    PlayListOperations *m_operations = nullptr;
    PlayListDocument *m_document = nullptr;
    PlayListDrops *m_drops = nullptr;
    FileListModel *m_files = nullptr;
    ListPane *m_fileView = nullptr;
    ListPane *m_playListView = nullptr;
    TopLine *m_topLine = nullptr;
    StatusLine *m_statusLine = nullptr;
    BackgroundTagger *m_tagger = nullptr;
    ListSummary *m_summary = nullptr;
    ButtonColumn *m_buttons = nullptr;
    WindowCommands *m_commands = nullptr;
    WindowKeys *m_keys = nullptr;
    ListPopup *m_popup = nullptr;
    ListRepair *m_repair = nullptr;
    // Keeps the frame on screen once the window manager has put one round the window.
    void keepFrameOnScreen();
    bool m_placedOnScreen = false;
    bool m_awaitingFrame = false;
    // From a load's end until its result is judged.
    bool m_loadEnding = false;
    // The manager's requests before the load under way: its prompt opened one if they grew.
    int m_requestsBeforeLoad = 0;
    bool m_started = false;
};
