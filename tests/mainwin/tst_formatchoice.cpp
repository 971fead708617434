#include "boxcloser.h"
#include "imagebutton.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "playlistrows.h"
#include "readymadeformat.h"
#include "settingsform.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Which format the window's Open and Save use: the file type chosen in the dialog, and the
// format the manager stores after the prompt for an extension that no format has.
class TestFormatChoice : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.init(); }
    void cleanup() { m_fixture.cleanup(); }

    void fileTypeChoosesTheFormat_data();
    void fileTypeChoosesTheFormat();
    void openCarriesOnAfterTheManager_data();
    void openCarriesOnAfterTheManager();
    void saveCarriesOnAfterTheManager();

private:
    // Answers the window's real file dialogs: the file type named by filter, the name typed.
    void answerDialogs(const QString &filter, const QString &name);
    void click(MainWin *window, int button);
    QString work(const QString &name) const { return m_fixture.folder->filePath(name); }

    WindowFixture m_fixture;
    QTimer m_poll;
    QStringList m_boxTexts; // of the message boxes AnswerDialogs closed, with Cancel
};

void TestFormatChoice::answerDialogs(const QString &filter, const QString &name)
{
    m_poll.disconnect();
    m_boxTexts.clear();
    connect(&m_poll, &QTimer::timeout, this, [this, filter, name] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_boxTexts.append(box->text());
            box->reject();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        dialog->selectNameFilter(filter);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        static_cast<QDialog *>(dialog)->accept();
    });
    m_poll.start(10);
}

void TestFormatChoice::click(MainWin *window, int button)
{
    QWindow *handle = window->windowHandle();
    const QPoint at = window->TButton(button)->mapTo(window, QPoint(20, 12));
    QTest::mouseMove(handle, at);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    // A load the click started ends before the test reads the window.
    QTRY_VERIFY_WITH_TIMEOUT(!window->loading(), 30000);
}

void TestFormatChoice::fileTypeChoosesTheFormat_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QByteArray>("saved");

    // Two formats of one extension: the first is what the extension alone gives.
    QTest::newRow("the first type")
        << "Plain (*.lst)" << stringList({"@/1 /m|a.mp3"}) << QByteArray("/m/a.mp3\r\n\r\n");
    QTest::newRow("the second type")
        << "Numbered (*.lst)" << stringList({"/m|a.mp3"}) << QByteArray("1 /m/a.mp3\r\n\r\n");
    QTest::newRow("All Files: the extension chooses")
        << "All Files (*)" << stringList({"@/1 /m|a.mp3"}) << QByteArray();
}

void TestFormatChoice::fileTypeChoosesTheFormat()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, opened);
    QFETCH(QByteArray, saved);
    MainWin *window = m_fixture.newWindow();
    FormatCatalogue &catalogue = window->formatCatalogue();
    catalogue.StoreFormat(QStringLiteral("Plain"), QStringLiteral(".lst"), QString(),
                          QStringLiteral("%F"), QString(), 0);
    catalogue.StoreFormat(QStringLiteral("Numbered"), QStringLiteral(".lst"), QString(),
                          QStringLiteral("%n %F"), QString(), 1);
    writeAll(work(QStringLiteral("list.lst")), "1 /m/a.mp3\r\n");

    answerDialogs(filter, work(QStringLiteral("list.lst")));
    click(window, MainWin::OpenButton);
    opened.replaceInStrings(QStringLiteral("@"), m_fixture.folder->path());
    QTRY_COMPARE(rowTexts(window->playListEntries()->entries()), opened);

    // A name typed without an extension takes the chosen type's; with All Files it has none,
    // and no format has that.
    window->playListEntries()->replaceAll({{QStringLiteral("a.mp3"), QStringLiteral("/m")}});
    answerDialogs(filter, work(QStringLiteral("out")));
    click(window, MainWin::SaveButton);
    m_poll.stop();
    if (saved.isEmpty()) {
        QCOMPARE(m_boxTexts, QStringList{FormatCatalogue::SavePrompt});
        QVERIFY(!QFile::exists(work(QStringLiteral("out"))));
    } else {
        QCOMPARE(m_boxTexts, QStringList());
        QCOMPARE(readAll(work(QStringLiteral("out.lst"))), saved);
    }
}

void TestFormatChoice::openCarriesOnAfterTheManager_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("extension"); // what the manager stores
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("the suggested format stored")
        << false << ".pls" << stringList({"/m|a.mp3", "/m|b.mp3"});
    QTest::newRow("a format of another extension: nothing more")
        << false << ".other" << stringList({"/old|x.mp3"});
    QTest::newRow("prompt cancelled") << true << QString() << stringList({"/old|x.mp3"});
}

// A file whose extension has no format: the prompt leads to the manager filled from the
// ready-made format the file is; once it stores a format of that extension, the Open goes on.
void TestFormatChoice::openCarriesOnAfterTheManager()
{
    QFETCH(bool, cancel);
    QFETCH(QString, extension);
    QFETCH(QStringList, entries);
    MainWin *window = m_fixture.newWindow();
    window->playListEntries()->replaceAll({{QStringLiteral("x.mp3"), QStringLiteral("/old")}});
    // As if saved: Open asks nothing about it.
    window->editor()->setSavedAs(work(QStringLiteral("old.m3u")));
    // Written by another player: the count first, titles, no Version.
    const QString path = work(QStringLiteral("party.pls"));
    writeAll(path, "[playlist]\nNumberOfEntries=2\nFile1=/m/a.mp3\nTitle1=A\n"
                   "File2=/m/b.mp3\n");
    window->setFileChooser([path](FileDialogKind, const QString &, const QString &) {
        return std::optional<QString>(path);
    });

    BoxCloser closer(cancel);
    click(window, MainWin::OpenButton);
    QCOMPARE(closer.texts, QStringList{FormatCatalogue::LoadPrompt});
    const QPointer<SettingsForm> manager = window->findChild<SettingsForm *>();
    QCOMPARE(bool(manager), !cancel);
    if (manager) {
        QCOMPARE(manager->findChild<QLineEdit *>(QStringLiteral("FormatName"))->text(),
                 QStringLiteral("PLS"));
        manager->findChild<QLineEdit *>(QStringLiteral("Extension"))->setText(extension);
        manager->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        QTRY_VERIFY(!manager);
    }
    QTRY_COMPARE(rowTexts(window->playListEntries()->entries()), entries);
    QTest::qWait(50);
    // No second prompt, no manager again.
    QCOMPARE(closer.texts, QStringList{FormatCatalogue::LoadPrompt});
    QVERIFY(!window->findChild<SettingsForm *>());
}

void TestFormatChoice::saveCarriesOnAfterTheManager()
{
    MainWin *window = m_fixture.newWindow();
    // A list opened first, so that there is one to save.
    window->formatCatalogue().StoreFormat(QStringLiteral("Plain"), QStringLiteral(".lst"),
                                          QString(), QStringLiteral("%F"), QString(), 0);
    QString path = work(QStringLiteral("list.lst"));
    writeAll(path, "/m/a.mp3\r\n");
    window->setFileChooser([&path](FileDialogKind, const QString &, const QString &) {
        return std::optional<QString>(path);
    });
    click(window, MainWin::OpenButton);
    QTRY_COMPARE(rowTexts(window->playListEntries()->entries()), stringList({"/m|a.mp3"}));

    path = work(QStringLiteral("new.m3u8"));
    BoxCloser closer;
    click(window, MainWin::SaveButton);
    QCOMPARE(closer.texts, QStringList{FormatCatalogue::SavePrompt});
    const QPointer<SettingsForm> manager = window->findChild<SettingsForm *>();
    QVERIFY(manager);
    QCOMPARE(manager->findChild<QLineEdit *>(QStringLiteral("FormatName"))->text(),
             QStringLiteral("Extended M3U"));
    manager->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY(readAll(path).startsWith("#EXTM3U\r\n#EXTINF:"));
    QCOMPARE(closer.texts, QStringList{FormatCatalogue::SavePrompt});
}

QTEST_MAIN(TestFormatChoice)
#include "tst_formatchoice.moc"
