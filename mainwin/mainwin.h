#pragma once

#include "buttoncolumn.h"
#include "filechooser.h"
#include "playlistchannel.h"

#include <QWidget>

#include <functional>
#include <memory>

enum class Control;
class BackgroundTagger;
class FileListModel;
class FilterBox;
class FormatCatalogue;
class ImageButton;
class ListPane;
class ViewModeMenu;
class PlayListDocument;
class PlayListDrops;
class PlayListEditor;
class PlayListModel;
class PlayListReader;
class PlayListWriter;
class SettingsStore;
class StatusLine;
class WindowReporter;
class WindowKeys;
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
    enum class ListEdit {
        SortByName,
        SortByFolder,
        Shuffle,
        RemoveDuplicates,
        SelectAll,
        RemoveMissing,
        Count
    };

    MainWin(SettingsStore &store, FormatCatalogue &catalogue, PlayListReader &reader,
            PlayListWriter &writer, WindowReporter &reporter, QWidget *parent = nullptr);
    ~MainWin() override;

    // Start-up with the whole command-line text. A failure is shown and the start goes on, with
    // defaults for the settings that could not be read. False after the uninstall start: the
    // window must then not be shown, and closing it saves nothing.
    bool Start(const QString &commandLine);

    // The displayed folder. Whoever changes it also sets the status bar (SetStatusText).
    QString Folder;
    qint16 PressedButton = 0;
    qint16 MenuTarget = 0;
    bool Uninstalling = false;

    void FVRefresh();
    void RemoveSelectedEntries();
    // Removes the entries whose files were found missing.
    void RemoveMissingFiles();
    BackgroundTagger *Tagger() const { return m_tagger; }
    // The tags' progress beside the folder; "" when no tags are being read.
    QString TagProgressText() const;
    void MoveEntryUp();
    void MoveEntryDown();
    // Loads a play list and makes the finish: status bar, file view, buttons. The window goes
    // on answering meanwhile; after a while the status bar shows the progress with a Cancel
    // button, and Esc cancels too. A cancelled load leaves everything as it was.
    void LoadPlayList(const QString &path, const QString &defaultFolder,
                      const PlayListChannel &channel = {});
    bool Loading() const;
    void CancelLoad();
    // The load's progress beside the folder; "" while none is shown.
    QString LoadProgressText() const;
    QPushButton *CancelLoadButton() const;
    // Adds the file view's selected files to the end of the play list, as a drop of them does.
    void AddSelectedFiles();

    void SetStatusText(const QString &text);
    QString StatusText() const;

    // The Folder button's command and the About hot spot's; the dialogs come with them.
    void ShowFolderChooser();
    void ShowAboutBox();

    // A release over the column's picture at Y twips from its top.
    void BackPicMouseUp(int yTwips);

    // Lays the window out for a client area of the given size, in twips.
    void LayOut(int clientWidth, int clientHeight);

    void SetFileChooser(FileChooser chooser);

    // Parts, for the dialogs and the tests.
    SettingsStore &Store() const { return m_store; }
    FormatCatalogue &Catalogue() const { return m_catalogue; }
    PlayListModel *PlayListEntries() const { return m_playList; }
    FileListModel *FileNames() const { return m_files; }
    ListPane *FileView() const { return m_fileView; }
    ListPane *PlayListView() const { return m_playListView; }
    FilterBox *FileType() const { return m_fileType; }
    ImageButton *TButton(int index) const;
    QMenu *ViewMenu() const;
    QAction *ViewMenuItem(int mode) const;
    QAction *ListEditItem(ListEdit item) const;
    PlayListEditor *Editor() const { return m_editor; }
    QLabel *BackPic() const { return m_backPic; }
    QLabel *PlayListLabel() const { return m_playListLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void SetPlayListButtonsEnabled(bool enabled);
    void RunCommand(int index);
    void CreateShortcuts();
    // Runs a command as a button's release does: a failure is shown and the program goes on.
    void Guarded(const std::function<void()> &command);
    void OpenPlayList();
    void UndoOrRedo(bool undo);
    void DeleteKeyPressed();
    void ShowFileViewMenu(QPoint globalPosition);
    void ShowPlayListMenu(QPoint globalPosition);
    void ViewMenuChosen(int mode);
    void ShowTagProgress();
    void Place(QWidget *widget, double left, double top);
    // At the place and size of its control's row.
    void PlaceAndSize(QWidget *widget, Control control);

    SettingsStore &m_store;
    FormatCatalogue &m_catalogue;
    PlayListReader &m_reader;
    PlayListWriter &m_writer;
    WindowReporter &m_reporter;
    std::unique_ptr<WindowState> m_state;

    PlayListModel *m_playList = nullptr;
    PlayListEditor *m_editor = nullptr;
    PlayListDocument *m_document = nullptr;
    PlayListDrops *m_drops = nullptr;
    FileListModel *m_files = nullptr;
    ListPane *m_fileView = nullptr;
    ListPane *m_playListView = nullptr;
    FilterBox *m_fileType = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_playListLabel = nullptr;
    QLabel *m_backPic = nullptr;
    StatusLine *m_statusLine = nullptr;
    BackgroundTagger *m_tagger = nullptr;
    ButtonColumn *m_buttons = nullptr;
    WindowKeys *m_keys = nullptr;
    ViewModeMenu *m_viewMenu = nullptr;
    bool m_placedOnScreen = false;
    // Twips: the left edges of the two shapes painted on the window's background.
    int m_backshapeLeft;
    int m_topShapeLeft;
};
