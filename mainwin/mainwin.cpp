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
#include "playlistreader.h"
#include "settingsform.h"
#include "settingsstore.h"
#include "systemnames.h"
#include "twips.h"
#include "windowkeys.h"
#include "windowlayout.h"
#include "windowreporter.h"
#include "windowstate.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>

MainWin::MainWin(SettingsStore &store, FormatCatalogue &catalogue, PlayListReader &reader,
                 PlayListWriter &writer, WindowReporter &reporter, QWidget *parent)
    : QWidget(parent), m_store(store), m_catalogue(catalogue), m_reader(reader), m_writer(writer),
      m_reporter(reporter)
{
    createControls();
    const auto showFolder = [this] {
        setStatusText(Folder);
        FVRefresh();
    };
    m_state = std::make_unique<WindowState>(
        WindowParts{*this, Folder, *FileType(), *m_fileView, *m_playListView, showFolder}, store,
        reporter);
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
    setWindowIcon(Pictures::ProgramIcon());
    SetBackground(this, Row(Control::MainWin).colour);
    setMouseTracking(true);

    m_files = new FileListModel(this);
    m_playList = new PlayListModel(this);
    m_editor = new PlayListEditor(m_playList, this);
    m_document =
        new PlayListDocument(m_editor, m_catalogue, m_reader, m_writer, Folder, m_reporter, this);
    connect(m_document, &PlayListDocument::titleChanged, this, &QWidget::setWindowTitle);

    m_buttons = new ButtonColumn(this, PressedButton);
    connect(m_buttons, &ButtonColumn::commandChosen, this,
            [this](int index) { m_reporter.Guarded([this, index] { runCommand(index); }); });
    connect(m_buttons, &ButtonColumn::backPictureReleased, this, &MainWin::BackPicMouseUp);

    m_fileView = new ListPane(m_files, this);
    m_fileView->setTextLength([this](int row) { return m_files->names().at(row).size(); });
    m_fileView->setDragSource();
    m_fileView->reportView()->horizontalHeader()->setStretchLastSection(true);
    m_fileView->setGeometry(RowGeometry(Control::FileView));
    connect(m_fileView, &ListPane::itemsActivated, this,
            [this] { m_reporter.Guarded([this] { addSelectedFiles(); }); });

    m_playListView = new ListPane(m_playList, this);
    m_playListView->setLongestRows([this](int first, int last, int count) {
        return m_playList->entries().LongestFileNames(first, last, count);
    });
    m_playListView->setDragSource();
    m_playListView->setDropTarget();
    m_playListView->setViewMode(3);
    m_playListView->setGeometry(RowGeometry(Control::PlayListView));
    connect(m_playListView, &ListPane::deleteKeyPressed, m_buttons,
            [this] { m_buttons->releaseByKey(RemoveButton); });
    for (ListPane *pane : {m_fileView, m_playListView}) {
        pane->listView()->setMouseTracking(true);
        pane->reportView()->setMouseTracking(true);
    }

    m_topLine = new TopLine(this);
    connect(FileType(), &QLineEdit::textChanged, this, [this] { FVRefresh(); });

    m_drops = new PlayListDrops(m_playList, m_editor, m_playListView, Folder, FileType(),
                                m_reporter, this);
    // A drop of folders that hold no matching file adds nothing: the buttons stay as they are.
    connect(m_drops, &PlayListDrops::added, this, [this] {
        if (m_playList->rowCount() > 0)
            m_buttons->setPlayListButtonsEnabled(true);
    });

    m_statusLine = new StatusLine(this);
    m_summary = new ListSummary(m_playList, this);
    connect(m_summary, &ListSummary::changed, m_statusLine, &StatusLine::setSummary);

    m_popup = new ListPopup(m_fileView, m_playListView, m_editor, MenuTarget, m_reporter, this);
    connect(m_popup, &ListPopup::removeMissingChosen, this, &MainWin::removeMissingFiles);
    m_repair = new ListRepair(m_editor, Folder, m_reporter, this);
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

    // In front: the buttons over the column's picture, the status bar over the lists' feet.
    m_buttons->raiseButtons();
    m_statusLine->raise();

    createShortcuts();
    new LoadProgress(m_document->loader(), m_statusLine, TButton(OpenButton),
                     m_keys->action(WindowKeys::CancelLoad), this);

    m_layout = std::make_unique<WindowLayout>(this, m_fileView, m_playListView, m_buttons,
                                              m_topLine->playListLabel(), m_statusLine);
    m_layout->placeWindow();
    layOut(Row(Control::MainWin).width, Row(Control::MainWin).height);
}

void MainWin::createShortcuts()
{
    m_keys = new WindowKeys(this, m_reporter, *m_buttons);
    const std::pair<WindowKeys::Key, std::function<void()>> commands[] = {
        {WindowKeys::Open, [this] { openPlayList(); }},
        {WindowKeys::Save, [this] { m_document->saveToListFile(); }},
        {WindowKeys::SaveAs, [this] { m_document->SavePlayList(); }},
        {WindowKeys::MoveUp, [this] { MoveEntryUp(); }},
        {WindowKeys::MoveDown, [this] { MoveEntryDown(); }},
        {WindowKeys::Quit, [this] { close(); }},
        {WindowKeys::CancelLoad, [this] { cancelLoad(); }},
        {WindowKeys::About, [this] { showAboutBox(); }},
        {WindowKeys::Undo, [this] { undoOrRedo(true); }},
        {WindowKeys::Redo, [this] { undoOrRedo(false); }}};
    for (const auto &[key, command] : commands)
        m_keys->setCommand(key, command);
    m_keys->arrangeTabOrder(m_fileView, FileType(), *m_buttons, m_playListView);
}

void MainWin::addSelectedFiles()
{
    m_drops->addSelectedFiles(m_fileView, m_files);
}

void MainWin::undoOrRedo(bool undo)
{
    QUndoStack *stack = m_editor->undoStack();
    if (undo)
        stack->undo();
    else
        stack->redo();
    m_buttons->setPlayListButtonsEnabled(m_playList->rowCount() > 0);
}

bool MainWin::start(const QString &commandLine)
{
    if (commandLine == QLatin1String("Uninstall")) {
        m_store.UninstallSettings();
        Uninstalling = true;
        close();
        return false;
    }
    if (!commandLine.isEmpty()) {
        // Relative to where the program was started, so that the entries get a real folder.
        const QString path = QFileInfo(commandLine).absoluteFilePath();
        m_reporter.Guarded([&] { LoadPlayList(path, FolderOfPath(path)); });
    }
    m_state->Restore();
    return true;
}

void MainWin::startUp(const QString &commandLine)
{
    // Until the window is shown, a message box is the only window: closing it would be the
    // last window closed, which ends the program before its window ever appears.
    struct QuitOnLastWindowClosed
    {
        const bool before = QGuiApplication::quitOnLastWindowClosed();
        QuitOnLastWindowClosed() { QGuiApplication::setQuitOnLastWindowClosed(false); }
        ~QuitOnLastWindowClosed() { QGuiApplication::setQuitOnLastWindowClosed(before); }
    } noQuitYet;
    bool started = true;
    try {
        started = start(commandLine);
    } catch (...) {
        show(); // a failure that escapes the start is shown like any other, over the window
        throw;
    }
    if (started)
        show();
    else
        QCoreApplication::quit();
}

void MainWin::closeEvent(QCloseEvent *event)
{
    cancelLoad();
    if (!Uninstalling && !m_document->mayClose()) {
        event->ignore();
        return;
    }
    // Closing the window ends the program: an open manager goes first, storing as its own
    // close does, or it and its legend would be left on screen with the program running on.
    if (SettingsForm *manager = m_reporter.FormatManager())
        manager->closeWithProgram();
    if (!Uninstalling)
        m_reporter.Guarded([this] { m_state->Save(); });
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
        KeepOnScreen(this);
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
    KeepOnScreen(this);
}

void MainWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    keepFrameOnScreen();
    // Made to grow, the window lays itself out on the next resize.
    if (m_layout->keepMinimumHeight())
        return;
    layOut(PixelsToTwips(width()), PixelsToTwips(height()));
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

void MainWin::cancelLoad()
{
    m_document->loader()->cancel();
}

void MainWin::removeMissingFiles()
{
    QList<std::pair<int, int>> runs = m_playList->missingRuns();
    if (runs.isEmpty())
        return;
    m_editor->remove(runs, tr("Remove missing files"));
    if (m_playList->rowCount() == 0)
        m_buttons->setPlayListButtonsEnabled(false);
}

void MainWin::paintEvent(QPaintEvent *)
{
    // The shapes behind every control.
    QPainter painter(this);
    m_buttons->paintShapes(painter);
}

void MainWin::FVRefresh()
{
    // The model keeps the view's mode: a refresh changes the items only.
    m_files->refresh(Folder, FileType()->text());
}

void MainWin::RemoveSelectedEntries()
{
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange &range : m_playListView->selectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    if (ranges.isEmpty()) {
        if (m_playList->rowCount() == 0)
            m_buttons->setPlayListButtonsEnabled(false);
        return;
    }
    const int first = std::min_element(ranges.cbegin(), ranges.cend())->first;
    m_editor->remove(ranges, QStringLiteral("Remove"));
    const int rows = m_playList->rowCount();
    if (rows == 0)
        m_buttons->setPlayListButtonsEnabled(false);
    else // the row that takes their place, so that a second Delete goes on
        m_playListView->setCurrentRow(std::min(first, rows - 1));
}

void MainWin::MoveEntryUp()
{
    const int i = m_playListView->currentRow();
    if (i < 1)
        return;
    m_editor->move({i}, i - 1, QStringLiteral("Move up"));
    // The other selected rows stay selected.
    m_playListView->setCurrentRow(i - 1, true);
}

void MainWin::MoveEntryDown()
{
    const int i = m_playListView->currentRow();
    const int n = m_playList->rowCount();
    if (i < 0 || i >= n - 1)
        return;
    m_editor->move({i}, i + 2, QStringLiteral("Move down"));
    m_playListView->setCurrentRow(i + 1, true);
}

void MainWin::LoadPlayList(const QString &path, const QString &defaultFolder,
                           const PlayListChannel &channel)
{
    if (loading())
        return;
    QString folder = Folder;
    const int requestsBefore = m_reporter.formatManagerRequests();
    const std::optional<PlayListReader::Result> result =
        m_document->load(path, defaultFolder, folder, channel);
    if (result == PlayListReader::Result::NoFormat)
        m_document->carryOnAfterFormatManager(
            path, requestsBefore,
            [this, path, defaultFolder, channel] { LoadPlayList(path, defaultFolder, channel); });
    if (!result || result == PlayListReader::Result::NoFormat ||
        result == PlayListReader::Result::OpenFailed)
        return;
    Folder = folder;
    const bool empty = m_playList->rowCount() == 0;
    if (*result != PlayListReader::Result::Finished) {
        if (empty)
            m_buttons->setPlayListButtonsEnabled(false);
        return;
    }
    setStatusText(Folder);
    FVRefresh();
    m_buttons->setPlayListButtonsEnabled(!empty);
}

void MainWin::runCommand(int index)
{
    const std::function<void()> commands[ButtonCount] = {
        [this] { openPlayList(); },
        [this] { m_document->SavePlayList(); },
        [this] { RemoveSelectedEntries(); },
        [this] { MoveEntryUp(); },
        [this] { MoveEntryDown(); },
        [this] { showFolderChooser(); },
        [this] { m_reporter.ShowFormatManager(); }};
    if (index >= 0 && index < ButtonCount)
        commands[index]();
}

void MainWin::setFileChooser(FileChooser chooser)
{
    m_document->setFileChooser(std::move(chooser));
}

void MainWin::openPlayList()
{
    if (loading())
        return;
    // The list opened takes this one's place: its changes are asked about first, as on
    // closing; Cancel there opens nothing.
    if (!m_document->mayClose())
        return;
    if (const std::optional<PlayListDocument::ChosenList> list = m_document->chooseListToOpen())
        LoadPlayList(list->path, FolderOfPath(list->path), list->channel);
}

void MainWin::showTagProgress()
{
    m_statusLine->setProgress(m_tagger->progressText());
}

void MainWin::showFolderChooser()
{
    FolderForm chooser(Folder, this);
    connect(&chooser, &FolderForm::chosen, this, [this](const QString &path) {
        Folder = path;
        setStatusText(path);
        FVRefresh();
    });
    chooser.exec();
}

void MainWin::showAboutBox()
{
    AboutForm about(m_reporter, this);
    about.exec();
}

void MainWin::BackPicMouseUp(int yTwips)
{
    if (yTwips > 2000)
        showAboutBox();
}
