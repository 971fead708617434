/*
 * Sends reports to the window's WindowReporter and compares the message boxes that come up, each
 * written as one line of text, with the expected ones. The boxes are modal and hold up the call
 * that shows them, so a timer running inside their event loop reads and answers them. Afterwards
 * the test looks at whether the format manager was opened and what it was filled with. The fixture
 * sets up a fresh configuration, folder and window for each data row.
 */
#include "readymadeformat.h"
#include "settingsform.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <optional>

// How the window tells each report: its boxes (icon, buttons, title and text), the text editor
// and the format manager.
class TestWindowReporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }
    void reportsAsBoxesEditorAndManager_data();
    void reportsAsBoxesEditorAndManager();

private:
    WindowFixture m_fixture;
    // Nothing is put into this folder, so a search in it finds no program. As a member it lasts as
    // long as the test object, and the environment variables that name it stay valid for all rows.
    QTemporaryDir m_noPrograms;
};

void TestWindowReporter::initTestCase()
{
    // No desktop application and no editor on the path: an editor asked for is told of by its
    // box, the same on every machine.
    qputenv("PATH", QFile::encodeName(m_noPrograms.path()));
    // Desktop entries are looked up below these data folders, so both have to point to the empty
    // one to keep the machine's own applications out.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_noPrograms.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_noPrograms.path()));
}

// Boxes are listed in the order they appear. FILE stands for the path of the test's file, which
// lies in a temporary folder and is known only once the test runs.
void TestWindowReporter::reportsAsBoxesEditorAndManager_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("readyMade"); // of an unknown extension, or none
    QTest::addColumn<bool>("cancel");       // how its box is answered
    QTest::addColumn<QStringList>("boxes"); // "icon|buttons|title|text" of each
    QTest::addColumn<bool>("manager");

    const QString prompt = QStringLiteral("Please create a format for this file.");
    // Two boxes are due here: the error itself, then the failure to start an editor for the file.
    // The manager still has to open after them.
    QTest::newRow("format error naming its file")
        << QStringLiteral("format error, file") << QString() << false
        << QStringList{QStringLiteral("warning|OK|Tallomir|Line 2 does not fit."),
                       QStringLiteral("warning|OK|Tallomir|No text editor could be started to "
                                      "show FILE.")}
        << true;
    QTest::newRow("format error without a file")
        << QStringLiteral("format error") << QString() << false
        << QStringList{QStringLiteral("warning|OK|Tallomir|Line 2 does not fit.")} << true;
    QTest::newRow("unknown extension, OK, a ready-made format fits")
        << QStringLiteral("unknown extension") << QStringLiteral("PLS") << false
        << QStringList{QStringLiteral("warning|OK Cancel|Tallomir|") + prompt} << true;
    QTest::newRow("unknown extension, OK")
        << QStringLiteral("unknown extension") << QString() << false
        << QStringList{QStringLiteral("warning|OK Cancel|Tallomir|") + prompt} << true;
    // A ready-made format is passed here too, but Cancel must keep the manager closed.
    QTest::newRow("unknown extension, Cancel")
        << QStringLiteral("unknown extension") << QStringLiteral("PLS") << true
        << QStringList{QStringLiteral("warning|OK Cancel|Tallomir|") + prompt} << false;
    // Lines broken with CR LF show as lines.
    QTest::newRow("failure") << QStringLiteral("failure") << QString() << false
                             << QStringList{QStringLiteral("warning|OK|Uninstall|Not removed.\n"
                                                           "Already gone?")}
                             << false;
    QTest::newRow("notice") << QStringLiteral("notice") << QString() << false
                            << QStringList{QStringLiteral("information|OK|Uninstall|Removed")}
                            << false;
}

void TestWindowReporter::reportsAsBoxesEditorAndManager()
{
    QFETCH(QString, report);
    QFETCH(QString, readyMade);
    QFETCH(bool, cancel);
    QFETCH(QStringList, boxes);
    QFETCH(bool, manager);

    TestWindow *window = m_fixture.newWindow();
    const QString file = m_fixture.folder->filePath(QStringLiteral("a.mp3"));
    // Puts the real path into the expected texts before any box is compared.
    boxes.replaceInStrings(QStringLiteral("FILE"), file);
    QStringList seen;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        // Most ticks may find no box, or another modal widget, and then do nothing; the next tick
        // looks again.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QString icon = box->icon() == QMessageBox::Warning ? QStringLiteral("warning")
                             : box->icon() == QMessageBox::Information
                                 ? QStringLiteral("information")
                                 : QStringLiteral("other");
        QStringList buttons;
        // OK is always noted before Cancel, whatever order the platform lays the buttons out in,
        // so the expected text is the same everywhere.
        if (box->standardButtons() & QMessageBox::Ok)
            buttons.append(QStringLiteral("OK"));
        if (box->standardButtons() & QMessageBox::Cancel)
            buttons.append(QStringLiteral("Cancel"));
        seen.append(
            QStringList{icon, buttons.join(QLatin1Char(' ')), box->windowTitle(), box->text()}.join(
                QLatin1Char('|')));
        // Cancel is clicked only if the row asks for it and the box has that button; otherwise OK
        // is. The click closes the box, so that the reporter's call can go on, perhaps to a second
        // box.
        box->button(cancel && box->button(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                               : QMessageBox::Ok)
            ->click();
    });
    // The timer has to run before the report is made, since a modal box would otherwise wait for
    // an answer forever.
    poll.start(10);

    WindowReporter &reporter = window->reporter;
    const int requestsBefore = reporter.formatManagerRequests();
    std::optional<ReadyMadeFormat> ready = ReadyMadeFormat::named(readyMade);
    // The changed extension shows further down that the manager was filled from the format passed
    // in, not from a fresh lookup by name.
    if (ready)
        ready->format.extension = QStringLiteral(".xyz");
    if (report == QLatin1String("format error, file"))
        reporter.formatError(QStringLiteral("Line 2 does not fit."), file);
    else if (report == QLatin1String("format error"))
        reporter.formatError(QStringLiteral("Line 2 does not fit."), QString());
    else if (report == QLatin1String("unknown extension"))
        reporter.unknownExtension(QStringLiteral("Please create a format for this file."), ready);
    else if (report == QLatin1String("failure"))
        reporter.failed(QStringLiteral("Not removed.\r\nAlready gone?"),
                        QStringLiteral("Uninstall"));
    else
        reporter.notice(QStringLiteral("Removed"), QStringLiteral("Uninstall"));
    // The poll ends as soon as the call returns, so the boxes must have come and gone within it.
    poll.stop();

    QCOMPARE(seen, boxes);
    // The QPointer turns null by itself should the form be deleted.
    const QPointer<SettingsForm> form = reporter.formatManager();
    QCOMPARE(bool(form), manager);
    // The window's command that prompted carries on once the manager it asked for stores.
    QCOMPARE(reporter.formatManagerRequests() > requestsBefore, manager);
    // In the Cancel row a format is ready but there is no form, so there are no fields to compare.
    if (form && ready) {
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("FormatName"))->text(), readyMade);
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Extension"))->text(),
                 QStringLiteral(".xyz"));
    }
    if (form)
        form->close();
}

QTEST_MAIN(TestWindowReporter)
#include "tst_windowreporter.moc"
