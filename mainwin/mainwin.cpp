#include "mainwin.h"

#include "aboutform.h"
#include "backgroundtagger.h"
#include "buttoncolumn.h"
#include "controltable.h"
#include "filelistmodel.h"
#include "filterbox.h"
#include "folderform.h"
#include "imagebutton.h"
#include "listpane.h"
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
#include "statusline.h"
#include "systemnames.h"
#include "twips.h"
#include "viewmodemenu.h"
#include "windowkeys.h"
#include "windowreporter.h"
#include "windowstate.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>

namespace {

int Px(double twips)
{
    return TwipsToPixels(twips);
}

} // namespace

MainWin::MainWin(SettingsStore &store, FormatCatalogue &catalogue, PlayListReader &reader,
                 PlayListWriter &writer, WindowReporter &reporter, QWidget *parent)
    : QWidget(parent), m_store(store), m_catalogue(catalogue), m_reader(reader), m_writer(writer),
      m_reporter(reporter), m_state(std::make_unique<WindowState>(*this, store, reporter)),
      m_backshapeLeft(Row(Control::Backshape).left), m_topShapeLeft(Row(Control::TopShape).left)
{
    CreateControls();
}

MainWin::~MainWin()
{
    // The tagger is a child, deleted after this body; the progress it reports on stopping must
    // not reach a window that is no longer a MainWin.
    if (m_tagger)
        disconnect(m_tagger, nullptr, this, nullptr);
}

void MainWin::CreateControls()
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

    m_backPic = new QLabel(this);
    m_backPic->setPixmap(Pictures::BackPicture());
    SetBackground(m_backPic, Row(Control::BackPic).colour);
    m_backPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceAndSize(m_backPic, Control::BackPic);
    m_backPic->installEventFilter(this);
    m_backPic->setMouseTracking(true);

    m_fileView = new ListPane(m_files, this);
    m_fileView->setTextLength([this](int row) { return m_files->Names().at(row).size(); });
    m_fileView->setDragSource();
    m_fileView->reportView()->horizontalHeader()->setStretchLastSection(true);
    PlaceAndSize(m_fileView, Control::FileView);
    connect(m_fileView, &ListPane::itemsActivated, this,
            [this] { Guarded([this] { AddSelectedFiles(); }); });

    m_playListView = new ListPane(m_playList, this);
    m_playListView->setTextLength(
        [this](int row) { return m_playList->Entries().FileNameLength(row); });
    m_playListView->setDragSource();
    m_playListView->setDropTarget();
    m_playListView->setViewMode(3);
    PlaceAndSize(m_playListView, Control::PlayListView);
    connect(m_playListView, &ListPane::deleteKeyPressed, this, &MainWin::DeleteKeyPressed);
    connect(m_playListView, &ListPane::rightButtonReleased, this, &MainWin::ShowPlayListMenu);
    connect(m_fileView, &ListPane::rightButtonReleased, this, &MainWin::ShowFileViewMenu);
    for (ListPane *pane : {m_fileView, m_playListView}) {
        pane->listView()->setMouseTracking(true);
        pane->reportView()->setMouseTracking(true);
    }

    m_buttons = new ButtonColumn(this, PressedButton);
    connect(m_buttons, &ButtonColumn::commandChosen, this,
            [this](int index) { Guarded([this, index] { RunCommand(index); }); });

    // The top line is one 16-pixel row: its texts take a font that fits it.
    QFont topFont = font();
    topFont.setPixelSize(10);

    m_fileType = new FilterBox(QStringLiteral(".mp3"),
                               {Layout::FileTypeHoverWidth, Layout::FileTypeHoverHeight},
                               Colour::WindowBackground, Colour::LightGrey, this);
    m_fileType->setFont(topFont);
    SetBackground(m_fileType, Row(Control::FileType).colour, QPalette::Base);
    PlaceAndSize(m_fileType, Control::FileType);
    connect(m_fileType, &QLineEdit::textChanged, this, [this] { FVRefresh(); });

    m_drops = new PlayListDrops(m_playList, m_editor, m_playListView, Folder, m_fileType,
                                m_reporter, this);
    // A drop of folders that hold no matching file adds nothing: the buttons stay as they are.
    connect(m_drops, &PlayListDrops::added, this, [this] {
        if (m_playList->rowCount() > 0)
            SetPlayListButtonsEnabled(true);
    });

    auto makeLabel = [this, &topFont](const QString &text, Control control) {
        auto *label = new QLabel(text, this);
        label->setFont(topFont);
        SetBackground(label, Row(control).colour);
        label->adjustSize();
        Place(label, Row(control).left, Row(control).top);
        label->setMouseTracking(true);
        return label;
    };
    m_label1 = makeLabel(tr("Files with"), Control::Label1);
    m_label2 = makeLabel(tr("extensions"), Control::Label2);
    m_playListLabel = makeLabel(tr("Files to put in play list"), Control::PlayListLabel);

    m_statusLine = new StatusLine(this);

    m_viewMenu = new ViewModeMenu(this);
    connect(m_viewMenu, &ViewModeMenu::chosen, this, &MainWin::ViewMenuChosen);
    // The play list's own items, hidden while the menu is the file view's.
    const std::pair<QString, std::function<void()>> edits[int(ListEdit::Count)] = {
        {tr("Sort by &name"), [this] { m_editor->SortByName(); }},
        {tr("Sort by &folder"), [this] { m_editor->SortByFolder(); }},
        {tr("S&huffle"), [this] { m_editor->Shuffle(); }},
        {tr("Remove d&uplicates"), [this] { m_editor->RemoveDuplicates(); }},
        {tr("Select &all"), [this] { m_playListView->currentView()->selectAll(); }},
        {tr("Remove m&issing files"), [this] { RemoveMissingFiles(); }}};
    for (const auto &[text, change] : edits) {
        QAction *item = m_viewMenu->addExtraItem(text);
        connect(item, &QAction::triggered, this, [this, change = change] { Guarded(change); });
    }
    QAction *selectAll = ListEditItem(ListEdit::SelectAll);
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_playListView->addAction(selectAll);

    // The files' tags, read in the background; their progress over the status bar's right end.
    m_tagger = new BackgroundTagger(
        m_playList, [this] { return m_playListView->visibleRows(); }, this);
    connect(m_tagger, &BackgroundTagger::progressChanged, this, &MainWin::ShowTagProgress);
    connect(m_playListView, &ListPane::scrolled, m_tagger, &BackgroundTagger::VisibleRowsChanged);

    // In front: the buttons over the column's picture, the status bar over the lists' feet.
    m_buttons->raise();
    m_statusLine->raise();

    CreateShortcuts();
    new LoadProgress(m_document->Loader(), m_statusLine, TButton(OpenButton),
                     m_keys->action(WindowKeys::CancelLoad), this);

    const ControlRow &form = Row(Control::MainWin);
    resize(Px(form.width), Px(form.height));
    move(Px(form.left), Px(form.top));
    LayOut(form.width, form.height);
}

void MainWin::CreateShortcuts()
{
    m_keys = new WindowKeys(this, m_reporter, *m_buttons);
    const std::pair<WindowKeys::Key, std::function<void()>> commands[] = {
        {WindowKeys::Open, [this] { OpenPlayList(); }},
        {WindowKeys::Save, [this] { m_document->SaveToListFile(); }},
        {WindowKeys::SaveAs, [this] { m_document->SavePlayList(); }},
        {WindowKeys::MoveUp, [this] { MoveEntryUp(); }},
        {WindowKeys::MoveDown, [this] { MoveEntryDown(); }},
        {WindowKeys::Quit, [this] { close(); }},
        {WindowKeys::CancelLoad, [this] { CancelLoad(); }},
        {WindowKeys::About, [this] { ShowAboutBox(); }},
        {WindowKeys::Undo, [this] { UndoOrRedo(true); }},
        {WindowKeys::Redo, [this] { UndoOrRedo(false); }}};
    for (const auto &[key, command] : commands)
        m_keys->setCommand(key, command);
    m_keys->arrangeTabOrder(m_fileView, m_fileType, *m_buttons, m_playListView);
}

void MainWin::Guarded(const std::function<void()> &command)
{
    m_reporter.Guarded(command);
}

void MainWin::Place(QWidget *widget, double left, double top)
{
    widget->move(Px(left), Px(top));
}

void MainWin::PlaceAndSize(QWidget *widget, Control control)
{
    const ControlRow &row = Row(control);
    widget->setGeometry(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
}

void MainWin::AddSelectedFiles()
{
    m_drops->AddSelectedFiles(m_fileView, m_files);
}

void MainWin::UndoOrRedo(bool undo)
{
    QUndoStack *stack = m_editor->UndoStack();
    if (undo)
        stack->undo();
    else
        stack->redo();
    SetPlayListButtonsEnabled(m_playList->rowCount() > 0);
}

bool MainWin::Start(const QString &commandLine)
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
        Guarded([&] { LoadPlayList(path, FolderOfPath(path)); });
    }
    m_state->Restore();
    return true;
}

void MainWin::closeEvent(QCloseEvent *event)
{
    CancelLoad();
    if (!Uninstalling && !m_document->MayClose()) {
        event->ignore();
        return;
    }
    // Closing the window ends the program: an open manager goes first, storing as its own
    // close does, or it and its legend would be left on screen with the program running on.
    if (SettingsForm *manager = m_reporter.FormatManager())
        manager->closeWithProgram();
    Guarded([this] { m_state->Save(); });
    m_fileType->stopWatching();
    m_tagger->Stop();
    event->accept();
}

void MainWin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only once the window is shown is its frame known, which must fit the screen as well.
    if (!m_placedOnScreen && !event->spontaneous()) {
        m_placedOnScreen = true;
        KeepOnScreen(this);
    }
}

void MainWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int outerExtra = frameGeometry().height() - height();
    const int minimum = std::max(0, Px(Layout::MinimumOuterHeight) - outerExtra);
    if (minimumHeight() != minimum)
        setMinimumHeight(minimum);
    if (height() < minimum) {
        resize(width(), minimum);
        return;
    }
    LayOut(PixelsToTwips(width()), PixelsToTwips(height()));
}

void MainWin::LayOut(int clientWidth, int clientHeight)
{
    const int sw = clientWidth;
    const int sh = clientHeight;
    if (sw > Layout::NarrowWidth) {
        m_fileView->resize(std::max(0, Px((sw - Layout::ColumnWidth) / 2.0)), m_fileView->height());
        const int w = PixelsToTwips(m_fileView->width());
        const int backLeft = w + Layout::ColumnGap;
        Place(m_backPic, backLeft, PixelsToTwips(m_backPic->y()));
        m_buttons->moveTo(backLeft);
        m_backshapeLeft = backLeft;
        m_topShapeLeft = backLeft;
        Place(m_playListLabel, backLeft + Layout::LabelOffset, 0);
        m_playListView->setGeometry(Px(w + Layout::ColumnWidth), m_playListView->y(), Px(w),
                                    m_playListView->height());
        const int p = PixelsToTwips(m_playListView->width());
        QHeaderView *header = m_playListView->reportView()->horizontalHeader();
        header->resizeSection(PlayListModel::FileNameColumn,
                              std::max(0, Px(2.0 * (p - Layout::ColumnsMargin) / 3.0)));
        header->resizeSection(PlayListModel::FolderColumn,
                              std::max(0, Px((p - Layout::ColumnsMargin) / 3.0)));
        update();
    }
    m_fileView->resize(m_fileView->width(), std::max(0, Px(sh - Layout::ListsBottomMargin)));
    m_playListView->resize(m_playListView->width(), m_fileView->height());
    const int statusHeight = Row(Control::StatusHolder).height;
    m_statusLine->Place({0, Px(sh) - Px(statusHeight), Px(sw), Px(statusHeight)});
    ShowTagProgress();
}

void MainWin::ShowTagProgress()
{
    m_statusLine->SetProgress(m_tagger->ProgressText());
}

bool MainWin::Loading() const
{
    return m_document->Loader()->Busy();
}

void MainWin::CancelLoad()
{
    m_document->Loader()->Cancel();
}

QPushButton *MainWin::CancelLoadButton() const
{
    return m_statusLine->CancelButton();
}

QString MainWin::LoadProgressText() const
{
    return m_statusLine->LoadProgress();
}

QString MainWin::TagProgressText() const
{
    return m_statusLine->Progress();
}

void MainWin::RemoveMissingFiles()
{
    QList<std::pair<int, int>> runs = m_playList->MissingRuns();
    if (runs.isEmpty())
        return;
    m_editor->Remove(runs, tr("Remove missing files"));
    if (m_playList->rowCount() == 0)
        SetPlayListButtonsEnabled(false);
}

void MainWin::paintEvent(QPaintEvent *)
{
    // The two shapes behind every control: the top's grey, the teal below the column.
    QPainter painter(this);
    for (const auto &[control, left] : {std::pair(Control::TopShape, m_topShapeLeft),
                                        std::pair(Control::Backshape, m_backshapeLeft)}) {
        const ControlRow &row = Row(control);
        painter.fillRect(Px(left), Px(row.top), Px(row.width), Px(row.height),
                         ColourFromCode(row.colour));
    }
}

void MainWin::SetStatusText(const QString &text)
{
    m_statusLine->SetText(text);
}

QString MainWin::StatusText() const
{
    return m_statusLine->Text();
}

void MainWin::SetPlayListButtonsEnabled(bool enabled)
{
    m_buttons->setPlayListButtonsEnabled(enabled);
}

void MainWin::FVRefresh()
{
    // The model keeps the view's mode: a refresh changes the items only.
    m_files->Refresh(Folder, m_fileType->text());
}

void MainWin::RemoveSelectedEntries()
{
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange &range : m_playListView->selectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    if (ranges.isEmpty()) {
        if (m_playList->rowCount() == 0)
            SetPlayListButtonsEnabled(false);
        return;
    }
    const int first = std::min_element(ranges.cbegin(), ranges.cend())->first;
    m_editor->Remove(ranges, QStringLiteral("Remove"));
    const int rows = m_playList->rowCount();
    if (rows == 0)
        SetPlayListButtonsEnabled(false);
    else // the row that takes their place, so that a second Delete goes on
        m_playListView->setCurrentRow(std::min(first, rows - 1));
}

void MainWin::MoveEntryUp()
{
    const int i = m_playListView->currentRow();
    if (i < 1)
        return;
    m_editor->Move({i}, i - 1, QStringLiteral("Move up"));
    // The other selected rows stay selected.
    m_playListView->setCurrentRow(i - 1, true);
}

void MainWin::MoveEntryDown()
{
    const int i = m_playListView->currentRow();
    const int n = m_playList->rowCount();
    if (i < 0 || i >= n - 1)
        return;
    m_editor->Move({i}, i + 2, QStringLiteral("Move down"));
    m_playListView->setCurrentRow(i + 1, true);
}

void MainWin::LoadPlayList(const QString &path, const QString &defaultFolder,
                           const PlayListChannel &channel)
{
    if (Loading())
        return;
    QString folder = Folder;
    const std::optional<PlayListReader::Result> result =
        m_document->Load(path, defaultFolder, folder, channel);
    if (!result || result == PlayListReader::Result::NoFormat ||
        result == PlayListReader::Result::OpenFailed)
        return;
    Folder = folder;
    const bool empty = m_playList->rowCount() == 0;
    if (*result != PlayListReader::Result::Finished) {
        if (empty)
            SetPlayListButtonsEnabled(false);
        return;
    }
    SetStatusText(Folder);
    FVRefresh();
    SetPlayListButtonsEnabled(!empty);
}

void MainWin::RunCommand(int index)
{
    switch (index) {
    case OpenButton:
        OpenPlayList();
        break;
    case SaveButton:
        m_document->SavePlayList();
        break;
    case RemoveButton:
        RemoveSelectedEntries();
        break;
    case UpButton:
        MoveEntryUp();
        break;
    case DownButton:
        MoveEntryDown();
        break;
    case FolderButton:
        ShowFolderChooser();
        break;
    case SettingsButton:
        m_reporter.ShowFormatManager();
        break;
    default:
        break;
    }
}

void MainWin::SetFileChooser(FileChooser chooser)
{
    m_document->SetFileChooser(std::move(chooser));
}

void MainWin::OpenPlayList()
{
    if (Loading())
        return;
    if (const std::optional<QString> path = m_document->ChooseListToOpen())
        LoadPlayList(*path, FolderOfPath(*path));
}

void MainWin::DeleteKeyPressed()
{
    PressedButton = RemoveButton;
    TButton(RemoveButton)->MouseUp(QPoint(0, 0));
    TButton(RemoveButton)->MouseMove(QPoint(-1, -1));
}

void MainWin::ShowFileViewMenu(QPoint globalPosition)
{
    MenuTarget = 1;
    m_viewMenu->offer(m_fileView->viewMode(), 0, 2, globalPosition);
    m_fileView->arrangeTop();
}

void MainWin::ShowPlayListMenu(QPoint globalPosition)
{
    MenuTarget = 2;
    ListEditItem(ListEdit::RemoveMissing)->setEnabled(!m_playList->MissingRuns().isEmpty());
    m_viewMenu->offer(m_playListView->viewMode(), 2, 3, globalPosition, true);
}

void MainWin::ViewMenuChosen(int mode)
{
    ListPane *target = MenuTarget == 1 ? m_fileView : MenuTarget == 2 ? m_playListView : nullptr;
    if (target) {
        target->setViewMode(mode);
        if (target == m_playListView)
            m_tagger->VisibleRowsChanged();
        if (mode == 1 && MenuTarget == 1)
            target->arrangeTop();
    }
}

QMenu *MainWin::ViewMenu() const
{
    return m_viewMenu;
}

QAction *MainWin::ViewMenuItem(int mode) const
{
    return m_viewMenu->item(mode);
}

QAction *MainWin::ListEditItem(ListEdit item) const
{
    return m_viewMenu->extraItem(int(item));
}

ImageButton *MainWin::TButton(int index) const
{
    return m_buttons->button(index);
}

void MainWin::ShowFolderChooser()
{
    FolderForm chooser(Folder, this);
    connect(&chooser, &FolderForm::chosen, this, [this](const QString &path) {
        Folder = path;
        SetStatusText(path);
        FVRefresh();
    });
    chooser.exec();
}

void MainWin::ShowAboutBox()
{
    AboutForm about(m_reporter, this);
    about.exec();
}

void MainWin::BackPicMouseUp(int yTwips)
{
    if (yTwips > 2000)
        ShowAboutBox();
}

bool MainWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_backPic && event->type() == QEvent::MouseButtonRelease) {
        BackPicMouseUp(PixelsToTwips(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
