#include "mainwin.h"

#include "aboutform.h"
#include "backgroundtagger.h"
#include "controltable.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "folderform.h"
#include "imagebutton.h"
#include "listpane.h"
#include "listrepair.h"
#include "listsummary.h"
#include "loadprogress.h"
#include "palette.h"
#include "pathhelpers.h"
#include "pictures.h"
#include "playlistdocument.h"
#include "playlistdrops.h"
#include "playlisteditor.h"
#include "playlistloader.h"
#include "playlistmodel.h"
#include "playlistoperations.h"
#include "playlistreader.h"
#include "settingsform.h"
#include "systemnames.h"
#include "twips.h"
#include "windowcommands.h"
#include "windowkeys.h"
#include "windowlayout.h"
#include "windowreporter.h"
#include "windowstate.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>

MainWin::MainWin(SettingsStore &store, FormatCatalogue &catalogue, PlayListWriter &writer,
                 WindowReporter &reporter, QWidget *parent)
    : QWidget(parent), m_store(store), m_catalogue(catalogue), m_writer(writer),
      m_reporter(reporter)
{
    createControls();
    m_state = std::make_unique<WindowState>(
        WindowParts{*this, folderSource(), *FileType(), *m_fileView, *m_playListView,
                    [this](const QString &folder) { setFolder(folder); }},
        store, reporter);
}

MainWin::~MainWin()
{
    // The tagger is a child, deleted after this body; the progress it reports on stopping must
    // not reach a window that is no longer a MainWin.
    if (m_tagger)
        disconnect(m_tagger, nullptr, this, nullptr);
}

void MainWin::createControls()
{
    setWindowTitle(ProgramName);
    setWindowIcon(Pictures::programIcon());
    setBackground(this, controlRow(Control::MainWin).colour);
    setMouseTracking(true);

    m_files = new FileListModel(this);
    m_playList = new PlayListModel(this);
    m_editor = new PlayListEditor(m_playList, this);
    m_document =
        new PlayListDocument(m_editor, m_catalogue, m_writer, folderSource(), m_reporter, this);
    connect(m_document, &PlayListDocument::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_document, &PlayListDocument::loadEnded, this, &MainWin::endLoad);

    m_commands = new WindowCommands(this, m_editor->undoStack(), m_reporter);
    m_buttons = new ButtonColumn(this, *m_commands);
    // The commands on the entries can run while the list has entries.
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_playList, changed, this, &MainWin::followPlayList);
    connect(m_playList, &QAbstractItemModel::modelReset, this, &MainWin::followPlayList);
    // The list a load opens is judged by the load's own rule, when the load has ended.
    connect(m_document->loader(), &PlayListLoader::busyChanged, this,
            [this](bool busy) { m_loadEnding = !busy; });
    connect(m_buttons, &ButtonColumn::backPictureReleased, this, &MainWin::backPicMouseUp);

    createLists();

    m_topLine = new TopLine(this);
    connect(FileType(), &QLineEdit::textChanged, this, [this] { FVRefresh(); });

    m_drops = new PlayListDrops(m_playList, m_editor, m_playListView, folderSource(), FileType(),
                                m_reporter, this);

    m_statusLine = new StatusLine(this);
    m_summary = new ListSummary(m_playList, this);
    connect(m_summary, &ListSummary::changed, m_statusLine, &StatusLine::setSummary);

    createPlayListParts();

    // In front: the buttons over the column's picture, the status bar over the lists' feet.
    m_buttons->raiseButtons();
    m_statusLine->raise();

    createShortcuts();
    new LoadProgress(m_document->loader(), m_statusLine, m_commands->action(WindowCommands::Open),
                     m_commands->action(WindowCommands::CancelLoad), this);

    m_layout = std::make_unique<WindowLayout>(this, m_fileView, m_playListView, m_buttons,
                                              m_topLine->playListLabel(), m_statusLine);
    m_layout->placeWindow();
    layOut(controlRow(Control::MainWin).width, controlRow(Control::MainWin).height);
}

void MainWin::createLists()
{
    m_fileView = new ListPane(m_files, this);
    m_fileView->setTextLength([this](int row) { return m_files->names().at(row).size(); });
    m_fileView->setDragSource();
    m_fileView->reportView()->horizontalHeader()->setStretchLastSection(true);
    m_fileView->setGeometry(rowGeometry(Control::FileView));
    connect(m_fileView, &ListPane::itemsActivated, this, [this] {
        m_reporter.guarded([this] { m_drops->addSelectedFiles(m_fileView, m_files); });
    });

    m_playListView = new ListPane(m_playList, this);
    m_playListView->setLongestRows([this](int first, int last, int count) {
        return m_playList->entries().longestFileNames(first, last, count);
    });
    m_playListView->setDragSource();
    m_playListView->setDropTarget();
    m_playListView->setViewMode(ViewMode::Details);
    m_playListView->setGeometry(rowGeometry(Control::PlayListView));
    connect(m_playListView, &ListPane::deleteKeyPressed, m_buttons,
            [this] { m_buttons->releaseByKey(RemoveButton); });
    for (ListPane *pane : {m_fileView, m_playListView}) {
        pane->listView()->setMouseTracking(true);
        pane->reportView()->setMouseTracking(true);
    }
}

void MainWin::createPlayListParts()
{
    m_operations = new PlayListOperations(m_editor, m_playListView, this);
    m_popup = new ListPopup(m_fileView, m_playListView, m_editor, m_reporter, this);
    connect(m_popup, &ListPopup::removeMissingChosen, m_operations,
            &PlayListOperations::removeMissingFiles);
    m_repair = new ListRepair(m_editor, folderSource(), m_reporter, this);
    connect(m_popup, &ListPopup::replaceFolderChosen, m_repair,
            qOverload<>(&ListRepair::replaceFolder));
    connect(m_popup, &ListPopup::findMissingChosen, m_repair, &ListRepair::findMissingFiles);

    // The files' tags, read in the background; their progress over the status bar's right end.
    m_tagger = new BackgroundTagger(
        m_playList, [this] { return m_playListView->visibleRows(); }, this);
    connect(m_tagger, &BackgroundTagger::progressChanged, this, &MainWin::showTagProgress);
    connect(m_playListView, &ListPane::scrolled, m_tagger, &BackgroundTagger::visibleRowsChanged);
    connect(m_popup, &ListPopup::playListModeChanged, m_tagger,
            &BackgroundTagger::visibleRowsChanged);
}

void MainWin::createShortcuts()
{
    using Command = WindowCommands::Command;
    const std::pair<Command, std::function<void()>> commands[] = {
        {WindowCommands::Open, [this] { openPlayList(); }},
        {WindowCommands::SaveAs, [this] { m_document->SavePlayList(); }},
        {WindowCommands::Remove, [this] { m_operations->RemoveSelectedEntries(); }},
        {WindowCommands::MoveUp, [this] { m_operations->MoveEntryUp(); }},
        {WindowCommands::MoveDown, [this] { m_operations->MoveEntryDown(); }},
        {WindowCommands::ChooseFolder, [this] { showFolderChooser(); }},
        {WindowCommands::ManageFormats, [this] { m_reporter.showFormatManager(); }},
        {WindowCommands::Save, [this] { m_document->saveToListFile(); }},
        {WindowCommands::Quit, [this] { close(); }},
        {WindowCommands::CancelLoad, [this] { cancelLoad(); }},
        {WindowCommands::About, [this] { showAboutBox(); }}};
    for (const auto &[command, run] : commands)
        m_commands->setCommand(command, run);
    m_keys = new WindowKeys(this);
    m_keys->arrangeTabOrder(m_fileView, FileType(), *m_buttons, m_playListView);
}

void MainWin::start(const QString &commandLine)
{
    if (!commandLine.isEmpty()) {
        // Relative to where the program was started, so that the entries get a real folder.
        const QString path = QFileInfo(commandLine).absoluteFilePath();
        m_reporter.guarded([&] { LoadPlayList(path, FolderOfPath(path)); });
        // The stored settings win over what the list set: they come once its load has ended.
        if (loading()) {
            connect(this, &MainWin::playListLoadEnded, this, &MainWin::finishStart,
                    Qt::SingleShotConnection);
            return;
        }
    }
    finishStart();
}

void MainWin::finishStart()
{
    try {
        m_state->restore();
    } catch (...) {
        announceStart();
        throw;
    }
    announceStart();
}

void MainWin::announceStart()
{
    m_started = true;
    emit started();
}

void MainWin::startUp(const QString &commandLine)
{
    // Until the window is shown, a message box is the only window: closing it would be the
    // last window closed, which ends the program before its window ever appears.
    const bool quitBefore = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(
        this, &MainWin::started, this,
        [this, quitBefore] {
            show();
            QGuiApplication::setQuitOnLastWindowClosed(quitBefore);
        },
        Qt::SingleShotConnection);
    try {
        start(commandLine);
    } catch (...) {
        // A failure that escapes the start is shown like any other, over the window.
        if (!m_started)
            announceStart();
        throw;
    }
}

void MainWin::closeEvent(QCloseEvent *event)
{
    cancelLoad();
    // A save that reads tags first ends later: the close is asked for again then.
    if (!m_document->mayClose([this] { close(); })) {
        event->ignore();
        return;
    }
    // Closing the window ends the program: an open manager goes first, storing as its own
    // close does, or it and its legend would be left on screen with the program running on.
    if (SettingsForm *manager = m_reporter.formatManager())
        manager->closeWithProgram();
    m_reporter.guarded([this] { m_state->save(); });
    FileType()->stopWatching();
    m_tagger->stop();
    event->accept();
}

void MainWin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only once the window is shown is its frame known, which must fit the screen as well.
    if (!m_placedOnScreen && !event->spontaneous()) {
        m_placedOnScreen = true;
        keepOnScreen(this);
        // Under X11 the window manager frames the window after it is mapped: until then the
        // frame is the bare window, and the frame's own size has to be kept on screen later.
        m_awaitingFrame = frameGeometry() == geometry();
    }
}

void MainWin::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepFrameOnScreen();
}

void MainWin::keepFrameOnScreen()
{
    if (!m_awaitingFrame || frameGeometry() == geometry())
        return;
    m_awaitingFrame = false;
    keepOnScreen(this);
}

void MainWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepFrameOnScreen();
    // Made to grow, the window lays itself out on the next resize.
    if (m_layout->keepMinimumHeight())
        return;
    layOut(pixelsToTwips(width()), pixelsToTwips(height()));
}

void MainWin::layOut(int clientWidth, int clientHeight)
{
    m_layout->layOut(clientWidth, clientHeight);
    showTagProgress();
}

bool MainWin::loading() const
{
    return m_document->loader()->busy();
}

// closeEvent calls this without asking whether a load is running, so it has to do nothing when
// there is none.
void MainWin::cancelLoad()
{
    m_document->loader()->cancel();
}

void MainWin::paintEvent(QPaintEvent *)
{
    // The shapes behind every control.
    QPainter painter(this);
    m_buttons->paintShapes(painter);
}

void MainWin::setFolder(const QString &folder)
{
    m_folder = folder;
    setStatusText(folder);
    FVRefresh();
}

std::function<QString()> MainWin::folderSource() const
{
    return [this] { return m_folder; };
}

void MainWin::followPlayList()
{
    if (!m_loadEnding)
        m_commands->setPlayListCommandsEnabled(m_playList->rowCount() > 0);
}

void MainWin::FVRefresh()
{
    // The model keeps the view's mode: a refresh changes the items only.
    m_files->refresh(m_folder, FileType()->text());
}

void MainWin::LoadPlayList(const QString &path, const QString &defaultFolder,
                           const PlayListChannel &channel)
{
    if (loading() || m_document->saving())
        return;
    m_requestsBeforeLoad = m_reporter.formatManagerRequests();
    m_document->load(path, defaultFolder, m_folder, channel);
}

void MainWin::endLoad(const PlayListLoader::Request &request,
                      std::optional<PlayListReader::Result> result, const QString &folder)
{
    // From the loader's end until here the list it opened leaves the commands alone.
    m_reporter.guarded([&] { finishLoad(request, result, folder); });
    m_loadEnding = false;
    emit playListLoadEnded();
}

void MainWin::finishLoad(const PlayListLoader::Request &request,
                         std::optional<PlayListReader::Result> result, const QString &folder)
{
    if (result == PlayListReader::Result::NoFormat)
        m_document->carryOnAfterFormatManager(request.path, m_requestsBeforeLoad, [this, request] {
            LoadPlayList(request.path, request.defaultFolder, request.channel);
        });
    if (!result || result == PlayListReader::Result::NoFormat ||
        result == PlayListReader::Result::OpenFailed)
        return;
    // A load stopped short keeps the status bar, the file view and the commands, unless it left
    // no entries to act on.
    const bool empty = m_playList->rowCount() == 0;
    if (*result != PlayListReader::Result::Finished) {
        m_folder = folder;
        if (empty)
            m_commands->setPlayListCommandsEnabled(false);
        return;
    }
    setFolder(folder);
    m_commands->setPlayListCommandsEnabled(!empty);
}

void MainWin::setFileChooser(FileChooser chooser)
{
    m_document->setFileChooser(std::move(chooser));
}

void MainWin::openPlayList()
{
    if (loading() || m_document->saving())
        return;
    const auto open = [this] {
        if (const std::optional<PlayListDocument::ChosenList> list = m_document->chooseListToOpen())
            LoadPlayList(list->path, FolderOfPath(list->path), list->channel);
    };
    // The list opened takes this one's place: its changes are asked about first, as on
    // closing; Cancel there opens nothing. A save that reads tags first opens once it ends.
    if (m_document->mayClose(open))
        open();
}

void MainWin::showTagProgress()
{
    m_statusLine->setProgress(m_tagger->progressText());
}

void MainWin::showFolderChooser()
{
    FolderForm chooser(m_folder, this);
    connect(&chooser, &FolderForm::chosen, this, &MainWin::setFolder);
    chooser.exec();
}

void MainWin::showAboutBox()
{
    AboutForm about(m_reporter, this);
    about.exec();
}

void MainWin::backPicMouseUp(int yTwips)
{
    if (yTwips > 2000)
        showAboutBox();
}
