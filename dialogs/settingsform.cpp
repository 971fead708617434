#include "settingsform.h"

#include "codewindow.h"
#include "failure.h"
#include "formatcatalogue.h"
#include "imagebutton.h"
#include "pictures.h"
#include "playlistformat.h"
#include "reporter.h"
#include "twips.h"
#include "windowstatekeeper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

const QString SettingsForm::NewFormatRow = QStringLiteral("New Format");

namespace {

// Pictures of the button image list that the delete button borrows from the remove button.
constexpr int NormalPicture = 3;
constexpr int HoverPicture = 10;
constexpr int PressedPicture = 17;

const QString CrLf = QStringLiteral("\r\n");
const QString Lf = QStringLiteral("\n");

QLabel *Picture(const QPixmap &pixmap, const QRect &twips, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setGeometry(TwipsToPixels(twips));
    return label;
}

QLabel *Caption(const QString &text, QPoint twips, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->move(TwipsToPixels(twips));
    label->adjustSize();
    return label;
}

// The multi-line boxes show line breaks as the editor's own; the catalogue keeps CR LF.
QString StoredText(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(Lf, CrLf);
}

QString ShownText(const QString &stored)
{
    return QString(stored).replace(CrLf, Lf);
}

QPoint CentreOnScreen(const QScreen *screen, QSize twips)
{
    const QRect area = screen->geometry();
    const int left = (PixelsToTwips(area.width()) - twips.width()) / 2;
    const int top = (PixelsToTwips(area.height()) - twips.height()) / 2;
    return area.topLeft() + TwipsToPixels(QPoint(left, top));
}

} // namespace

SettingsForm *SettingsForm::ShowFormatManager(QPointer<SettingsForm> &instance,
                                              FormatCatalogue &catalogue, Reporter &reporter,
                                              QWidget *parent)
{
    // A manager that OK has closed may wait for its deletion: it counts as closed.
    if (instance && instance->isVisible() && !instance->m_closing) {
        instance->raise();
        instance->activateWindow();
        return instance;
    }
    instance = new SettingsForm(catalogue, reporter, parent);
    try {
        instance->Load();
    } catch (const Failure &failure) {
        instance->Report(failure);
        instance->m_closing = true;
        instance->close();
        return nullptr;
    }
    return instance;
}

SettingsForm::SettingsForm(FormatCatalogue &catalogue, Reporter &reporter, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_catalogue(catalogue), m_reporter(reporter), m_settingsList(new QListWidget(this)),
      m_deleteButton(new ImageButton(this)), m_formatName(new QLineEdit(this)),
      m_nameRefusal(new QLabel(this)), m_extension(new QLineEdit(this)),
      m_header(new QPlainTextEdit(this)), m_body(new QLineEdit(this)),
      m_footer(new QPlainTextEdit(this)), m_okButton(new QPushButton(QStringLiteral("OK"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("File Format Manager"));
    WindowStateKeeper::Keep(this);
    setFixedSize(TwipsToPixels(QSize(6750, 2865)));
    QPalette background = palette();
    background.setColor(QPalette::Window, ColourFromCode(0x00C0C0C0));
    setPalette(background);
    setAutoFillBackground(true);

    Caption(QStringLiteral("Available File Formats"), {120, 0}, this)
        ->setObjectName(QStringLiteral("Label1"));
    Caption(QStringLiteral("Format Name:"), {3240, 0}, this)
        ->setObjectName(QStringLiteral("Label2"));
    Caption(QStringLiteral("File type:"), {5160, 0}, this)->setObjectName(QStringLiteral("Label3"));

    m_settingsList->setObjectName(QStringLiteral("SettingsList"));
    m_settingsList->setGeometry(TwipsToPixels(QRect(0, 240, 2415, 2595)));
    m_settingsList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_settingsList, &QListWidget::currentRowChanged, this, &SettingsForm::OnRowSelected);
    // Selecting the row that is already selected is a selection too: it stores an edit.
    connect(m_settingsList, &QListWidget::itemClicked, this, &SettingsForm::OnRowSelected);
    // A row stays selected: Ctrl+click must not leave the list without one.
    connect(m_settingsList, &QListWidget::itemSelectionChanged, this, [this] {
        QListWidgetItem *current = m_settingsList->currentItem();
        if (current && !current->isSelected())
            current->setSelected(true);
    });

    m_deleteButton->setObjectName(QStringLiteral("TButton"));
    // The button paints its picture's area in the window-background colour; its extra pixel
    // column and row, part of its hover area only, show the manager's grey.
    m_deleteButton->move(TwipsToPixels(QPoint(2520, 360)));
    m_deleteButton->SetPictures(Pictures::ButtonPicture(NormalPicture),
                                Pictures::ButtonPicture(HoverPicture),
                                Pictures::ButtonPicture(PressedPicture));
    m_deleteButton->setToolTip(QStringLiteral("Delete the selected format"));
    connect(m_deleteButton, &ImageButton::released, this, [this] {
        m_deleteButton->ShowLook(ImageButton::Look::Hover);
        OnDelete();
    });

    Picture(Pictures::HeaderMark(), {2520, 1080, 645, 300}, this)
        ->setObjectName(QStringLiteral("Image1"));
    Picture(Pictures::BodyMark(), {2520, 1680, 675, 375}, this)
        ->setObjectName(QStringLiteral("Image3"));
    Picture(Pictures::FooterMark(), {2520, 2280, 675, 435}, this)
        ->setObjectName(QStringLiteral("Image4"));
    Picture(Pictures::FormatManagerBanner(), {5880, 480, 720, 2280}, this)
        ->setObjectName(QStringLiteral("Image2"));

    m_formatName->setObjectName(QStringLiteral("FormatName"));
    m_formatName->setGeometry(TwipsToPixels(QRect(3240, 240, 1815, 285)));
    m_formatName->setEnabled(false);
    connect(m_formatName, &QLineEdit::textChanged, this, &SettingsForm::OnFormatNameChanged);

    // Why OK stays disabled for the typed name, in the free band below the name box.
    m_nameRefusal->setObjectName(QStringLiteral("NameRefusal"));
    m_nameRefusal->setGeometry(TwipsToPixels(QRect(3240, 540, 2535, 270)));
    QPalette refusal = m_nameRefusal->palette();
    refusal.setColor(QPalette::WindowText, ColourFromCode(0x00000080));
    m_nameRefusal->setPalette(refusal);
    m_nameRefusal->hide();

    m_extension->setObjectName(QStringLiteral("Extension"));
    m_extension->setGeometry(TwipsToPixels(QRect(5160, 240, 615, 285)));
    m_header->setObjectName(QStringLiteral("Header"));
    m_header->setGeometry(TwipsToPixels(QRect(3240, 840, 2535, 615)));
    m_body->setObjectName(QStringLiteral("Body"));
    m_body->setGeometry(TwipsToPixels(QRect(3240, 1680, 2535, 285)));
    m_footer->setObjectName(QStringLiteral("Footer"));
    m_footer->setGeometry(TwipsToPixels(QRect(3240, 2160, 2535, 615)));
    for (QPlainTextEdit *box : {m_header, m_footer}) {
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { m_dirty = true; });
    }
    for (QLineEdit *box : {m_extension, m_body})
        connect(box, &QLineEdit::textChanged, this, [this] { m_dirty = true; });

    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(TwipsToPixels(QRect(5880, 120, 720, 375)));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &SettingsForm::OnOk);

    setTabOrder(m_settingsList, m_formatName);
    setTabOrder(m_formatName, m_extension);
    setTabOrder(m_extension, m_header);
    setTabOrder(m_header, m_body);
    setTabOrder(m_body, m_footer);
    setTabOrder(m_footer, m_okButton);
}

SettingsForm::~SettingsForm()
{
    // The controls go after this body: what they signal on the way must not reach the manager.
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_settingsList, m_formatName, m_extension, m_header,
                                          m_body, m_footer, m_okButton, m_deleteButton})
        control->disconnect(this);
    delete m_codeWindow;
}

CodeWindow *SettingsForm::Codes() const
{
    return m_codeWindow;
}

void SettingsForm::Load()
{
    // Showing may put the focus into the list and so select its first row: that is not the
    // user's selection, and ShowSelectedFormat at the end shows the row.
    Busy busy(m_busy);
    const QScreen *screen =
        parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    move(CentreOnScreen(screen, QSize(6750, 2865)));

    // The legend belongs beside the manager, not in front of it: its owner is the manager's.
    m_codeWindow = new CodeWindow(parentWidget());
    m_codeWindow->PlaceBeside(pos());
    m_codeWindow->show();

    FillFormatList();
    m_codesShown = false;
    m_dirty = false;
    m_pendingSelection = 0;
    show();
    // Shown, the manager has the keyboard (some window managers give none to a tool window they
    // map); the legend comes forward once the manager is on screen, above it, without it.
    activateWindow();
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
    ShowSelectedFormat();
}

void SettingsForm::FillFormatList()
{
    Busy busy(m_busy);
    m_settingsList->addItems(m_catalogue.ListFormatNames());
    m_settingsList->addItem(NewFormatRow);
}

void SettingsForm::ShowSelectedFormat()
{
    Busy busy(m_busy);
    if (m_dirty)
        SaveCurrentFormat();
    const int rows = m_settingsList->count();
    if (m_pendingSelection >= rows)
        m_pendingSelection = rows - 1;
    if (m_pendingSelection >= 0)
        m_settingsList->setCurrentRow(m_pendingSelection);
    m_pendingSelection = -1;

    const QListWidgetItem *selected = m_settingsList->currentItem();
    const QString text = selected ? selected->text() : NewFormatRow;
    if (text != NewFormatRow) {
        m_formatName->setEnabled(false);
        SetBoxText(m_formatName, text);
        const PlayListFormat format = m_catalogue.LoadFormat(text);
        SetBoxText(m_extension, format.extension);
        SetBoxText(m_header, format.header);
        SetBoxText(m_body, format.body);
        SetBoxText(m_footer, format.footer);
        m_dirty = false;
    } else {
        m_formatName->setEnabled(true);
        SetBoxText(m_formatName, QString());
        SetBoxText(m_extension, QString());
        SetBoxText(m_header, QString());
        SetBoxText(m_body, QString());
        SetBoxText(m_footer, QString());
        m_formatName->setFocus();
    }
    UpdateOkButton();
}

void SettingsForm::SaveCurrentFormat()
{
    Busy busy(m_busy);
    if (!FormatCatalogue::IsStorableName(m_formatName->text()))
        return;
    RefreshIfChanged();
    const QString stored =
        m_catalogue.StoreFormat(m_formatName->text(), m_extension->text(), StoredText(m_header),
                                m_body->text(), StoredText(m_footer), m_settingsList->count() - 1);
    SetBoxText(m_extension, stored);

    m_pendingSelection = m_settingsList->currentRow();
    if (m_pendingSelection == m_settingsList->count() - 1)
        ++m_pendingSelection;
    m_settingsList->clear();
    FillFormatList();
    m_dirty = false;
}

bool SettingsForm::RefreshIfChanged()
{
    Busy busy(m_busy);
    const QStringList names = m_catalogue.ListFormatNames();
    QStringList rows;
    for (int row = 0; row + 1 < m_settingsList->count(); ++row)
        rows.append(m_settingsList->item(row)->text());
    if (names == rows)
        return true;

    const int selectedRow = m_settingsList->currentRow();
    const bool onNewFormatRow = selectedRow == m_settingsList->count() - 1;
    const QString selectedName =
        selectedRow >= 0 ? m_settingsList->item(selectedRow)->text() : QString();
    m_settingsList->clear();
    FillFormatList();
    const int lastRow = m_settingsList->count() - 1;
    int row = onNewFormatRow ? lastRow : int(names.indexOf(selectedName));
    const bool found = row >= 0;
    if (!found)
        row = qBound(0, selectedRow, lastRow);
    m_settingsList->setCurrentRow(row);
    return found;
}

void SettingsForm::OnRowSelected()
{
    if (m_busy > 0)
        return;
    try {
        ShowSelectedFormat();
    } catch (const Failure &failure) {
        Report(failure);
    }
}

void SettingsForm::OnOk()
{
    if (!StoreBeforeClosing())
        return;
    m_closing = true;
    close();
}

bool SettingsForm::StoreBeforeClosing()
{
    try {
        if (m_dirty)
            SaveCurrentFormat();
    } catch (const Failure &failure) {
        Report(failure);
        return false;
    }
    return true;
}

void SettingsForm::OnDelete()
{
    try {
        DeleteSelectedFormat();
    } catch (const Failure &failure) {
        Report(failure);
    }
}

void SettingsForm::DeleteSelectedFormat()
{
    Busy busy(m_busy);
    if (m_settingsList->currentRow() >= 0) {
        // The catalogue may have changed behind the list; delete by the row as it stands there.
        const bool present = RefreshIfChanged();
        const int row = m_settingsList->currentRow();
        if (present)
            m_catalogue.DeleteFormat(row, m_settingsList->item(row)->text(),
                                     m_settingsList->count());
        m_pendingSelection = row;
        m_settingsList->clear();
        SetBoxText(m_formatName, QString());
        SetBoxText(m_extension, QString());
        SetBoxText(m_header, QString());
        SetBoxText(m_body, QString());
        SetBoxText(m_footer, QString());
        FillFormatList();
    }
    m_dirty = false;
    ShowSelectedFormat();
}

void SettingsForm::OnFormatNameChanged()
{
    UpdateOkButton();
}

void SettingsForm::UpdateOkButton()
{
    const QString name = m_formatName->text();
    if (!m_formatName->isEnabled()) {
        // A stored format: its name is not the user's to change.
        m_nameRefusal->hide();
        m_okButton->setEnabled(!name.isEmpty());
        return;
    }
    const bool storable = FormatCatalogue::IsStorableName(name);
    m_okButton->setEnabled(storable);
    if (storable || name.isEmpty()) {
        m_nameRefusal->hide();
        return;
    }
    m_nameRefusal->setText(name.trimmed().isEmpty() ? QStringLiteral("Blanks are no name.")
                                                    : QStringLiteral("This name is reserved."));
    m_nameRefusal->show();
}

void SettingsForm::SetBoxText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void SettingsForm::SetBoxText(QPlainTextEdit *box, const QString &text)
{
    if (box->toPlainText() != ShownText(text))
        box->setPlainText(ShownText(text));
}

void SettingsForm::Report(const Failure &failure)
{
    m_reporter.ShowMessage(failure.Description(), Reporter::Exclamation,
                           QStringLiteral("Tallomir"));
}

bool SettingsForm::event(QEvent *event)
{
    // The legend is not handed the focus here: where the window manager does not activate the
    // manager when it appears, the first activation is the user's click in a box.
    if (event->type() == QEvent::WindowActivate)
        m_codesShown = true;
    return QWidget::event(event);
}

bool SettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *window = windowHandle();
    if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        if (m_codeWindow)
            m_codeWindow->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsForm::closeEvent(QCloseEvent *event)
{
    // OK is the way to close; a close asked for by the window manager goes the way of OK.
    if (!m_closing && !StoreBeforeClosing()) {
        event->ignore();
        return;
    }
    m_closing = true;
    if (m_codeWindow)
        m_codeWindow->hide();
    event->accept();
}

void SettingsForm::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the default button; the multi-line boxes keep Enter for their line breaks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_okButton->isEnabled()) {
        m_okButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
