#include "mainwin.h"

#include "aboutform.h"
#include "dialogfilter.h"
#include "editorlauncher.h"
#include "failure.h"
#include "filelistmodel.h"
#include "folderform.h"
#include "imagebutton.h"
#include "listpane.h"
#include "pathhelpers.h"
#include "pictures.h"
#include "playlistmodel.h"
#include "settingsform.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

const QString Initialisation = QStringLiteral("Initialisation");

// Layout constants, in twips.
constexpr int ListTop = 240;
constexpr int ButtonLeft = 3735;
constexpr int ButtonSpacing = 480;
constexpr int MinimumOuterHeight = 3630;
constexpr int StatusHeight = 255;

constexpr quint32 FormGrey = 0x00C0C0C0;
constexpr quint32 WindowBackground = 0x80000005;
constexpr quint32 FilterCreationBlue = 0x00FFC0C0;
constexpr quint32 FilterGrey = 0x00E0E0E0;
constexpr quint32 Teal = 0x00808000;

int Px(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

void SetBackground(QWidget *widget, quint32 code, QPalette::ColorRole role = QPalette::Window)
{
    QPalette palette = widget->palette();
    palette.setColor(role, ColourFromCode(code));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A stored number, or the default when the text is not a usable one.
double NumberOr(const QString &text, double defaultValue)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e8)
        return defaultValue;
    return static_cast<float>(value);
}

int ViewModeOr(const QString &text, int defaultValue)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 3 ? value : defaultValue;
}

} // namespace

MainWin::MainWin(const QString &storePath, QWidget *parent)
    : QWidget(parent),
      m_store(*this, storePath.isEmpty() ? SettingsStore::DefaultPath() : storePath),
      m_catalogue(m_store, *this), m_writer(m_catalogue, *this), m_reader(m_catalogue, *this)
{
    m_chooseFile = [this](FileDialogKind kind, const QString &title, const QString &filter) {
        return ChooseFileWithDialog(kind, title, filter);
    };
    CreateControls();
}

MainWin::~MainWin()
{
    WatchFileTypeHover(false);
}

void MainWin::CreateControls()
{
    setWindowTitle(QStringLiteral("Tallomir"));
    setWindowIcon(Pictures::ProgramIcon());
    SetBackground(this, FormGrey);
    setMouseTracking(true);

    m_files = new FileListModel(this);
    m_playList = new PlayListModel(this);
    m_playList->SetDropFolder([this] { return Folder; });
    connect(m_playList, &PlayListModel::dropped, this, [this] { SetPlayListButtonsEnabled(true); });

    m_backPic = new QLabel(this);
    m_backPic->setPixmap(Pictures::BackPicture());
    SetBackground(m_backPic, WindowBackground, QPalette::Window);
    m_backPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceAndSize(m_backPic, ButtonLeft, 2880, 615, 3750);
    m_backPic->installEventFilter(this);
    m_backPic->setMouseTracking(true);

    m_fileView = new ListPane(m_files, this);
    m_fileView->SetTextLength([this](int row) { return m_files->Names().at(row).size(); });
    m_fileView->SetDragSource();
    m_fileView->ReportView()->horizontalHeader()->setStretchLastSection(true);
    PlaceAndSize(m_fileView, 0, ListTop, 3720, 6390);

    m_playListView = new ListPane(m_playList, this);
    m_playListView->SetTextLength(
        [this](int row) { return m_playList->Entries().FileNameLength(row); });
    m_playListView->SetDropTarget();
    m_playListView->SetViewMode(3);
    PlaceAndSize(m_playListView, 4365, ListTop, 3720, 6390);
    connect(m_playListView, &ListPane::deleteKeyPressed, this, &MainWin::DeleteKeyPressed);
    connect(m_playListView, &ListPane::rightButtonReleased, this, &MainWin::ShowPlayListMenu);
    connect(m_fileView, &ListPane::rightButtonReleased, this, &MainWin::ShowFileViewMenu);
    for (ListPane *pane : {m_fileView, m_playListView}) {
        pane->ListView()->setMouseTracking(true);
        pane->ReportView()->setMouseTracking(true);
    }

    for (int k = 0; k < ButtonCount; ++k) {
        auto *button = new ImageButton(this);
        button->SetPictures(Pictures::ButtonPicture(k + 1), Pictures::ButtonPicture(k + 8),
                            Pictures::ButtonPicture(k + 15));
        Place(button, ButtonLeft, k * ButtonSpacing);
        button->setEnabled(k == OpenButton || k == FolderButton || k == SettingsButton);
        connect(button, &ImageButton::pressed, this, [this, k] { ButtonPressed(k); });
        connect(button, &ImageButton::released, this, [this, k] { ButtonReleased(k); });
        m_buttons[k] = button;
    }
    static const char *const toolTips[ButtonCount] = {
        "Open a play list",  "Save the play list",  "Remove the selected entries",
        "Move the entry up", "Move the entry down", "Choose the folder",
        "Manage the formats"};
    for (int k = 0; k < ButtonCount; ++k)
        m_buttons[k]->setToolTip(QString::fromLatin1(toolTips[k]));

    // The top line is one 16-pixel row: its texts take a font that fits it.
    QFont topFont = font();
    topFont.setPixelSize(10);

    m_fileType = new QLineEdit(QStringLiteral(".mp3"), this);
    m_fileType->setFont(topFont);
    m_fileType->setFrame(false);
    m_fileType->setTextMargins(0, 0, 0, 0);
    m_fileType->setContentsMargins(0, 0, 0, 0);
    SetBackground(m_fileType, FilterCreationBlue, QPalette::Base);
    PlaceAndSize(m_fileType, 840, 0, 495, 225);
    m_fileType->setMouseTracking(true);
    m_fileType->installEventFilter(this);
    connect(m_fileType, &QLineEdit::textChanged, this, [this] { FVRefresh(); });

    auto makeLabel = [this, &topFont](const QString &text, int left) {
        auto *label = new QLabel(text, this);
        label->setFont(topFont);
        SetBackground(label, FormGrey);
        label->adjustSize();
        Place(label, left, 0);
        label->setMouseTracking(true);
        return label;
    };
    m_label1 = makeLabel(QStringLiteral("Files with"), 120);
    m_label2 = makeLabel(QStringLiteral("extensions"), 1440);
    m_playListLabel = makeLabel(QStringLiteral("Files to put in play list"), 4560);

    m_statusHolder = new QWidget(this);
    SetBackground(m_statusHolder, FormGrey);
    m_statusHolder->setMouseTracking(true);
    m_statusBar = new QLabel(m_statusHolder);
    m_statusBar->setTextFormat(Qt::PlainText);
    m_statusBar->setIndent(4);
    m_statusBar->setFrameShape(QFrame::StyledPanel);
    m_statusBar->setFrameShadow(QFrame::Sunken);

    m_viewMenu = new QMenu(this);
    const QString names[4] = {QStringLiteral("Lar&ge Icons"), QStringLiteral("S&mall Icons"),
                              QStringLiteral("&List"), QStringLiteral("&Details")};
    for (int mode = 0; mode < 4; ++mode) {
        QAction *item = m_viewMenu->addAction(names[mode]);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, mode] { ViewMenuChosen(mode); });
        m_viewItems[mode] = item;
    }
    m_viewItems[1]->setChecked(true);

    // In front: the buttons over the column's picture, the status bar over the lists' feet.
    for (ImageButton *button : m_buttons)
        button->raise();
    m_statusHolder->raise();

    resize(Px(8085), Px(6900));
    move(Px(1575), Px(1350));
    LayOut(8085, 6900);
}

void MainWin::Place(QWidget *widget, double left, double top)
{
    widget->move(Px(left), Px(top));
}

void MainWin::PlaceAndSize(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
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
        LoadPlayList(path, FolderOfPath(path));
    }
    RestoreState();
    return true;
}

void MainWin::RestoreState()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * TwipsPerPixel;
    const auto read = [this](const char *key, const QString &defaultValue) {
        return m_store.ReadSetting(Initialisation, QString::fromLatin1(key), defaultValue);
    };
    const auto number = [&](const char *key, double defaultValue) {
        return NumberOr(read(key, QString::number(defaultValue)), defaultValue);
    };

    const double width = number("Width", screen.width() * 2.0 / 3.0);
    resize(std::max(1, Px(width)), height());
    const double height = number("Height", screen.height() * 2.0 / 3.0);
    const int outerExtra = frameGeometry().height() - this->height();
    resize(this->width(), std::max({1, Px(height), Px(MinimumOuterHeight) - outerExtra}));
    const QSize outer = frameGeometry().size() * TwipsPerPixel;
    const double left = number("Left", (screen.width() - outer.width()) / 2.0);
    const double top = number("Top", (screen.height() - outer.height()) / 2.0);
    move(Px(left), Px(top));

    Folder = read("Folder", QDir::currentPath());
    m_fileType->setText(read("FileTypes", QStringLiteral(".*")));
    SetStatusText(Folder);
    m_fileView->SetViewMode(ViewModeOr(read("FileIcons", QString()), 1));
    m_playListView->SetViewMode(ViewModeOr(read("ListIcons", QString()), 2));
    FVRefresh();
}

void MainWin::SaveState()
{
    if (Uninstalling)
        return;
    // The size and place the window has when shown normally.
    const bool normal = !(isMaximized() || isMinimized() || isFullScreen());
    const QSize size = normal ? this->size() : normalGeometry().size();
    const QPoint place = normal ? pos() : normalGeometry().topLeft();
    SettingsStore::Transaction transaction(m_store);
    const auto write = [this](const char *key, const QString &value) {
        m_store.WriteSetting(Initialisation, QString::fromLatin1(key), value);
    };
    write("Width", QString::number(PixelsToTwips(size.width())));
    write("Height", QString::number(PixelsToTwips(size.height())));
    write("Left", QString::number(PixelsToTwips(place.x())));
    write("Top", QString::number(PixelsToTwips(place.y())));
    write("Folder", Folder);
    write("FileTypes", m_fileType->text());
    write("FileIcons", QString::number(m_fileView->ViewMode()));
    write("ListIcons", QString::number(m_playListView->ViewMode()));
    transaction.Commit();
}

void MainWin::closeEvent(QCloseEvent *event)
{
    try {
        SaveState();
    } catch (const Failure &failure) {
        ShowMessage(failure.Description(), Exclamation, QStringLiteral("Tallomir"));
    }
    WatchFileTypeHover(false);
    event->accept();
}

void MainWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int outerExtra = frameGeometry().height() - height();
    const int minimum = std::max(0, Px(MinimumOuterHeight) - outerExtra);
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
    if (sw > 700) {
        m_fileView->resize(std::max(0, Px((sw - 645) / 2.0)), m_fileView->height());
        const int w = PixelsToTwips(m_fileView->width());
        const int backLeft = w + 15;
        Place(m_backPic, backLeft, PixelsToTwips(m_backPic->y()));
        for (ImageButton *button : m_buttons)
            Place(button, backLeft, PixelsToTwips(button->y()));
        m_backshapeLeft = backLeft;
        m_topShapeLeft = backLeft;
        Place(m_playListLabel, backLeft + 855, 0);
        m_playListView->setGeometry(Px(w + 645), m_playListView->y(), Px(w),
                                    m_playListView->height());
        const int p = PixelsToTwips(m_playListView->width());
        QHeaderView *header = m_playListView->ReportView()->horizontalHeader();
        header->resizeSection(PlayListModel::FileNameColumn,
                              std::max(0, Px(2.0 * (p - 650) / 3.0)));
        header->resizeSection(PlayListModel::FolderColumn, std::max(0, Px((p - 650) / 3.0)));
        update();
    }
    m_fileView->resize(m_fileView->width(), std::max(0, Px(sh - 450)));
    m_playListView->resize(m_playListView->width(), m_fileView->height());
    m_statusHolder->setGeometry(0, Px(sh) - Px(StatusHeight), Px(sw), Px(StatusHeight));
    m_statusBar->setGeometry(0, 0, m_statusHolder->width(), m_statusHolder->height());
}

void MainWin::paintEvent(QPaintEvent *)
{
    // The two shapes behind every control: the top's grey, the teal below the column.
    QPainter painter(this);
    painter.fillRect(Px(m_topShapeLeft), 0, Px(975), Px(255), ColourFromCode(FormGrey));
    painter.fillRect(Px(m_backshapeLeft), Px(6600), Px(630), Px(10000), ColourFromCode(Teal));
}

void MainWin::SetStatusText(const QString &text)
{
    m_statusBar->setText(text);
}

QString MainWin::StatusText() const
{
    return m_statusBar->text();
}

void MainWin::SetPlayListButtonsEnabled(bool enabled)
{
    for (int k = SaveButton; k <= DownButton; ++k)
        m_buttons[k]->setEnabled(enabled);
}

void MainWin::FVRefresh()
{
    // The model keeps the view's mode: a refresh changes the items only.
    m_files->Refresh(Folder, m_fileType->text());
}

void MainWin::RemoveSelectedEntries()
{
    QList<std::pair<int, int>> ranges;
    for (const QItemSelectionRange &range : m_playListView->SelectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    m_playList->RemoveRanges(std::move(ranges));
    if (m_playList->rowCount() == 0)
        SetPlayListButtonsEnabled(false);
}

void MainWin::MoveEntryUp()
{
    const int i = m_playListView->CurrentRow();
    if (i < 1)
        return;
    const PlayListEntry entry = m_playList->Entries().at(i);
    m_playList->Insert(i - 1, entry);
    m_playList->Remove(i + 1);
    m_playListView->SetCurrentRow(i - 1);
}

void MainWin::MoveEntryDown()
{
    const int i = m_playListView->CurrentRow();
    const int n = m_playList->rowCount();
    if (i < 0 || i >= n - 1)
        return;
    const PlayListEntry entry = m_playList->Entries().at(i);
    m_playList->Insert(i + 2, entry);
    m_playList->Remove(i);
    m_playListView->SetCurrentRow(i + 1);
}

void MainWin::LoadPlayList(const QString &path, const QString &defaultFolder)
{
    PlayList entries;
    QString folder = Folder;
    const PlayListReader::Result result =
        m_reader.LoadPlayList(path, defaultFolder, entries, folder);
    if (result == PlayListReader::Result::NoFormat || result == PlayListReader::Result::OpenFailed)
        return;
    m_playList->ReplaceAll(std::move(entries));
    Folder = folder;
    const bool empty = m_playList->rowCount() == 0;
    if (result != PlayListReader::Result::Finished) {
        if (empty)
            SetPlayListButtonsEnabled(false);
        return;
    }
    SetStatusText(Folder);
    FVRefresh();
    SetPlayListButtonsEnabled(!empty);
}

void MainWin::ButtonPressed(int index)
{
    PressedButton = static_cast<qint16>(index);
}

void MainWin::ButtonReleased(int index)
{
    if (index != PressedButton)
        return;
    m_buttons[index]->ShowLook(ImageButton::Look::Hover);
    try {
        RunCommand(index);
    } catch (const Failure &failure) {
        ShowMessage(failure.Description(), Exclamation, QStringLiteral("Tallomir"));
    }
}

void MainWin::RunCommand(int index)
{
    switch (index) {
    case OpenButton:
        OpenPlayList();
        break;
    case SaveButton:
        SavePlayList();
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
        ShowFormatManager();
        break;
    default:
        break;
    }
}

void MainWin::OpenPlayList()
{
    const QString filter = QtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<QString> path =
        m_chooseFile(FileDialogKind::Open, QStringLiteral("Open Play List"), filter);
    if (!path)
        return;
    LoadPlayList(*path, FolderOfPath(*path));
}

void MainWin::SavePlayList()
{
    const QString filter = QtDialogFilter(m_catalogue.BuildDialogFilter());
    const std::optional<QString> path =
        m_chooseFile(FileDialogKind::Save, QStringLiteral("Save Play List"), filter);
    if (!path)
        return;
    m_writer.SavePlayList(*path, m_playList->Entries(), Folder);
}

std::optional<QString> MainWin::ChooseFileWithDialog(FileDialogKind kind, const QString &title,
                                                     const QString &filter)
{
    QFileDialog dialog(this, title);
    dialog.setNameFilter(filter);
    if (kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // Asks before replacing (Qt's default); adds no extension: no default suffix.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void MainWin::DeleteKeyPressed()
{
    PressedButton = RemoveButton;
    m_buttons[RemoveButton]->MouseUp(QPoint(0, 0));
    m_buttons[RemoveButton]->MouseMove(QPoint(-1, -1));
}

void MainWin::ShowFileViewMenu(QPoint globalPosition)
{
    for (QAction *item : m_viewItems)
        item->setChecked(false);
    const int mode = m_fileView->ViewMode();
    if (mode < 3)
        m_viewItems[mode]->setChecked(true);
    m_viewItems[3]->setEnabled(false);
    m_viewItems[0]->setEnabled(true);
    m_viewItems[1]->setEnabled(true);
    m_viewItems[2]->setEnabled(true);
    MenuTarget = 1;
    m_viewMenu->exec(globalPosition);
    m_fileView->ArrangeTop();
}

void MainWin::ShowPlayListMenu(QPoint globalPosition)
{
    for (QAction *item : m_viewItems)
        item->setChecked(false);
    const int mode = m_playListView->ViewMode();
    if (mode >= 2)
        m_viewItems[mode]->setChecked(true);
    m_viewItems[3]->setEnabled(true);
    m_viewItems[0]->setEnabled(false);
    m_viewItems[1]->setEnabled(false);
    m_viewItems[2]->setEnabled(true);
    MenuTarget = 2;
    m_viewMenu->exec(globalPosition);
}

void MainWin::ViewMenuChosen(int mode)
{
    ListPane *target = MenuTarget == 1 ? m_fileView : MenuTarget == 2 ? m_playListView : nullptr;
    if (target) {
        target->SetViewMode(mode);
        if (mode == 1 && MenuTarget == 1)
            target->ArrangeTop();
    }
    for (int k = 0; k < 4; ++k)
        m_viewItems[k]->setChecked(k == mode);
}

Reporter::Button MainWin::ShowMessage(const QString &text, int style, const QString &title)
{
    QMessageBox box(isVisible() ? this : nullptr);
    box.setWindowTitle(title);
    // The core's texts break their lines with CR LF; a box shows a line feed alone.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (style) {
    case Exclamation:
    case ExclamationOkCancel:
        box.setIcon(QMessageBox::Warning);
        break;
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (style == ExclamationOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Cancel ? Button::Cancel : Button::Ok;
}

void MainWin::ShowFormatManager()
{
    SettingsForm::ShowFormatManager(m_settingsForm, m_catalogue, *this, this);
}

SettingsForm *MainWin::FormatManager() const
{
    return m_settingsForm;
}

void MainWin::ShowFolderChooser()
{
    FolderForm chooser(Folder, this);
    connect(&chooser, &FolderForm::Chosen, this, [this](const QString &path) {
        Folder = path;
        SetStatusText(path);
        FVRefresh();
    });
    chooser.exec();
}

void MainWin::ShowAboutBox()
{
    AboutForm about(*this, this);
    about.exec();
}

void MainWin::StartEditor(const QString &path)
{
    if (!EditorLauncher::Start(path))
        ShowMessage(QStringLiteral("No text editor could be started to show ") + path +
                        QLatin1Char('.'),
                    Exclamation, QStringLiteral("Tallomir"));
}

void MainWin::BackPicMouseUp(int yTwips)
{
    if (yTwips > 2000)
        ShowAboutBox();
}

void MainWin::FileTypeMouseMove(QPoint twips)
{
    if (twips.x() < 0 || twips.x() > 495 || twips.y() < 0 || twips.y() > 255) {
        WatchFileTypeHover(false);
        SetBackground(m_fileType, FilterGrey, QPalette::Base);
        m_fileTypeTagOn = false;
    } else if (!m_fileTypeTagOn) {
        WatchFileTypeHover(true);
        SetBackground(m_fileType, WindowBackground, QPalette::Base);
        m_fileTypeTagOn = true;
    }
}

void MainWin::WatchFileTypeHover(bool on)
{
    // While the pointer counts as over the filter box, every pointer event of the program is
    // looked at, so that the move that takes it off the box's area is seen wherever it lands.
    if (on == m_watchingHover || !qApp)
        return;
    m_watchingHover = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MainWin::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_backPic && type == QEvent::MouseButtonRelease) {
        BackPicMouseUp(PixelsToTwips(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
        return false;
    }
    const bool fromFileType = watched == m_fileType;
    if ((fromFileType || m_watchingHover) && watched->isWidgetType()) {
        QPointF global;
        bool located = true;
        if (type == QEvent::MouseMove)
            global = static_cast<QMouseEvent *>(event)->globalPosition();
        else if (type == QEvent::Enter)
            global = static_cast<QEnterEvent *>(event)->globalPosition();
        else
            located = false;
        if (located && (fromFileType || static_cast<QWidget *>(watched)->window() == this)) {
            const QPoint local = m_fileType->mapFromGlobal(global.toPoint());
            FileTypeMouseMove(local * TwipsPerPixel);
        } else if (type == QEvent::Leave && watched == this) {
            FileTypeMouseMove(QPoint(-1, -1)); // the pointer left the window
        }
    }
    return QWidget::eventFilter(watched, event);
}
