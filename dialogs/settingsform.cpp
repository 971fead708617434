#include "settingsform.h"

#include "codewindow.h"
#include "failure.h"
#include "formatcatalogue.h"
#include "formatname.h"
#include "imagebutton.h"
#include "lineends.h"
#include "palette.h"
#include "pictures.h"
#include "playlistformat.h"
#include "readaskind.h"
#include "readymadeformat.h"
#include "reporter.h"
#include "systemnames.h"
#include "twips.h"
#include "windowstatekeeper.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

#include <algorithm>

namespace {

// The delete button wears the main window's Remove pictures.
constexpr int RemoveCommand = 2;

// The original controls keep their places; the options and the choice of a ready-made format
// stand in two bands below them.
constexpr QSize FormSize(6750, 4095);

const QString Lf = QStringLiteral("\n");

QLabel *picture(const QPixmap &pixmap, const QRect &twips, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setGeometry(twipsToPixels(twips));
    return label;
}

QLabel *caption(const QString &text, QPoint twips, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->move(twipsToPixels(twips));
    label->adjustSize();
    return label;
}

// The caption names its control for screen readers, and its mnemonic, where it has one, moves
// the focus there. Screen readers take a combo box's name from its buddy's text.
void label(QLabel *caption, QWidget *control)
{
    caption->setBuddy(control);
    control->setAccessibleName(
        QString(caption->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
}

// One option of the band: its caption above its control, the control at least minimumWidth
// (twips) wide, and each as wide as both their texts need.
struct BandField
{
    QLabel *caption;
    QWidget *control;
    int minimumWidth;
    int height;
};

constexpr int BandTop = 2880;
constexpr int BandRowPitch = 600;
constexpr int CaptionHeight = 240;

// Lays the fields out left to right from left (pixels), on as many rows from the band row
// firstRow on as keep them within right; returns the row after the last one used.
int layOutBand(const std::vector<BandField> &fields, int left, int right, int firstRow)
{
    const int gap = twipsToPixels(150);
    int row = firstRow;
    int x = left;
    for (const BandField &field : fields) {
        // A combo box shows its longest item whole; a text box scrolls its text.
        const int needed = qobject_cast<QComboBox *>(field.control)
                               ? field.control->sizeHint().width()
                               : field.control->minimumSizeHint().width();
        const int width = std::max(
            {twipsToPixels(field.minimumWidth), field.caption->sizeHint().width(), needed});
        if (x > left && x + width > right) {
            ++row;
            x = left;
        }
        const int top = twipsToPixels(BandTop + row * BandRowPitch);
        field.caption->move(x, top);
        field.caption->adjustSize();
        field.control->setGeometry(x, top + twipsToPixels(CaptionHeight), width,
                                   twipsToPixels(field.height));
        x += width + gap;
    }
    return row + 1;
}

// The multi-line boxes show line breaks as the editor's own; the catalogue keeps CR LF.
QString storedText(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(Lf, CrLf);
}

QString shownText(const QString &stored)
{
    return QString(stored).replace(CrLf, Lf);
}

} // namespace

SettingsForm *SettingsForm::showFormatManager(QPointer<SettingsForm> &instance,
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
        instance->load();
    } catch (const Failure &failure) {
        instance->report(failure);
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
      m_footer(new QPlainTextEdit(this)), m_okButton(new QPushButton(tr("OK"), this)),
      m_startFrom(new QComboBox(this)), m_escaping(new QComboBox(this)),
      m_separator(new QComboBox(this)), m_comments(new QLineEdit(this)),
      m_readAs(new QComboBox(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(tr("File Format Manager"));
    WindowStateKeeper::keep(this);
    setFixedSize(twipsToPixels(FormSize));
    setBackground(this, Colour::FormGrey);

    // The captions as they stand, without mnemonics; the band's own captions have them.
    QLabel *formatsCaption = caption(tr("Available File Formats"), {120, 0}, this);
    formatsCaption->setObjectName(QStringLiteral("Label1"));
    QLabel *nameCaption = caption(tr("Format Name:"), {3240, 0}, this);
    nameCaption->setObjectName(QStringLiteral("Label2"));
    QLabel *typeCaption = caption(tr("File type:"), {5160, 0}, this);
    typeCaption->setObjectName(QStringLiteral("Label3"));

    m_settingsList->setObjectName(QStringLiteral("SettingsList"));
    m_settingsList->setGeometry(twipsToPixels(QRect(0, 240, 2415, 2595)));
    m_settingsList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_settingsList, &QListWidget::currentRowChanged, this, &SettingsForm::onRowSelected);
    // Selecting the row that is already selected is a selection too: it stores an edit.
    connect(m_settingsList, &QListWidget::itemClicked, this, &SettingsForm::onRowSelected);
    // A row stays selected: Ctrl+click must not leave the list without one.
    connect(m_settingsList, &QListWidget::itemSelectionChanged, this, [this] {
        QListWidgetItem *current = m_settingsList->currentItem();
        if (current && !current->isSelected())
            current->setSelected(true);
    });

    m_deleteButton->setObjectName(QStringLiteral("TButton"));
    // The button paints its picture's area in the window-background colour; its extra pixel
    // column and row, part of its hover area only, show the manager's grey.
    m_deleteButton->move(twipsToPixels(QPoint(2520, 360)));
    m_deleteButton->setPictures(
        Pictures::buttonPicture(RemoveCommand, Pictures::ButtonLook::Normal),
        Pictures::buttonPicture(RemoveCommand, Pictures::ButtonLook::Hover),
        Pictures::buttonPicture(RemoveCommand, Pictures::ButtonLook::Pressed));
    m_deleteButton->setToolTip(tr("Delete the selected format"));
    m_deleteButton->setAccessibleName(m_deleteButton->toolTip());
    connect(m_deleteButton, &ImageButton::released, this, [this] {
        m_deleteButton->showLook(ImageButton::Look::Hover);
        onDelete();
    });

    picture(Pictures::headerMark(), {2520, 1080, 645, 300}, this)
        ->setObjectName(QStringLiteral("Image1"));
    picture(Pictures::bodyMark(), {2520, 1680, 675, 375}, this)
        ->setObjectName(QStringLiteral("Image3"));
    picture(Pictures::footerMark(), {2520, 2280, 675, 435}, this)
        ->setObjectName(QStringLiteral("Image4"));
    picture(Pictures::formatManagerBanner(), {5880, 480, 720, 2280}, this)
        ->setObjectName(QStringLiteral("Image2"));

    m_formatName->setObjectName(QStringLiteral("FormatName"));
    m_formatName->setGeometry(twipsToPixels(QRect(3240, 240, 1815, 285)));
    m_formatName->setEnabled(false);
    connect(m_formatName, &QLineEdit::textChanged, this, &SettingsForm::onFormatNameChanged);

    // Why OK stays disabled for the typed name, in the free band below the name box.
    m_nameRefusal->setObjectName(QStringLiteral("NameRefusal"));
    m_nameRefusal->setGeometry(twipsToPixels(QRect(3240, 540, 2535, 270)));
    setColour(m_nameRefusal, QPalette::WindowText, Colour::DarkRed);
    m_nameRefusal->hide();

    m_extension->setObjectName(QStringLiteral("Extension"));
    m_extension->setGeometry(twipsToPixels(QRect(5160, 240, 615, 285)));
    m_header->setObjectName(QStringLiteral("Header"));
    m_header->setGeometry(twipsToPixels(QRect(3240, 840, 2535, 615)));
    m_body->setObjectName(QStringLiteral("Body"));
    m_body->setGeometry(twipsToPixels(QRect(3240, 1680, 2535, 285)));
    m_footer->setObjectName(QStringLiteral("Footer"));
    m_footer->setGeometry(twipsToPixels(QRect(3240, 2160, 2535, 615)));
    label(formatsCaption, m_settingsList);
    label(nameCaption, m_formatName);
    label(typeCaption, m_extension);
    // The template boxes have marks, not captions.
    m_header->setAccessibleName(tr("Header"));
    m_body->setAccessibleName(tr("Body"));
    m_footer->setAccessibleName(tr("Footer"));
    for (QPlainTextEdit *box : {m_header, m_footer}) {
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { m_dirty = true; });
    }
    for (QLineEdit *box : {m_extension, m_body})
        connect(box, &QLineEdit::textChanged, this, [this] { m_dirty = true; });

    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(twipsToPixels(QRect(5880, 120, 720, 375)));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &SettingsForm::onOk);

    setTabOrder(m_settingsList, m_formatName);
    setTabOrder(m_formatName, m_extension);
    setTabOrder(m_extension, m_header);
    setTabOrder(m_header, m_body);
    setTabOrder(m_body, m_footer);
    setTabOrder(m_footer, m_okButton);

    QLabel *startCaption = caption(tr("&Start from"), {120, 2880}, this);
    startCaption->setObjectName(QStringLiteral("Label4"));
    label(startCaption, m_startFrom);
    m_startFrom->setObjectName(QStringLiteral("StartFrom"));
    m_startFrom->setGeometry(twipsToPixels(QRect(0, 3120, 2415, 315)));
    m_startFrom->addItem(tr("(none)"));
    for (const ReadyMadeFormat &format : ReadyMadeFormat::all())
        m_startFrom->addItem(format.name);
    m_startFrom->setEnabled(false);
    // Only the user's choice fills the boxes; the manager's own resetting does not.
    connect(m_startFrom, &QComboBox::activated, this, &SettingsForm::onStartFrom);

    QLabel *escapingCaption = caption(tr("&Escaping"), {}, this);
    escapingCaption->setObjectName(QStringLiteral("Label5"));
    label(escapingCaption, m_escaping);
    m_escaping->setObjectName(QStringLiteral("Escaping"));
    m_escaping->addItems({tr("none"), QStringLiteral("XML")});
    QLabel *separatorCaption = caption(tr("Se&parator"), {}, this);
    separatorCaption->setObjectName(QStringLiteral("Label6"));
    label(separatorCaption, m_separator);
    m_separator->setObjectName(QStringLiteral("Separator"));
    m_separator->addItems({QStringLiteral("/"), QStringLiteral("\\")});
    QLabel *commentsCaption = caption(tr("C&omments"), {}, this);
    commentsCaption->setObjectName(QStringLiteral("Label7"));
    label(commentsCaption, m_comments);
    m_comments->setObjectName(QStringLiteral("Comments"));
    QLabel *readAsCaption = caption(tr("&Read as"), {}, this);
    readAsCaption->setObjectName(QStringLiteral("Label8"));
    label(readAsCaption, m_readAs);
    m_readAs->setObjectName(QStringLiteral("ReadAs"));
    // The item's data is the kind's stored name; "Template" (none) is the option's absence.
    m_readAs->addItem(tr("Template"), QString());
    for (const FormatOptions::ReadAs kind : standardReadAsKinds())
        m_readAs->addItem(readAsName(kind), readAsName(kind));
    for (QComboBox *box : {m_escaping, m_separator, m_readAs})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { m_dirty = true; });

    // Right of the ready-made choice, under the templates and the banner, the options take the
    // width their texts need in the language shown: the writing options on one row as far as
    // they fit, the reading one below them.
    const int bandLeft = twipsToPixels(3240);
    const int bandRight = twipsToPixels(FormSize.width() - 120);
    int rows = layOutBand({{escapingCaption, m_escaping, 840, 315},
                           {separatorCaption, m_separator, 600, 315},
                           {commentsCaption, m_comments, 660, 285}},
                          bandLeft, bandRight, 0);
    rows = layOutBand({{readAsCaption, m_readAs, 1530, 315}}, bandLeft, bandRight, rows);
    m_formSize =
        QSize(FormSize.width(), std::max(FormSize.height(), BandTop + rows * BandRowPitch + 15));
    setFixedSize(twipsToPixels(m_formSize));

    // The file type's caption keeps clear of OK: where it is wider than the room left of OK, it
    // begins further left, up to the name's caption.
    const int gap = twipsToPixels(60);
    const int roomEnd = m_okButton->x() - gap;
    if (typeCaption->geometry().right() >= roomEnd)
        typeCaption->move(
            std::max(nameCaption->geometry().right() + 1 + gap, roomEnd - typeCaption->width()),
            typeCaption->y());
    connect(m_comments, &QLineEdit::textChanged, this, [this] { m_dirty = true; });

    setTabOrder(m_settingsList, m_startFrom);
    setTabOrder(m_startFrom, m_formatName);
    setTabOrder(m_footer, m_escaping);
    setTabOrder(m_escaping, m_separator);
    setTabOrder(m_separator, m_comments);
    setTabOrder(m_comments, m_readAs);
    setTabOrder(m_readAs, m_okButton);
}

SettingsForm::~SettingsForm()
{
    // The controls go after this body: what they signal on the way must not reach the manager.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_settingsList, m_formatName, m_extension, m_header, m_body, m_footer, m_okButton,
             m_deleteButton, m_startFrom, m_escaping, m_separator, m_comments, m_readAs})
        control->disconnect(this);
    delete m_codeWindow;
}

CodeWindow *SettingsForm::codes() const
{
    return m_codeWindow;
}

void SettingsForm::load()
{
    // Showing may put the focus into the list and so select its first row: that is not the
    // user's selection, and ShowSelectedFormat at the end shows the row.
    Busy busy(m_busy);
    centreOnScreen(this, m_formSize);

    // The legend belongs beside the manager, not in front of it: its owner is the manager's.
    m_codeWindow = new CodeWindow(parentWidget());
    // The frames are not known before the windows are mapped: the main window's stands in.
    QMargins margins;
    if (QWidget *owner = parentWidget(); owner && owner->isVisible()) {
        const QRect outer = owner->frameGeometry();
        const QRect inner = owner->geometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                           outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    m_codeWindow->placeBeside(QRect(pos(), size().grownBy(margins)), margins);
    m_codeWindow->show();
    // The legend never takes the keyboard: what it says goes with the boxes that take codes.
    for (QWidget *box : std::initializer_list<QWidget *>{m_header, m_body, m_footer})
        box->setAccessibleDescription(m_codeWindow->codeList());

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

// Appends the catalogue's names and then the new-format row, so that row is the last one and
// count() - 1 is the number of listed formats; the row checks elsewhere build on that. It does not
// clear the list: whoever refills it must do so first.
void SettingsForm::FillFormatList()
{
    Busy busy(m_busy);
    m_settingsList->addItems(m_catalogue.ListFormatNames());
    m_settingsList->addItem(NewFormatName);
}

// Stores the edits, then selects the pending row and fills the boxes from it. At a user's click
// the list already stands on the new row while the boxes still hold the previous format, so the
// storing must come before any box is filled. A Failure goes up to the callers.
void SettingsForm::ShowSelectedFormat()
{
    Busy busy(m_busy);
    if (m_dirty)
        SaveCurrentFormat();
    const int rows = m_settingsList->count();
    // SaveCurrentFormat may leave a row one past the end, which then means the last row, the
    // new-format one.
    if (m_pendingSelection >= rows)
        m_pendingSelection = rows - 1;
    if (m_pendingSelection >= 0)
        m_settingsList->setCurrentRow(m_pendingSelection);
    // -1 means that no row is pending: the next call keeps the row the user has selected.
    m_pendingSelection = -1;

    const QListWidgetItem *selected = m_settingsList->currentItem();
    const QString text = selected ? selected->text() : NewFormatName;
    if (text != NewFormatName) {
        m_formatName->setEnabled(false);
        setBoxText(m_formatName, text);
        showFormat(m_catalogue.LoadFormat(text));
        // Filling the boxes has set m_dirty through their signals; left set, the next row change
        // would store a format nobody edited.
        m_dirty = false;
    } else {
        m_formatName->setEnabled(true);
        setBoxText(m_formatName, QString());
        showFormat(PlayListFormat());
        m_formatName->setFocus();
    }
    m_startFrom->setCurrentIndex(0);
    m_startFrom->setEnabled(text == NewFormatName);
    m_filledName.clear();
    // Called here because setBoxText raises no signal when the name stays the same, although the
    // name box may just have been enabled or disabled.
    updateOkButton();
}

void SettingsForm::SaveCurrentFormat()
{
    Busy busy(m_busy);
    // A stored format's name box is disabled: its name stands, whatever it holds.
    const QString name = m_formatName->text();
    if (m_formatName->isEnabled() ? !FormatCatalogue::isStorableNewName(name)
                                  : !FormatCatalogue::isStorableName(name))
        return;
    refreshIfChanged();
    const QString stored =
        m_catalogue.StoreFormat(m_formatName->text(),
                                {m_extension->text(), storedText(m_header), m_body->text(),
                                 storedText(m_footer), shownOptions()},
                                m_settingsList->count() - 1);
    setBoxText(m_extension, stored);

    m_pendingSelection = m_settingsList->currentRow();
    if (m_pendingSelection == m_settingsList->count() - 1)
        ++m_pendingSelection;
    m_settingsList->clear();
    FillFormatList();
    m_dirty = false;
}

// Moves to the new-format row if another row is current, storing pending edits on the way, and
// fills the boxes from the given format. Failures are reported here and do not reach the caller.
void SettingsForm::startNewFormat(const QString &name, const PlayListFormat &format)
{
    try {
        if (m_settingsList->currentRow() != m_settingsList->count() - 1) {
            Busy busy(m_busy);
            // Stored before the pending row is set: SaveCurrentFormat writes m_pendingSelection
            // itself and may change the number of rows.
            if (m_dirty)
                SaveCurrentFormat();
            m_pendingSelection = m_settingsList->count() - 1;
            ShowSelectedFormat();
        }
        fillNewFormat(name, format);
    } catch (const Failure &failure) {
        report(failure);
    }
}

void SettingsForm::onStartFrom(int index)
{
    if (index <= 0 || index > ReadyMadeFormat::all().size())
        return;
    const ReadyMadeFormat &start = ReadyMadeFormat::all().at(index - 1);
    try {
        fillNewFormat(start.name, start.format);
    } catch (const Failure &failure) {
        report(failure);
    }
}

void SettingsForm::fillNewFormat(const QString &name, const PlayListFormat &format)
{
    Busy busy(m_busy);
    // A name the user typed stays; one that an earlier filling put there follows the new one.
    if (m_formatName->text().isEmpty() || m_formatName->text() == m_filledName) {
        // Choosing A and then B turns the name A into B; once the user has typed Mine, it stays
        // while the other boxes change.
        m_filledName = freeFormatName(name);
        setBoxText(m_formatName, m_filledName);
    }
    showFormat(format);
    // Set explicitly, because a format whose texts already stand in the boxes raises no signal and
    // would not be stored by OK.
    m_dirty = true;
    updateOkButton();
}

QString SettingsForm::freeFormatName(const QString &name)
{
    const QStringList taken = m_catalogue.ListFormatNames();
    const auto isTaken = [&](const QString &candidate) {
        return std::any_of(taken.cbegin(), taken.cend(), [&](const QString &existing) {
            return sameFormatName(existing, candidate);
        });
    };
    QString candidate = name;
    for (int number = 2; isTaken(candidate); ++number)
        candidate = name + QLatin1Char(' ') + QString::number(number);
    return candidate;
}

FormatOptions SettingsForm::shownOptions() const
{
    FormatOptions options;
    if (m_escaping->currentIndex() == 1)
        options.escaping = FormatOptions::Escaping::Xml;
    if (m_separator->currentIndex() == 1)
        options.separator = FormatOptions::Separator::Backslash;
    options.comments = m_comments->text();
    options.readAs =
        readAsNamed(m_readAs->currentData().toString()).value_or(FormatOptions::ReadAs::Template);
    return options;
}

void SettingsForm::showFormat(const PlayListFormat &format)
{
    setBoxText(m_extension, format.extension);
    setBoxText(m_header, format.header);
    setBoxText(m_body, format.body);
    setBoxText(m_footer, format.footer);
    showOptions(format.options);
}

void SettingsForm::showOptions(const FormatOptions &options)
{
    m_escaping->setCurrentIndex(options.escaping == FormatOptions::Escaping::Xml ? 1 : 0);
    m_separator->setCurrentIndex(options.separator == FormatOptions::Separator::Backslash ? 1 : 0);
    setBoxText(m_comments, options.comments);
    m_readAs->setCurrentIndex(m_readAs->findData(readAsName(options.readAs)));
}

// Refills the list if the catalogue's names differ from the rows, and tells whether the selected
// row is still there; the new-format row counts as there. The boxes are not touched, so unsaved
// edits survive it.
bool SettingsForm::refreshIfChanged()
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
    // With rows A, B, C and the new-format row, B selected and B gone from the catalogue, indexOf
    // gives -1, so row 1 is kept, now C, and false is returned. qBound also turns a missing
    // selection, -1, into row 0.
    int row = onNewFormatRow ? lastRow : int(names.indexOf(selectedName));
    const bool found = row >= 0;
    if (!found)
        row = qBound(0, selectedRow, lastRow);
    m_settingsList->setCurrentRow(row);
    return found;
}

void SettingsForm::onRowSelected()
{
    // m_busy is a count because the guards nest: SaveCurrentFormat takes one while
    // ShowSelectedFormat holds another.
    if (m_busy > 0)
        return;
    // A Failure must not leave a slot, since Qt does not support exceptions passing through its
    // signal delivery.
    try {
        ShowSelectedFormat();
    } catch (const Failure &failure) {
        report(failure);
    }
}

// Closes the manager even when storing fails: the failure is reported, and m_closing then keeps
// closeEvent from trying again or refusing.
void SettingsForm::closeWithProgram()
{
    if (!m_closing)
        storeBeforeClosing();
    m_closing = true;
    close();
}

void SettingsForm::onOk()
{
    if (!storeBeforeClosing())
        return;
    m_closing = true;
    close();
    emit closedAfterStore();
}

bool SettingsForm::storeBeforeClosing()
{
    try {
        if (m_dirty)
            SaveCurrentFormat();
    } catch (const Failure &failure) {
        report(failure);
        return false;
    }
    return true;
}

void SettingsForm::onDelete()
{
    try {
        deleteSelectedFormat();
    } catch (const Failure &failure) {
        report(failure);
    }
}

// Deletes the selected format if the catalogue still has it, then shows the row that has moved
// into its place. With A, B, C and the new-format row, deleting C at row 2 leaves row 2 to the
// new-format row. If the format had already gone, nothing is deleted.
void SettingsForm::deleteSelectedFormat()
{
    Busy busy(m_busy);
    if (m_settingsList->currentRow() >= 0) {
        // The catalogue may have changed behind the list; delete by the row as it stands there.
        const bool present = refreshIfChanged();
        const int row = m_settingsList->currentRow();
        if (present)
            m_catalogue.DeleteFormat(row, m_settingsList->item(row)->text(),
                                     m_settingsList->count());
        m_pendingSelection = row;
        m_settingsList->clear();
        setBoxText(m_formatName, QString());
        showFormat(PlayListFormat());
        FillFormatList();
    }
    // Emptying the boxes may have set m_dirty, and so may edits to the deleted format; cleared,
    // ShowSelectedFormat stores neither.
    m_dirty = false;
    ShowSelectedFormat();
}

void SettingsForm::onFormatNameChanged()
{
    updateOkButton();
}

void SettingsForm::updateOkButton()
{
    const QString name = m_formatName->text();
    if (!m_formatName->isEnabled()) {
        // A stored format: its name is not the user's to change.
        m_nameRefusal->hide();
        m_formatName->setAccessibleDescription(QString());
        m_okButton->setEnabled(!name.isEmpty());
        return;
    }
    const bool storable = FormatCatalogue::isStorableNewName(name);
    m_okButton->setEnabled(storable);
    if (storable) {
        m_nameRefusal->hide();
        m_formatName->setAccessibleDescription(QString());
        return;
    }
    if (name.isEmpty())
        m_nameRefusal->setText(tr("A format needs a name."));
    else if (name.trimmed().isEmpty())
        m_nameRefusal->setText(tr("Blanks are no name."));
    else if (!FormatCatalogue::isStorableName(name))
        m_nameRefusal->setText(tr("This name is reserved."));
    else
        m_nameRefusal->setText(tr("No | or control characters."));
    m_nameRefusal->show();
    m_formatName->setAccessibleDescription(m_nameRefusal->text());
}

// Leaves equal text alone: setText would move the cursor to the end and clear the undo history.
void SettingsForm::setBoxText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void SettingsForm::setBoxText(QPlainTextEdit *box, const QString &text)
{
    if (box->toPlainText() != shownText(text))
        box->setPlainText(shownText(text));
}

void SettingsForm::report(const Failure &failure)
{
    m_reporter.failed(failure.description(), ProgramName);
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
    // Expose also comes when a window stops being exposed, so isExposed is asked as well. The
    // filter then removes itself, so only the first exposure raises the legend.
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
    const bool byUser = !m_closing;
    if (byUser && !storeBeforeClosing()) {
        event->ignore();
        return;
    }
    m_closing = true;
    if (m_codeWindow)
        m_codeWindow->hide();
    event->accept();
    if (byUser)
        emit closedAfterStore();
}

void SettingsForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the manager as the window manager's close does: what was edited is stored.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter presses the default button; the multi-line boxes keep Enter for their line breaks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_okButton->isEnabled()) {
        m_okButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
