/*
 * Tests how the format manager starts a new format from a ready-made one and how it shows and
 * stores a format's options. Each test prepares the catalogue through the fixture, opens the form,
 * works its controls with keys, and then reads the catalogue again to see what was stored. Edits
 * reach the catalogue in two ways, both used here: by moving to another list row or by OK, which
 * also closes the form. The legend window with the codes is checked as well.
 */
#include "codewindow.h"
#include "managerfixture.h"
#include "readaskind.h"
#include "readymadeformat.h"
#include "systemnames.h"
#include "testformatoptions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The format manager's options and its starting points: the ready-made formats.
class TestFormatManagerStart : public QObject, private ManagerFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls these two by name as slots of the test class, so the fixture's own start() and
    // stop() have to be wrapped.
    void init();
    void cleanup();

    void startFromFillsTheNewFormatRow_data();
    void startFromFillsTheNewFormatRow();
    void startFromKeepsATypedName();
    void optionsAreShownAndKept();
    void anOptionAloneIsAnEdit_data();
    void anOptionAloneIsAnEdit();
    void startNewFormatFromOutside();
    void legendListsTheNewCodesBelowItsText();
    void readAsBoxTemplateIsAbsent();

private:
    void chooseStart(int index);

    // Looked up by name at each use, so no pointer to a control is kept after its form has gone.
    QComboBox *startFrom() const { return controlNamed<QComboBox>("StartFrom"); }
    QComboBox *escaping() const { return controlNamed<QComboBox>("Escaping"); }
    QComboBox *separator() const { return controlNamed<QComboBox>("Separator"); }
    QLineEdit *comments() const { return controlNamed<QLineEdit>("Comments"); }
    QComboBox *readAs() const { return controlNamed<QComboBox>("ReadAs"); }
};

void TestFormatManagerStart::init()
{
    start();
}

void TestFormatManagerStart::cleanup()
{
    stop();
}

// Counts the items of the box, where the first ready-made format is item 1. Going to item 3 passes
// 1 and 2 and fills the boxes for each of them on the way. It steps only forward: no key is sent
// when the box is already at the index or past it.
void TestFormatManagerStart::chooseStart(int index)
{
    // As the user does it: keys on the closed choice, each one a choice of its own.
    startFrom()->setFocus();
    while (startFrom()->currentIndex() < index)
        QTest::keyClick(startFrom(), Qt::Key_Down);
}

void TestFormatManagerStart::startFromFillsTheNewFormatRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    for (int i = 0; i < ReadyMadeFormat::all().size(); ++i) {
        const QString preset = ReadyMadeFormat::all().at(i).name;
        // A stored "M3U" keeps its name: the new one gets the next free one.
        QTest::newRow(qPrintable(preset))
            << i << (preset == QLatin1String("M3U") ? QStringLiteral("M3U 2") : preset);
    }
}

// Chooses each ready-made format in turn for a new entry, checks the filled boxes and then the
// stored result, field by field.
void TestFormatManagerStart::startFromFillsTheNewFormatRow()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    // Differs from "M3U" only in letter case, yet counts as the same name, so that choice has to
    // become "M3U 2".
    m_catalogue->StoreFormat(QStringLiteral("m3u"), QStringLiteral(".m3u8"), {}, {}, {}, 0);
    open();
    // A stored format is shown at first, and a start may be chosen only on the row for a new one,
    // which is row 1 after the single stored format.
    QVERIFY(!startFrom()->isEnabled());
    selectListRow(1);
    QVERIFY(startFrom()->isEnabled());

    // The list of formats counts from 0 while item 0 of the box is none of them, so the format at
    // 2 is item 3.
    chooseStart(index + 1);
    const ReadyMadeFormat &preset = ReadyMadeFormat::all().at(index);
    QCOMPARE(nameBox()->text(), name);
    QCOMPARE(Extension()->text(), preset.format.extension);
    QCOMPARE(Body()->text(), preset.format.body);
    // The text box separates lines with "\n" alone, while the ready-made header may use "\r\n", so
    // the expected text is converted first.
    QCOMPARE(controlNamed<QPlainTextEdit>("Header")->toPlainText(),
             QString(preset.format.header).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(m_form->Dirty());
    QVERIFY(controlNamed<QPushButton>("OKButton")->isEnabled());
    QCOMPARE(readAs()->currentText(), readAsName(preset.format.options.readAs));

    clickOk();
    QTRY_VERIFY(!m_form);
    QCOMPARE(m_catalogue->ListFormatNames(), QStringList({QStringLiteral("m3u"), name}));
    const PlayListFormat stored = m_catalogue->LoadFormat(name);
    QCOMPARE(stored.extension, preset.format.extension);
    // Compared with the unconverted header: line ends that the text box has dropped must be back
    // in what is stored.
    QCOMPARE(stored.header, preset.format.header);
    QCOMPARE(stored.body, preset.format.body);
    QCOMPARE(stored.footer, preset.format.footer);
    QVERIFY(stored.options == preset.format.options);
    // The format that was there before, with nearly the same name, must not have been overwritten.
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("m3u")).extension, QStringLiteral(".m3u8"));
}

// A name the user typed outlasts any choice, while a name that a choice filled in is replaced by
// the next one.
void TestFormatManagerStart::startFromKeepsATypedName()
{
    // The catalogue is empty, so the only row is the one for a new format and typing goes straight
    // into it.
    open();
    QTest::keyClicks(nameBox(), QStringLiteral("Mine"));
    chooseStart(3); // PLS
    QCOMPARE(nameBox()->text(), QStringLiteral("Mine"));
    QCOMPARE(Extension()->text(), QStringLiteral(".pls"));
    // A filled name follows the next choice; the boxes are those of the last one.
    selectListRow(0);
    // Item 1 fills in a name and item 4 replaces it with "XSPF", as nobody typed it.
    chooseStart(1);
    chooseStart(4);
    QCOMPARE(nameBox()->text(), QStringLiteral("XSPF"));
    QCOMPARE(escaping()->currentText(), QStringLiteral("XML"));
    // Whatever the choices on the way put into this box, the last one leaves it blank.
    QVERIFY(comments()->text().isEmpty());
}

void TestFormatManagerStart::optionsAreShownAndKept()
{
    // Two options are set and the separator is left at its default, which the box shows as "/".
    FormatOptions options;
    options.escaping = FormatOptions::Escaping::Xml;
    options.comments = QStringLiteral(";");
    m_catalogue->StoreFormat(QStringLiteral("X"),
                             {QStringLiteral(".x"), {}, QStringLiteral("%F"), {}, options}, 0);
    m_catalogue->StoreFormat(QStringLiteral("Plain"), QStringLiteral(".p"), {}, {}, {}, 1);
    open();
    QCOMPARE(escaping()->currentText(), QStringLiteral("XML"));
    QCOMPARE(separator()->currentText(), QStringLiteral("/"));
    QCOMPARE(comments()->text(), QStringLiteral(";"));
    QVERIFY(!m_form->Dirty());

    // Editing a template stores the options with it.
    QTest::keyClicks(Body(), QStringLiteral("|%n"));
    // Moving to another row stores the edit: "%F" with "|%n" typed behind it is "%F|%n". The
    // options were not touched and must come through unchanged.
    selectListRow(1);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("X")).body, QStringLiteral("%F|%n"));
    QVERIFY(m_catalogue->LoadFormat(QStringLiteral("X")).options == options);
    // The controls must show the second format's options now, with nothing left over from the
    // first, and filling them must not count as an edit.
    QCOMPARE(escaping()->currentText(), QStringLiteral("none"));
    QVERIFY(comments()->text().isEmpty());
    QVERIFY(!m_form->Dirty());

    // An option alone is an edit.
    separator()->setFocus();
    // One step down from "/" is the backslash.
    QTest::keyClick(separator(), Qt::Key_Down);
    QVERIFY(m_form->Dirty());
    clickOk();
    QTRY_VERIFY(!m_form);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("Plain")).options.separator,
             FormatOptions::Separator::Backslash);
}

// Each row changes a single option. The expected value holds the full set with the others at their
// defaults, so a change that spills into another option fails too.
void TestFormatManagerStart::anOptionAloneIsAnEdit_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<FormatOptions>("stored");
    FormatOptions xml;
    xml.escaping = FormatOptions::Escaping::Xml;
    FormatOptions backslash;
    backslash.separator = FormatOptions::Separator::Backslash;
    FormatOptions comments;
    comments.comments = QStringLiteral("#");
    QTest::newRow("Escaping") << QStringLiteral("Escaping") << xml;
    QTest::newRow("Separator") << QStringLiteral("Separator") << backslash;
    QTest::newRow("Comments") << QStringLiteral("Comments") << comments;
}

void TestFormatManagerStart::anOptionAloneIsAnEdit()
{
    QFETCH(QString, option);
    QFETCH(FormatOptions, stored);
    m_catalogue->StoreFormat(QStringLiteral("A"), QStringLiteral(".a"), {}, QStringLiteral("%F"),
                             {}, 0);
    m_catalogue->StoreFormat(QStringLiteral("B"), QStringLiteral(".b"), {}, QStringLiteral("%f"),
                             {}, 1);
    open();
    QVERIFY(!m_form->Dirty());
    // Comments is a text field and takes a typed character; the other two are choice boxes, where
    // one Down key goes from the default to the next item.
    if (option == QLatin1String("Comments")) {
        QTest::keyClicks(comments(), QStringLiteral("#"));
    } else {
        QComboBox *box = option == QLatin1String("Escaping") ? escaping() : separator();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
    QVERIFY(m_form->Dirty());
    // The move to another row stores it, as an edit of a template is stored.
    selectListRow(1);
    QVERIFY(m_catalogue->LoadFormat(QStringLiteral("A")).options == stored);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).body, QStringLiteral("%F"));
    QVERIFY(!m_form->Dirty());
    // Storing by moving to another row is silent: the reporter has collected no message.
    QVERIFY(m_reporter->messages.isEmpty());
}

void TestFormatManagerStart::startNewFormatFromOutside()
{
    // The unknown-extension prompt's way in: an edit of the shown format is stored first.
    m_catalogue->StoreFormat(QStringLiteral("A"), QStringLiteral(".a"), {}, {}, {}, 0);
    open();
    QTest::keyClicks(Body(), QStringLiteral("%f"));
    // A copy, so that changing the extension leaves the ready-made format alone. The capitals show
    // that the extension handed over is used and not the ready-made ".pls".
    PlayListFormat pls = ReadyMadeFormat::named(QStringLiteral("PLS"))->format;
    pls.extension = QStringLiteral(".PLS");
    // Does three things in turn: stores the pending edit of "A", goes to the row for a new format
    // and fills that in. Without the first step the typed "%f" would be lost.
    m_form->startNewFormat(QStringLiteral("PLS"), pls);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("A")).body, QStringLiteral("%f"));
    QCOMPARE(List()->currentItem()->text(), NewFormatName);
    QCOMPARE(nameBox()->text(), QStringLiteral("PLS"));
    QCOMPARE(Extension()->text(), QStringLiteral(".PLS"));
    clickOk();
    QTRY_VERIFY(!m_form);
    QCOMPARE(m_catalogue->FindFormatByExtension(QStringLiteral(".PLS"), QString()),
             QStringLiteral("PLS"));
}

void TestFormatManagerStart::legendListsTheNewCodesBelowItsText()
{
    open();
    CodeWindow *codes = m_form->codes();
    QCOMPARE(codes->label()->text(), CodeWindow::Legend);
    QLabel *added = codes->newCodesLabel();
    // Eight codes on nine lines: the entry for %A is too long for one line and goes on in a
    // second, indented by five spaces. The list behind the label keeps it as one entry, as the
    // next check shows.
    QCOMPARE(
        added->text().split(QLatin1Char('\n')),
        QStringList({QStringLiteral("%r - Path relative to list"),
                     QStringLiteral("%u - Full name as file URI"),
                     QStringLiteral("%t - Title (or file name)"), QStringLiteral("%a - Artist"),
                     QStringLiteral("%A - Artist and \" - \" (none"),
                     QStringLiteral("     without an artist)"), QStringLiteral("%b - Album"),
                     QStringLiteral("%s - Length in seconds"),
                     QStringLiteral("%S - Length as m:ss")}));
    QVERIFY(CodeWindow::NewCodes.contains(
        QStringLiteral("%A - Artist and \" - \" (none without an artist)")));
    for (const QString &line : added->text().split(QLatin1Char('\n')))
        QVERIFY(line.size() <= CodeWindow::CharactersPerLine);
    QCOMPARE(added->font(), codes->label()->font());
    // Below the legend's text, inside the window, every line shown whole.
    QVERIFY(added->geometry().top() >= codes->label()->contentsRect().bottom());
    QVERIFY(codes->rect().contains(added->geometry()));
    // A label needing more height than it has would cut off its last lines.
    QVERIFY(added->sizeHint().height() <= added->height());
    QVERIFY(QFontMetrics(added->font()).horizontalAdvance(CodeWindow::NewCodes.first()) <=
            added->contentsRect().width());
}

// The first item of the Read as box is the option's absence; the kinds are stored as spelled.
void TestFormatManagerStart::readAsBoxTemplateIsAbsent()
{
    FormatOptions pls;
    pls.readAs = FormatOptions::ReadAs::Pls;
    m_catalogue->StoreFormat(QStringLiteral("P"),
                             {QStringLiteral(".p"), {}, QStringLiteral("%F"), {}, pls}, 0);
    m_catalogue->StoreFormat(QStringLiteral("T"), QStringLiteral(".t"), {}, {}, {}, 1);
    open();
    QCOMPARE(readAs()->currentText(), QStringLiteral("PLS"));
    // "Template" and five kinds.
    QCOMPARE(readAs()->count(), 6);
    QCOMPARE(readAs()->itemText(0), QStringLiteral("Template"));

    // To the templates: the key goes.
    readAs()->setFocus();
    // Home goes to item 0, and the move to the next row stores the change.
    QTest::keyClick(readAs(), Qt::Key_Home);
    QVERIFY(m_form->Dirty());
    selectListRow(1);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("P")).options.readAs,
             FormatOptions::ReadAs::Template);
    QCOMPARE(readAs()->currentText(), QStringLiteral("Template"));

    // And a kind chosen for a format without one.
    readAs()->setFocus();
    // End goes to the last item, which is stored as Asx. This time OK does the storing.
    QTest::keyClick(readAs(), Qt::Key_End);
    clickOk();
    QTRY_VERIFY(!m_form);
    QCOMPARE(m_catalogue->LoadFormat(QStringLiteral("T")).options.readAs,
             FormatOptions::ReadAs::Asx);
}

QTEST_MAIN(TestFormatManagerStart)
#include "tst_formatmanagerstart.moc"
