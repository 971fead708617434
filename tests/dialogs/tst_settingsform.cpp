/*
 * Drives the format manager window with simulated keys and mouse events, then checks both what the
 * window shows and what ended up in the settings store. A typical test seeds the catalogue, opens
 * the manager on it, acts through the list, boxes or buttons, and reads the result back through
 * the catalogue or straight from the store. Seeding has to come before opening, because the list
 * shows what the catalogue held when the manager last looked. Steps that end the manager or depend
 * on the window system are awaited through the event loop instead of being checked at once.
 */
#include "codewindow.h"
#include "imagebutton.h"
#include "labellines.h"
#include "managerfixture.h"
#include "palette.h"
#include "systemnames.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>

namespace {

const QString Marker = QStringLiteral("Marker");

// One set of arguments for StoreFormat. All five members are strings filled by position, so two
// swapped values would still compile; keep the order name, extension, header, body, footer.
struct Format
{
    QString name, extension, header, body, footer;
};

// The formats most tests start from: each with a name, an extension and a body of its own.
const Format FormatA{QStringLiteral("A"), QStringLiteral(".a"), QString(), QStringLiteral("%f"),
                     QString()};
const Format FormatB{QStringLiteral("B"), QStringLiteral(".b"), QString(), QStringLiteral("%F"),
                     QString()};
const Format FormatC{QStringLiteral("C"), QStringLiteral(".c"), QString(), QStringLiteral("%d"),
                     QString()};

// Counts the events of each type that reach an object.
class EventCounter : public QObject
{
public:
    // Qt passes the watched object's events to the filter before the object handles them, so
    // counting starts here and misses whatever was delivered earlier. Create the counter before
    // the step whose events matter.
    explicit EventCounter(QObject *watched) { watched->installEventFilter(this); }
    // A type that never arrived counts as 0, because value() gives a default for a missing key.
    int count(QEvent::Type type) const { return m_counts.value(type); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The first event of a type inserts 0 and then raises it to 1.
        ++m_counts[event->type()];
        // False lets the event go on to the watched object; true would swallow it and change the
        // behaviour under test.
        return false;
    }

private:
    QHash<QEvent::Type, int> m_counts;
};

} // namespace

// Each test: a fresh store in a temp folder, a catalogue on it, and a manager loaded on it.
class TestSettingsForm : public QObject, private ManagerFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each data row,
    // so the rows of one table do not see each other's formats.
    void init();
    void cleanup();

    void opensOnEmptyCatalogue();
    void opensOnFilledCatalogue();
    void legendIsPlacedAndBreaksAtItsEntries();
    void legendComesForwardOnceWithoutTheKeyboard();
    void legendHasItsBorderOnAllSides();
    void legendClosesOnlyWithTheProgram();
    void deleteButtonShowsNoWhiteEdge();
    // Qt Test finds a table by its name: the slot called like the test with _data added fills the
    // rows, and the test then runs once per row. Renaming one of the pair means renaming the
    // other.
    void windowsStayNormal_data();
    void windowsStayNormal();
    void rowChangeStoresOnlyAnEdit_data();
    void rowChangeStoresOnlyAnEdit();
    void multiLineTemplatesKeepTheirLineBreaks();
    void newFormatIsStoredOnRowChange_data();
    void newFormatIsStoredOnRowChange();
    void newFormatUnderStoredNameReplacesIt();
    void okStoresOnlyWhenDirty_data();
    void okStoresOnlyWhenDirty();
    void escapeAndWindowCloseActAsOk_data();
    void escapeAndWindowCloseActAsOk();
    void refusedNamesKeepOkDisabled_data();
    void refusedNamesKeepOkDisabled();
    void deleteButtonDeletesTheSelectedFormat_data();
    void deleteButtonDeletesTheSelectedFormat();
    void deleteButtonOnNewFormatRowDropsTheTyping();
    void deleteButtonReleasedOffItDeletesNothing();
    void keptInStepWithCatalogueChangedBehind_data();
    void keptInStepWithCatalogueChangedBehind();
    void showingWhileOpenOnlyRaises();
    void controlsAreNamedByTheirCaptions_data();
    void controlsAreNamedByTheirCaptions();
    void mnemonicsMoveTheFocus_data();
    void mnemonicsMoveTheFocus();
    void templateBoxesDescribeTheCodes();
    void legendPlacement_data();
    void legendPlacement();

private:
    void seed(const QList<Format> &formats);
    QStringList rows() const;
    void pressDelete();
    // Adds a key that a store of the format would drop: its presence proves nothing was stored.
    void mark(const QString &name);
    bool marked(const QString &name);

    // These accessors look the control up by name at each call, so they follow m_form when a test
    // replaces it with another manager.
    QPlainTextEdit *Header() const { return controlNamed<QPlainTextEdit>("Header"); }
    QPlainTextEdit *Footer() const { return controlNamed<QPlainTextEdit>("Footer"); }
    QPushButton *ok() const { return controlNamed<QPushButton>("OKButton"); }
    ImageButton *deleteButton() const { return controlNamed<ImageButton>("TButton"); }
};

void TestSettingsForm::init()
{
    start();
}

void TestSettingsForm::cleanup()
{
    stop();
}

// Numbers the formats in list order, going on from what the catalogue already holds: three formats
// on an empty catalogue get 0, 1 and 2, and a later call would start at 3. The numbers decide the
// row order that the tests rely on.
void TestSettingsForm::seed(const QList<Format> &formats)
{
    int number = int(m_catalogue->ListFormatNames().size());
    for (const Format &f : formats)
        m_catalogue->StoreFormat(f.name, f.extension, f.header, f.body, f.footer, number++);
}

// The result ends with the new-format row, so it is one longer than the list of stored names.
QStringList TestSettingsForm::rows() const
{
    QStringList rows;
    for (int row = 0; row < List()->count(); ++row)
        rows.append(List()->item(row)->text());
    return rows;
}

void TestSettingsForm::pressDelete()
{
    // From elsewhere: a move to where the pointer already is would not reach the button.
    const QPoint at = deleteButton()->pos() + QPoint(20, 12);
    // The events go to the window and not to the button, so Qt itself works out which widget is
    // hit and sends the enter, hover and leave that the button's look depends on. The position is
    // taken from pos(), which is relative to the button's parent, so it fits as long as the button
    // sits directly in the form.
    QTest::mouseMove(m_form->windowHandle(), at + QPoint(0, 40));
    QTest::mouseMove(m_form->windowHandle(), at);
    QTest::mousePress(m_form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(m_form->windowHandle(), Qt::LeftButton, {}, at);
}

void TestSettingsForm::mark(const QString &name)
{
    // Written straight to the store, past the catalogue. It has to follow seed, since storing the
    // format would drop the key again.
    m_store->WriteSetting(name, Marker, QStringLiteral("kept"));
}

bool TestSettingsForm::marked(const QString &name)
{
    return m_store->ReadSetting(name, Marker) == QStringLiteral("kept");
}

void TestSettingsForm::opensOnEmptyCatalogue()
{
    open();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("File Format Manager"));
    // 450 x 191 for the original controls, and two bands below them for the options.
    QCOMPARE(m_form->size(), QSize(450, 273));
    QCOMPARE(rows(), QStringList{NewFormatName});
    QCOMPARE(List()->currentRow(), 0);
    QVERIFY(List()->item(0)->isSelected());
    // The single-line boxes share one type and one loop; Header and Footer are QPlainTextEdit and
    // are read with toPlainText below.
    for (QLineEdit *box : {nameBox(), Extension(), Body()})
        QVERIFY(box->text().isEmpty());
    QVERIFY(Header()->toPlainText().isEmpty());
    QVERIFY(Footer()->toPlainText().isEmpty());
    QVERIFY(nameBox()->isEnabled());
    // The form's own focusWidget is the child that has or will get the focus when the window is
    // active, so this holds even before the window system has activated it.
    QCOMPARE(m_form->focusWidget(), nameBox());
    QVERIFY(!ok()->isEnabled());
    QVERIFY(!m_form->Dirty());
    QCOMPARE(m_form->PendingSelection(), -1);

    // Typing a name enables OK; emptying it again disables it.
    QTest::keyClicks(nameBox(), QStringLiteral("A"));
    QVERIFY(ok()->isEnabled());
    QTest::keyClick(nameBox(), Qt::Key_Backspace);
    QVERIFY(!ok()->isEnabled());
}

void TestSettingsForm::opensOnFilledCatalogue()
{
    seed({{QStringLiteral("M3U"), QStringLiteral(".m3u"), QStringLiteral("#EXTM3U"),
           QStringLiteral("%F"), QString()},
          {QStringLiteral("Plain"), QStringLiteral(".txt"), QString(), QStringLiteral("%f"),
           QStringLiteral("end")}});
    open();
    QCOMPARE(rows(), (QStringList{QStringLiteral("M3U"), QStringLiteral("Plain"), NewFormatName}));
    QCOMPARE(List()->currentRow(), 0);
    QCOMPARE(nameBox()->text(), QStringLiteral("M3U"));
    QCOMPARE(Extension()->text(), QStringLiteral(".m3u"));
    QCOMPARE(Header()->toPlainText(), QStringLiteral("#EXTM3U"));
    QCOMPARE(Body()->text(), QStringLiteral("%F"));
    // The name is the key a format is stored under, so it can be typed on the new-format row but
    // not changed for a stored one. OK is enabled all the same: with nothing edited it just
    // closes.
    QVERIFY(!nameBox()->isEnabled());
    QVERIFY(ok()->isEnabled());
    QVERIFY(!m_form->Dirty());
}

void TestSettingsForm::legendIsPlacedAndBreaksAtItsEntries()
{
    open();
    CodeWindow *codes = m_form->codes();
    QVERIFY(codes);
    QVERIFY(codes->isVisible());
    QCOMPARE(codes->windowTitle(), QStringLiteral("Codes"));
    // Taller than at first, the legend would cover the manager at its first place: it stands
    // beside it, never over it, and never takes the keyboard.
    for (const char *box : {"FormatName", "Extension", "Header", "Body", "Footer"}) {
        auto *widget = controlNamed<QWidget>(box);
        // The box is moved into screen coordinates, the system in which the legend's frame
        // geometry is given; comparing form coordinates with it would prove nothing.
        const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        QVERIFY2(!codes->frameGeometry().intersects(place), box);
    }
    QVERIFY(codes->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(codes->testAttribute(Qt::WA_ShowWithoutActivating));
    // The exact length guards the legend text against an accidental change, a lost blank included;
    // an intended change has to alter this number too.
    QCOMPARE(CodeWindow::Legend.size(), 205);
    QCOMPARE(codes->label()->text(), CodeWindow::Legend);
    const QFontMetricsF metrics(codes->label()->font());
    // A narrow and a wide letter with the same advance show that the font is fixed-pitch. The
    // label's line breaks depend on that.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
             metrics.horizontalAdvance(QLatin1Char('M')));

    // Lay the text out as the label does: every filled entry starts a line.
    QLabel *label = codes->label();
    const LabelLines laidOut(*label);
    // A reference into laidOut, which therefore has to stay alive as long as the lines are used.
    const QStringList &lines = laidOut.lines;
    // Seven starts for six entries: the %F entry is too long for the label and wraps after "File",
    // so its rest, "Name (folder and name)", begins a line of its own.
    const QStringList expectedStarts = {
        QStringLiteral("%D - Displayed folder"),    QStringLiteral("%N - Total number of files"),
        QStringLiteral("%n - Current file number"), QStringLiteral("%f - Current file name"),
        QStringLiteral("%d - Current file folder"), QStringLiteral("%F - Current Full File"),
        QStringLiteral("Name (folder and name)")};
    // At least eight lines are required, the seven above and one more. The check also keeps
    // lines.at(i) in the loop below within range.
    QVERIFY2(lines.size() >= expectedStarts.size() + 1, qPrintable(lines.join(u'|')));
    for (int i = 0; i < expectedStarts.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(expectedStarts.at(i)), qPrintable(lines.join(u'|')));
    // The whole text is shown: the lines end inside the label.
    QVERIFY(laidOut.height <= label->contentsRect().height());

    // Moving the manager leaves the legend where it was placed.
    const QPoint placed = codes->pos();
    m_form->move(m_form->pos() + QPoint(40, 30));
    QCOMPARE(codes->pos(), placed);
}

void TestSettingsForm::legendComesForwardOnceWithoutTheKeyboard()
{
    // Built by hand instead of through open(), so that the counter can be attached after load()
    // has run but before the event loop brings the legend forward. Otherwise the one raise could
    // pass uncounted.
    m_form = new SettingsForm(*m_catalogue, *m_reporter);
    testList();
    m_form->load();
    QVERIFY(!m_form->CodesShown());
    EventCounter legend(m_form->codes());
    // Once the manager is on screen, the legend is raised above it, and the manager keeps the
    // keyboard.
    QTRY_COMPARE(legend.count(QEvent::ZOrderChange), 1);
    QTRY_COMPARE(QApplication::activeWindow(), m_form.data());
    QTRY_VERIFY(m_form->CodesShown());
    // A short wait gives a late activation of the legend time to arrive; the same check right
    // after the first one could pass too early.
    QTest::qWait(20);
    QCOMPARE(QApplication::activeWindow(), m_form.data());

    // The legend cannot be activated, whoever asks.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("WindowDoesNotAcceptFocus")));
    m_form->codes()->activateWindow();
    QTest::qWait(20);
    QCOMPARE(QApplication::activeWindow(), m_form.data());

    // A click in the name box, the manager's first activation where the window manager did not
    // activate it, leaves the typing there.
    m_form->activateWindow();
    QTest::mouseClick(nameBox(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), m_form.data());
    // The keys go to whatever widget has the application's focus, not to the name box directly.
    // The text arriving in the name box is thus proof that the click left the focus there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("M3U"));
    QCOMPARE(nameBox()->text(), QStringLiteral("M3U"));
    // Still one: neither the activation nor the click raised the legend a second time.
    QCOMPARE(legend.count(QEvent::ZOrderChange), 1);
}

void TestSettingsForm::legendHasItsBorderOnAllSides()
{
    open();
    CodeWindow *codes = m_form->codes();
    QVERIFY(QTest::qWaitForWindowExposed(codes));
    const QImage image = codes->grab().toImage();
    // Index of the last pixel, not the size: an image 192 wide has columns 0 to 191, so w is 191.
    const int w = image.width() - 1;
    const int h = image.height() - 1;
    const QColor line = codes->palette().color(QPalette::WindowText);
    // The middle of each side and two opposite corners are sampled, which is enough to notice a
    // side that is cut off or covered.
    for (const QPoint &point : {QPoint(0, h / 2), QPoint(w / 2, 0), QPoint(w, h / 2),
                                QPoint(w / 2, h), QPoint(0, 0), QPoint(w, h)})
        QVERIFY2(image.pixelColor(point) == line,
                 qPrintable(QStringLiteral("no line at %1,%2").arg(point.x()).arg(point.y())));
    // Two pixels in from the right edge the colour is a different one, so the checks above saw a
    // thin line and not a window filled with the line's colour.
    QVERIFY(image.pixelColor(w - 2, h / 2) != line);
}

// The window manager's close is refused; the program's own closing, as its quit does, closes
// it, or the quit would stop there.
void TestSettingsForm::legendClosesOnlyWithTheProgram()
{
    open();
    // Held in a QPointer because closing may delete the legend; a plain pointer could then dangle.
    const QPointer<CodeWindow> codes = m_form->codes();
    QCloseEvent fromWindowManager;
    // An event made in code does not count as coming from the window system. Setting the flag
    // makes it look like the window manager's close, the one to be refused.
    QSpontaneKeyEvent::setSpontaneous(&fromWindowManager);
    // notify() is called directly because sendEvent() would reset the spontaneous flag, and the
    // event would then pass for the program's own close.
    qApp->notify(codes, &fromWindowManager);
    QVERIFY(!fromWindowManager.isAccepted());
    QVERIFY(codes->isVisible());
    // close() called by the program sends an event that is not spontaneous, and returns true
    // because the legend accepts it.
    QVERIFY(codes->close());
    QVERIFY(!codes->isVisible());
}

// The button's extra pixel column and row, beyond its picture, show the manager's grey.
void TestSettingsForm::deleteButtonShowsNoWhiteEdge()
{
    open();
    const QImage image = m_form->grab().toImage();
    const QPoint at = deleteButton()->pos();
    const QColor grey = colourFromCode(Colour::FormGrey);
    // The picture covers columns 0 to PictureWidth - 1 and rows 0 to PictureHeight - 1, so the
    // points at PictureWidth or PictureHeight are the first ones beyond it: two in the extra
    // column, two in the extra row and the corner where they meet.
    for (const QPoint &point :
         {QPoint(ImageButton::PictureWidth, 0), QPoint(ImageButton::PictureWidth, 12),
          QPoint(0, ImageButton::PictureHeight), QPoint(20, ImageButton::PictureHeight),
          QPoint(ImageButton::PictureWidth, ImageButton::PictureHeight)})
        QCOMPARE(image.pixelColor(at + point), grey);
}

void TestSettingsForm::windowsStayNormal_data()
{
    QTest::addColumn<bool>("legend");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("manager minimised") << false << Qt::WindowMinimized;
    QTest::newRow("manager maximised") << false << Qt::WindowMaximized;
    QTest::newRow("legend minimised") << true << Qt::WindowMinimized;
    QTest::newRow("legend maximised") << true << Qt::WindowMaximized;
}

// A window manager that offers to minimise or maximise them anyway changes nothing.
void TestSettingsForm::windowsStayNormal()
{
    QFETCH(bool, legend);
    QFETCH(Qt::WindowState, state);
    open();
    // The cast gives the conditional a common type, as pointers to two different widget classes do
    // not convert to each other.
    QWidget *window = legend ? static_cast<QWidget *>(m_form->codes()) : m_form.data();
    const QSize size = window->size();
    window->setWindowState(state);
    // Awaited, because the window may return to normal only after the state change has gone
    // through the event loop. Visibility and size are checked after that, when they have settled.
    QTRY_COMPARE(window->windowState(), Qt::WindowNoState);
    QVERIFY(window->isVisible());
    QCOMPARE(window->size(), size);
}

void TestSettingsForm::rowChangeStoresOnlyAnEdit_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("edited body") << true;
    QTest::newRow("no edit") << false;
}

void TestSettingsForm::rowChangeStoresOnlyAnEdit()
{
    QFETCH(bool, edit);
    seed({FormatA, FormatB});
    // Set after seeding and before the edit, so that from here on only a store of A can remove it.
    mark(QStringLiteral("A"));
    open();
    if (edit) {
        QTest::keyClicks(Body(), QStringLiteral(" %n"));
        QVERIFY(m_form->Dirty());
    }
    selectListRow(1);
    QCOMPARE(List()->currentRow(), 1);
    QCOMPARE(nameBox()->text(), QStringLiteral("B"));
    QCOMPARE(Body()->text(), QStringLiteral("%F"));
    QVERIFY(!m_form->Dirty());
    // The body alone cannot tell a needless store from none, since rewriting an unedited format
    // leaves the same text. The mark can: it survives without an edit and is gone with one.
    QCOMPARE(marked(QStringLiteral("A")), !edit);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).body,
             edit ? QStringLiteral("%f %n") : QStringLiteral("%f"));
    QCOMPARE(rows().size(), 3);
    QVERIFY(m_reporter->messages.isEmpty());
}

// The store keeps line breaks as CR LF while the boxes work with a bare LF, so text is converted
// on loading and again on storing. The header is left alone and the footer is typed, which covers
// both a loaded and a new line break.
void TestSettingsForm::multiLineTemplatesKeepTheirLineBreaks()
{
    seed({{QStringLiteral("A"), QStringLiteral(".a"), QStringLiteral("one\r\ntwo"),
           QStringLiteral("%f"), QString()},
          {QStringLiteral("B"), QStringLiteral(".b"), QString(), QString(), QString()}});
    open();
    QCOMPARE(Header()->toPlainText(), QStringLiteral("one\ntwo"));
    // The conversion on loading must not count as an edit, or merely looking at a format with
    // several lines would store it again on the next row change.
    QVERIFY(!m_form->Dirty());
    Footer()->setFocus();
    QTest::keyClicks(Footer(), QStringLiteral("x"));
    QTest::keyClick(Footer(), Qt::Key_Return);
    QTest::keyClicks(Footer(), QStringLiteral("y"));
    // Leaving the row is what stores the edit; until then the catalogue still has the old footer.
    selectListRow(1);
    const PlayListFormat stored = m_catalogue->LoadFormat(QStringLiteral("A"));
    QCOMPARE(stored.header, QStringLiteral("one\r\ntwo"));
    QCOMPARE(stored.footer, QStringLiteral("x\r\ny"));
    // Enter in a multi-line box is a line break, not OK.
    QVERIFY(m_form);
}

void TestSettingsForm::newFormatIsStoredOnRowChange_data()
{
    QTest::addColumn<int>("selectRow"); // -1: the new-format row
    QTest::addColumn<QString>("typedExtension");
    QTest::addColumn<QString>("storedExtension");
    // The extension gets a leading dot when it has none: "m3u" becomes ".m3u", ".pls" stays as it
    // is, and an empty box gives just ".".
    QTest::newRow("new-format row again") << -1 << QStringLiteral("m3u") << QStringLiteral(".m3u");
    QTest::newRow("a stored format") << 0 << QString() << QStringLiteral(".");
    QTest::newRow("dotted extension kept")
        << -1 << QStringLiteral(".pls") << QStringLiteral(".pls");
}

void TestSettingsForm::newFormatIsStoredOnRowChange()
{
    QFETCH(int, selectRow);
    QFETCH(QString, typedExtension);
    QFETCH(QString, storedExtension);
    seed({FormatA});
    open();
    selectListRow(1);
    QVERIFY(nameBox()->isEnabled());
    QTest::keyClicks(nameBox(), QStringLiteral("Fresh"));
    QTest::keyClicks(Extension(), typedExtension);
    QTest::keyClicks(Body(), QStringLiteral("%n %f"));
    // The row number is worked out before the store changes the list. With A stored there are two
    // rows, so -1 selects row 1, which is already current. Storing Fresh then puts it at row 1 and
    // pushes the new-format row to 2, which is why row 2 is expected below.
    selectListRow(selectRow < 0 ? List()->count() - 1 : selectRow);

    QCOMPARE(rows(), (QStringList{QStringLiteral("A"), QStringLiteral("Fresh"), NewFormatName}));
    QCOMPARE(m_catalogue->ListFormatNames(),
             (QStringList{QStringLiteral("A"), QStringLiteral("Fresh")}));
    const PlayListFormat stored = m_catalogue->LoadFormat(QStringLiteral("Fresh"));
    QCOMPARE(stored.extension, storedExtension);
    QCOMPARE(stored.body, QStringLiteral("%n %f"));
    if (selectRow < 0) {
        QCOMPARE(List()->currentRow(), 2);
        QVERIFY(nameBox()->text().isEmpty());
        QVERIFY(Extension()->text().isEmpty());
        QVERIFY(Body()->text().isEmpty());
    } else {
        QCOMPARE(List()->currentRow(), selectRow);
        QCOMPARE(nameBox()->text(), QStringLiteral("A"));
    }
    // Shown the next time it is selected, with the extension as stored.
    selectListRow(1);
    QCOMPARE(Extension()->text(), storedExtension);
    QVERIFY(!nameBox()->isEnabled());
}

// A new format under a name in use takes over the stored one completely. Nothing is merged: A had
// the extension ".a", but the box was left empty, so "." is stored. No row is added either, so the
// new-format row is still row 2.
void TestSettingsForm::newFormatUnderStoredNameReplacesIt()
{
    seed({FormatA, FormatB});
    open();
    selectListRow(2);
    QTest::keyClicks(nameBox(), QStringLiteral("A"));
    QTest::keyClicks(Body(), QStringLiteral("%d"));
    selectListRow(2);
    QCOMPARE(rows().size(), 3);
    QCOMPARE(List()->currentRow(), 2);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).body, QStringLiteral("%d"));
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).extension, QStringLiteral("."));
}

void TestSettingsForm::okStoresOnlyWhenDirty_data()
{
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("names");
    // A stored format, not edited: nothing written.
    QTest::newRow("stored, clean")
        << true << QStringLiteral("none") << QStringList{QStringLiteral("A")};
    // A stored format with an edit: stored.
    QTest::newRow("stored, edited")
        << true << QStringLiteral("edit") << QStringList{QStringLiteral("A")};
    // Emptying the boxes of A on the way to the new-format row set Dirty: a bare name is stored.
    QTest::newRow("name after filled boxes")
        << true << QStringLiteral("name") << QStringList{QStringLiteral("A"), QStringLiteral("N")};
    // Opened on an empty catalogue the boxes were empty: nothing is stored.
    QTest::newRow("name on empty catalogue") << false << QStringLiteral("name") << QStringList{};
}

// Storing depends on Dirty and not on whether a name was typed. The mark on A shows that closing
// with OK leaves an unedited format untouched, even when another format is stored.
void TestSettingsForm::okStoresOnlyWhenDirty()
{
    QFETCH(bool, seeded);
    QFETCH(QString, action);
    QFETCH(QStringList, names);
    if (seeded) {
        // Every box has text here, so going on to the new-format row has something to empty in
        // each of them.
        seed({{QStringLiteral("A"), QStringLiteral(".a"), QStringLiteral("h"), QStringLiteral("%f"),
               QStringLiteral("f")}});
        mark(QStringLiteral("A"));
    }
    open();
    // Taken before OK, because afterwards there is no manager left to ask for its legend.
    const QPointer<CodeWindow> codes = m_form->codes();
    if (action == QStringLiteral("edit")) {
        QTest::keyClicks(Extension(), QStringLiteral("x"));
    } else if (action == QStringLiteral("name")) {
        if (seeded)
            selectListRow(1);
        QTest::keyClicks(nameBox(), QStringLiteral("N"));
    }
    clickOk();
    // The manager is deleted some time after the click, so its end is awaited. The catalogue is
    // read only once both windows are gone, when a store on closing has happened.
    QTRY_VERIFY(!m_form);
    QTRY_VERIFY(!codes);

    QCOMPARE(m_catalogue->ListFormatNames(), names);
    if (seeded) {
        QCOMPARE(marked(QStringLiteral("A")), action != QStringLiteral("edit"));
        // The "x" is typed behind the loaded ".a", which gives ".ax".
        QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).extension,
                 action == QStringLiteral("edit") ? QStringLiteral(".ax") : QStringLiteral(".a"));
    }
    if (names.contains(QStringLiteral("N"))) {
        const PlayListFormat bare = m_catalogue->LoadFormat(QStringLiteral("N"));
        QCOMPARE(bare.extension, QStringLiteral("."));
        QVERIFY(bare.header.isEmpty() && bare.body.isEmpty() && bare.footer.isEmpty());
    }
}

void TestSettingsForm::escapeAndWindowCloseActAsOk_data()
{
    QTest::addColumn<bool>("escape"); // else the window manager's close
    QTest::addColumn<QString>("in");  // the box that has the focus
    QTest::newRow("Esc in the body") << true << QStringLiteral("Body");
    QTest::newRow("Esc in the header") << true << QStringLiteral("Header");
    QTest::newRow("Esc in the list") << true << QStringLiteral("SettingsList");
    QTest::newRow("window close") << false << QString();
}

void TestSettingsForm::escapeAndWindowCloseActAsOk()
{
    QFETCH(bool, escape);
    QFETCH(QString, in);
    seed({FormatA});
    open();
    QTest::keyClicks(Body(), QStringLiteral(" %n"));
    QVERIFY(m_form->Dirty());

    // Either goes the way of OK: the edit is stored, the legend goes too.
    const QPointer<CodeWindow> codes = m_form->codes();
    // Let go first, since closing the manager destroys the list that it refers to.
    m_tester.reset();
    if (escape)
        QTest::keyClick(controlNamed<QWidget>(qPrintable(in)), Qt::Key_Escape);
    else
        m_form->close();
    // m_form turns null by itself when the manager is deleted, so waiting for that needs no access
    // to the dying window.
    QTRY_VERIFY(!m_form);
    QTRY_VERIFY(!codes);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).body, QStringLiteral("%f %n"));
}

void TestSettingsForm::refusedNamesKeepOkDisabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reason");
    const QString reserved = QStringLiteral("This name is reserved.");
    // The reserved names do not all compare alike: "initialisation" is refused in lower case too,
    // while "New Format" is refused only in exactly this spelling. "Indexed" passes because the
    // whole name has to match, not its beginning.
    QTest::newRow("Index") << QStringLiteral("Index") << true << reserved;
    QTest::newRow("initialisation, other case")
        << QStringLiteral("initialisation") << true << reserved;
    QTest::newRow("New Format") << QStringLiteral("New Format") << true << reserved;
    QTest::newRow("new format, other case") << QStringLiteral("new format") << false << QString();
    QTest::newRow("blanks") << QStringLiteral("   ") << true
                            << QStringLiteral("Blanks are no name.");
    QTest::newRow("the filter's separator")
        << QStringLiteral("M3U|*.m3u") << true << QStringLiteral("No | or control characters.");
    QTest::newRow("empty") << QString() << true << QStringLiteral("A format needs a name.");
    QTest::newRow("ordinary") << QStringLiteral("Indexed") << false << QString();
}

void TestSettingsForm::refusedNamesKeepOkDisabled()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    seed({FormatA});
    open();
    selectListRow(1);
    QTest::keyClicks(nameBox(), name);
    // With a body as well there is an edit to store, so a refused name is what keeps it out of the
    // catalogue, not a lack of changes.
    QTest::keyClicks(Body(), QStringLiteral("%F"));
    QCOMPARE(ok()->isEnabled(), !refused);
    auto *why = controlNamed<QLabel>("NameRefusal");
    QCOMPARE(why->isVisible(), refused);
    if (refused) {
        QCOMPARE(why->text(), reason);
        // Screen readers hear the reason with the name box.
        QCOMPARE(nameBox()->accessibleDescription(), reason);
    }

    // Enter presses OK only when it is enabled.
    if (!refused)
        m_tester.reset(); // the manager is about to go, its list with it
    QTest::keyClick(nameBox(), Qt::Key_Return);
    if (!refused) {
        QTRY_VERIFY(m_form.isNull());
        QCOMPARE(m_catalogue->ListFormatNames(), (QStringList{QStringLiteral("A"), name}));
        return;
    }
    // Lets events that are already queued run, such as a close that Enter might wrongly have
    // started, before the manager is checked to be still open.
    QTest::qWait(0);
    QVERIFY(m_form && m_form->isVisible());
    // Leaving the row normally stores an edited format. Under a refused name it must drop it
    // silently: no new row, no entry in the catalogue and no message.
    selectListRow(0);
    QCOMPARE(m_catalogue->ListFormatNames(), QStringList{QStringLiteral("A")});
    QCOMPARE(rows().size(), 2);
    QVERIFY(!why->isVisible());
    QVERIFY(m_reporter->messages.isEmpty());
}

void TestSettingsForm::deleteButtonDeletesTheSelectedFormat_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("shown"); // the row shown afterwards
    // The selection keeps its row number while the rows below move up. Deleting B at row 1 brings
    // C there; deleting C at row 2 brings the new-format row there.
    QTest::newRow("middle") << 1 << QStringList{QStringLiteral("A"), QStringLiteral("C")}
                            << QStringLiteral("C");
    QTest::newRow("last format") << 2 << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                 << NewFormatName;
}

void TestSettingsForm::deleteButtonDeletesTheSelectedFormat()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(QString, shown);
    seed({FormatA, FormatB, FormatC});
    open();
    selectListRow(row);
    // An unsaved edit on the format about to go. If the delete stored edits first, as a row change
    // does, B or C would come back.
    QTest::keyClicks(Body(), QStringLiteral("dropped"));
    pressDelete();

    QCOMPARE(m_catalogue->ListFormatNames(), left);
    // The three formats had the numbers 0 to 2. After a delete the rest are numbered 0 and 1
    // without a gap, so the entry for 2 has to be gone whichever format was deleted.
    QCOMPARE(m_store->ReadSetting(QStringLiteral("Index"), QStringLiteral("2")), QString());
    // In the middle case B itself was deleted and loads as empty. In the other case C went, and B
    // must have kept its body.
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("B")).body,
             row == 1 ? QString() : QStringLiteral("%F"));
    QCOMPARE(rows(), left + QStringList{NewFormatName});
    QCOMPARE(List()->currentRow(), row);
    QCOMPARE(List()->currentItem()->text(), shown);
    if (shown == NewFormatName) {
        QVERIFY(nameBox()->isEnabled());
        QVERIFY(Body()->text().isEmpty());
    } else {
        QCOMPARE(nameBox()->text(), shown);
        // Reached in the middle case only, where C is shown, so this is C's body and not the text
        // typed into B.
        QCOMPARE(Body()->text(), QStringLiteral("%d"));
    }
    QVERIFY(!m_form->Dirty());
    // The pointer has not left the button after the release, so it goes back to its hover look and
    // not to the normal one.
    QCOMPARE(deleteButton()->Tag(), QStringLiteral("On"));
    QCOMPARE(deleteButton()->currentLook(), ImageButton::Look::Hover);
}

void TestSettingsForm::deleteButtonOnNewFormatRowDropsTheTyping()
{
    seed({FormatA});
    open();
    selectListRow(1);
    QTest::keyClicks(nameBox(), QStringLiteral("Typed"));
    QTest::keyClicks(Body(), QStringLiteral("%f"));
    pressDelete();
    QCOMPARE(m_catalogue->ListFormatNames(), QStringList{QStringLiteral("A")});
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).body, QStringLiteral("%f"));
    QCOMPARE(List()->currentRow(), 1);
    QVERIFY(nameBox()->text().isEmpty());
    QVERIFY(Body()->text().isEmpty());
    QVERIFY(!ok()->isEnabled());
    // Delete empties the boxes, but unlike emptying them by a row change this must leave Dirty
    // false, or the bare name typed next would be stored by OK.
    QVERIFY(!m_form->Dirty());
    // What was typed is gone: OK now closes without storing.
    QTest::keyClicks(nameBox(), QStringLiteral("Typed"));
    clickOk();
    QCOMPARE(m_catalogue->ListFormatNames(), QStringList{QStringLiteral("A")});
}

void TestSettingsForm::deleteButtonReleasedOffItDeletesNothing()
{
    seed({FormatA});
    open();
    ImageButton *button = deleteButton();
    const QPoint on = button->pos() + QPoint(20, 12);
    // 28 pixels below the first point in the same column, which puts the pointer outside the
    // button.
    const QPoint off = button->pos() + QPoint(20, 40);
    // Starting outside makes the next move a real entry onto the button, which is what switches
    // Tag to On.
    QTest::mouseMove(m_form->windowHandle(), off);
    QCOMPARE(button->Tag(), QStringLiteral("Off"));
    QTest::mouseMove(m_form->windowHandle(), on);
    QCOMPARE(button->Tag(), QStringLiteral("On"));
    QCOMPARE(button->currentLook(), ImageButton::Look::Hover);
    QTest::mouseMove(m_form->windowHandle(), off);
    QCOMPARE(button->Tag(), QStringLiteral("Off"));
    QCOMPARE(button->currentLook(), ImageButton::Look::Normal);

    QTest::mouseMove(m_form->windowHandle(), on);
    QTest::mousePress(m_form->windowHandle(), Qt::LeftButton, {}, on);
    QCOMPARE(button->currentLook(), ImageButton::Look::Pressed);
    // With the mouse button held down the moves and the release still belong to the image button,
    // so it has to look at the position itself to tell that the click was called off.
    QTest::mouseMove(m_form->windowHandle(), off);
    QTest::mouseRelease(m_form->windowHandle(), Qt::LeftButton, {}, off);
    QCOMPARE(m_catalogue->ListFormatNames(), QStringList{QStringLiteral("A")});
    QCOMPARE(button->Tag(), QStringLiteral("Off"));
    QCOMPARE(button->currentLook(), ImageButton::Look::Normal);
    QCOMPARE(nameBox()->text(), QStringLiteral("A"));
}

void TestSettingsForm::keptInStepWithCatalogueChangedBehind_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row"); // the row the user selects; the new-format row stores N
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("shown"); // the row shown afterwards
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C"),
                  p = QStringLiteral("P"), n = QStringLiteral("N");
    // Another program deleted A: B is now Index number 0, and C follows it.
    QTest::newRow("delete after a removal")
        << QStringLiteral("remove A") << 1 << QStringList{c} << c;
    // A lookup adopted a pending entry P under number 3: a new format goes after it.
    QTest::newRow("store after an adoption")
        << QStringLiteral("adopt P") << 3 << QStringList{a, b, c, p, n} << NewFormatName;
    QTest::newRow("delete after an adoption")
        << QStringLiteral("adopt P") << 2 << QStringList{a, b, p} << p;
    // The selected format is already gone: nothing else is deleted in its place.
    QTest::newRow("delete of a removed format")
        << QStringLiteral("remove C") << 2 << QStringList{a, b} << NewFormatName;
}

// The manager's rows may be out of date, so it has to go by name and not by row. After A is
// removed elsewhere, the manager still has B at row 1, while number 1 is now C; deleting by number
// would take C. Only C may be left, so B went.
void TestSettingsForm::keptInStepWithCatalogueChangedBehind()
{
    QFETCH(QString, change);
    QFETCH(int, row);
    QFETCH(QStringList, names);
    QFETCH(QString, shown);
    seed({FormatA, FormatB, FormatC});
    open();
    selectListRow(row);

    // The change, through a catalogue of its own on the same store, as another program would.
    RecordingReporter otherReporter;
    SettingsStore otherStore(otherReporter);
    FormatCatalogue other(otherStore, otherReporter);
    if (change == QStringLiteral("remove A")) {
        other.DeleteFormat(0, QStringLiteral("A"), 4);
    } else if (change == QStringLiteral("remove C")) {
        other.DeleteFormat(2, QStringLiteral("C"), 4);
    } else {
        // A pending entry is a section of its own plus an Index entry under "?" that names it. The
        // lookup below gives it the next free number, here 3, after A, B and C.
        otherStore.WriteSetting(QStringLiteral("P"), QStringLiteral("Extension"),
                                QStringLiteral(".p"));
        otherStore.WriteSetting(QStringLiteral("Index"), QStringLiteral("?"), QStringLiteral("P"));
        // No format has this extension, so the lookup fails as expected; it is made for its side
        // effect of adopting P.
        QVERIFY(!other.FindFormatByExtension(QStringLiteral(".zzz"), FormatCatalogue::SavePrompt));
    }
    QCOMPARE(rows().size(), 4); // the manager has not looked yet

    // The manager still lists A, B, C and the new-format row, so row 3 is the one for typing.
    // Selecting it again further down stores N, which must get number 4 and not overwrite P at 3.
    if (row < 3) {
        pressDelete();
    } else {
        QTest::keyClicks(nameBox(), QStringLiteral("N"));
        QTest::keyClicks(Body(), QStringLiteral("%n"));
        selectListRow(row);
    }
    QCOMPARE(m_catalogue->ListFormatNames(), names);
    QCOMPARE(rows(), names + QStringList{NewFormatName});
    // Every listed name has its section still.
    for (const QString &name : names)
        QVERIFY2(!m_catalogue->LoadFormat(name).extension.isEmpty(), qPrintable(name));
    QVERIFY(List()->currentItem());
    QCOMPARE(List()->currentItem()->text(), shown);
    QCOMPARE(nameBox()->text(), shown == NewFormatName ? QString() : shown);
    QVERIFY(m_reporter->messages.isEmpty());
}

void TestSettingsForm::showingWhileOpenOnlyRaises()
{
    seed({FormatA, FormatB});
    // The caller's pointer is what makes the manager a single window: the first call fills it, and
    // later calls find the open manager through it.
    QPointer<SettingsForm> instance;
    m_form = SettingsForm::showFormatManager(instance, *m_catalogue, *m_reporter, nullptr);
    QVERIFY(m_form);
    QCOMPARE(instance.data(), m_form.data());
    testList();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    selectListRow(1);
    QTest::keyClicks(Body(), QStringLiteral(" edited"));
    const QPoint legendAt = m_form->codes()->pos();

    // The same window comes back without loading again; the row, the unsaved text and the legend's
    // place checked below would not survive a reload.
    QCOMPARE(SettingsForm::showFormatManager(instance, *m_catalogue, *m_reporter, nullptr),
             m_form.data());
    QCOMPARE(List()->currentRow(), 1);
    QCOMPARE(Body()->text(), QStringLiteral("%F edited"));
    QVERIFY(m_form->Dirty());
    QCOMPARE(m_form->codes()->pos(), legendAt);

    // Closed by OK, it loads afresh the next time.
    clickOk();
    SettingsForm *fresh =
        SettingsForm::showFormatManager(instance, *m_catalogue, *m_reporter, nullptr);
    QVERIFY(fresh);
    // The closed manager may not be deleted yet, and then the new one must be a different object.
    // If it is already gone, the addresses say nothing, since the new one may have been given the
    // same memory.
    QVERIFY(fresh != m_form.data() || m_form.isNull());
    // Awaited before m_form is pointed at the new manager, because after that the end of the old
    // one could no longer be seen.
    QTRY_VERIFY(m_form.isNull());
    m_form = fresh;
    QCOMPARE(List()->currentRow(), 0);
    QVERIFY(!m_form->Dirty());
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("B")).body, QStringLiteral("%F edited"));
}

void TestSettingsForm::controlsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // the buddy label; empty: none
    QTest::newRow("list") << QStringLiteral("SettingsList")
                          << QStringLiteral("Available File Formats") << QStringLiteral("Label1");
    QTest::newRow("name") << QStringLiteral("FormatName") << QStringLiteral("Format Name:")
                          << QStringLiteral("Label2");
    QTest::newRow("extension") << QStringLiteral("Extension") << QStringLiteral("File type:")
                               << QStringLiteral("Label3");
    QTest::newRow("start from") << QStringLiteral("StartFrom") << QStringLiteral("Start from")
                                << QStringLiteral("Label4");
    QTest::newRow("escaping") << QStringLiteral("Escaping") << QStringLiteral("Escaping")
                              << QStringLiteral("Label5");
    QTest::newRow("separator") << QStringLiteral("Separator") << QStringLiteral("Separator")
                               << QStringLiteral("Label6");
    QTest::newRow("comments") << QStringLiteral("Comments") << QStringLiteral("Comments")
                              << QStringLiteral("Label7");
    QTest::newRow("read as") << QStringLiteral("ReadAs") << QStringLiteral("Read as")
                             << QStringLiteral("Label8");
    QTest::newRow("header") << QStringLiteral("Header") << QStringLiteral("Header") << QString();
    QTest::newRow("body") << QStringLiteral("Body") << QStringLiteral("Body") << QString();
    QTest::newRow("footer") << QStringLiteral("Footer") << QStringLiteral("Footer") << QString();
    QTest::newRow("delete") << QStringLiteral("TButton")
                            << QStringLiteral("Delete the selected format") << QString();
}

void TestSettingsForm::controlsAreNamedByTheirCaptions()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    open();
    auto *widget = controlNamed<QWidget>(qPrintable(control));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // The name is the caption without the mnemonic's ampersand, and it is checked for every
    // control, also those without a label.
    QCOMPARE(widget->accessibleName(), name);
    // Screen readers name a combo box by its current text and its label.
    if (!qobject_cast<QComboBox *>(widget))
        QCOMPARE(accessible->text(QAccessible::Name), name);
    // Header, Body, Footer and the delete button have no buddy label; their accessible name is all
    // there is to check.
    if (caption.isEmpty())
        return;
    auto *label = controlNamed<QLabel>(qPrintable(caption));
    QCOMPARE(label->buddy(), widget);
    if (!qobject_cast<QComboBox *>(widget))
        return;
    bool labelled = false;
    // For a combo box the spoken name was not compared above, so the link to its caption is
    // checked instead: one of the objects related to it as a label has to be that caption.
    for (const auto &[other, relation] : accessible->relations(QAccessible::Label))
        labelled = labelled || other->object() == label;
    QVERIFY(labelled);
}

void TestSettingsForm::mnemonicsMoveTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::newRow("Alt+S") << int(Qt::Key_S) << QStringLiteral("StartFrom");
    QTest::newRow("Alt+E") << int(Qt::Key_E) << QStringLiteral("Escaping");
    QTest::newRow("Alt+P") << int(Qt::Key_P) << QStringLiteral("Separator");
    QTest::newRow("Alt+O") << int(Qt::Key_O) << QStringLiteral("Comments");
    QTest::newRow("Alt+R") << int(Qt::Key_R) << QStringLiteral("ReadAs");
}

void TestSettingsForm::mnemonicsMoveTheFocus()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    open();
    // Qt triggers mnemonics only in the active window, so without this wait the key could go
    // unanswered.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // The focus starts in a box that is not among the targets, so finding it on the target later
    // proves that it moved.
    QCOMPARE(m_form->focusWidget(), nameBox());
    QTest::keyClick(nameBox(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(m_form->focusWidget(), controlNamed<QWidget>(qPrintable(control)));
}

void TestSettingsForm::templateBoxesDescribeTheCodes()
{
    open();
    const QString codes = m_form->codes()->codeList();
    // The code list has one entry per line with no wrapping, so the %F entry is whole here
    // although the legend's label breaks it in two.
    const QStringList lines = codes.split(u'\n');
    QVERIFY2(lines.contains(QStringLiteral("%F - Current Full File Name (folder and name)")),
             qPrintable(codes));
    QVERIFY2(lines.contains(QStringLiteral("%% - % Sign")), qPrintable(codes));
    QVERIFY2(lines.contains(QStringLiteral("%u - Full name as file URI")), qPrintable(codes));
    QCOMPARE(lines.first(), QStringLiteral("%D - Displayed folder"));
    // The list type is spelled out because the boxes are of different classes, and a plain braced
    // list could not deduce a common pointer type.
    for (QWidget *box : std::initializer_list<QWidget *>{Header(), Body(), Footer()})
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), codes);
}

void TestSettingsForm::legendPlacement_data()
{
    // Frames in pixels; the legend's first place is 191 right of and 69 above the manager's.
    QTest::addColumn<QRect>("manager");
    QTest::addColumn<QSize>("legend");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");
    const QRect area(0, 0, 1600, 1000);
    // 500 + 191 = 691 and 400 - 69 = 331. The legend ends at 331 + 60 = 391, still above the
    // manager's top at 400, so the first place covers nothing.
    QTest::newRow("short enough: the first place")
        << QRect(500, 400, 450, 260) << QSize(192, 60) << area << QPoint(691, 331);
    // From 331 a height of 220 would reach 551 and cover the manager. Beside it a gap of 8 is
    // kept: 500 + 450 + 8 = 958, with the tops level.
    QTest::newRow("taller: right of the manager")
        << QRect(500, 400, 450, 260) << QSize(192, 220) << area << QPoint(958, 400);
    // To the right it would end at 1100 + 450 + 8 + 192 = 1750, past 1600. To the left it starts
    // at 1100 - 8 - 192 = 900.
    QTest::newRow("no room right: left")
        << QRect(1100, 400, 450, 260) << QSize(192, 220) << area << QPoint(900, 400);
    // Level with the manager it would end at 850 + 220 = 1070. It slides up to 1000 - 220 = 780
    // and stays clear, as it is beside the manager.
    QTest::newRow("right, slid up onto the area")
        << QRect(500, 850, 450, 140) << QSize(192, 220) << area << QPoint(958, 780);
    // Right would end at 1700 and left would start at -100, so it goes above at 400 - 8 - 220 =
    // 172, with the first place's x of 100 + 191 = 291.
    QTest::newRow("no room beside: above")
        << QRect(100, 400, 1400, 260) << QSize(192, 220) << area << QPoint(291, 172);
    // Above would start at 100 - 8 - 220 = -128, so it goes below at 100 + 260 + 8 = 368 and ends
    // at 588.
    QTest::newRow("no room beside or above: below")
        << QRect(100, 100, 1400, 260) << QSize(192, 220) << area << QPoint(291, 368);
    // Each place has to be moved into the area and then covers part of the manager. Above and
    // below both cover 190 rows, while left and right would cover the legend's full 220; of the
    // two equal ones, above is expected.
    QTest::newRow("no room anywhere: above, covering the least")
        << QRect(0, 30, 1600, 940) << QSize(192, 220) << area << QPoint(191, 0);
    // Right would start at 633 and is moved to 800 - 192 = 608, covering 625 - 608 = 17 columns.
    // Left at 0 covers 17 as well, and right is expected of the two. Above and below would cover
    // 87 and 86 rows over the full width, which is far more.
    QTest::newRow("no room anywhere: right, covering the least")
        << QRect(175, 163, 450, 273) << QSize(192, 250) << QRect(0, 0, 800, 600)
        << QPoint(608, 163);
    // The area runs from 1600 to 2600, as on a second screen. Right would end at 2750, so left it
    // is: 2100 - 8 - 192 = 1900. Treating the area's width as its right edge would go wrong here.
    QTest::newRow("an area not at the origin, no room right: left")
        << QRect(2100, 400, 450, 260) << QSize(192, 220) << QRect(1600, 0, 1000, 800)
        << QPoint(1900, 400);
}

void TestSettingsForm::legendPlacement()
{
    QFETCH(QRect, manager);
    QFETCH(QSize, legend);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    // The placement is worked out from plain rectangles, so no window is needed and the result
    // does not depend on the screen the test runs on.
    const QPoint place = CodeWindow::placement(manager, legend, area);
    QCOMPARE(place, expected);
    const QRect legendFrame(place, legend);
    // Whatever place is chosen, the whole legend has to lie inside the area, even where it must
    // cover part of the manager.
    QVERIFY(area.contains(legendFrame));
}

// Provides main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsForm)
#include "tst_settingsform.moc"
