#include "aboutform.h"
#include "addressspot.h"
#include "failure.h"
#include "opendocument.h"
#include "palette.h"
#include "recordingreporter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

// Takes the addresses that the desktop is asked to open, so that no mail program or browser
// starts during the tests.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestAboutForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void hotSpotBoundsAreExclusive_data();
    void hotSpotBoundsAreExclusive();
    void pointerMovesShowTheLabels_data();
    void pointerMovesShowTheLabels();
    void clickOpensTheLitAddressOrCloses_data();
    void clickOpensTheLitAddressOrCloses();
    void openFailureIsShownAndTheBoxStays();
    void keysCloseTheBoxOrOpenTheFocusedSpot_data();
    void keysCloseTheBoxOrOpenTheFocusedSpot();
    void spotsShowAFrameOnlyWithTheFocus();
    void openDocumentFailsWithSeventeen();

private:
    // Being a member, it lives through all the tests; cleanupTestCase() takes the handlers away
    // before it is destroyed.
    UrlRecorder m_recorder;
};

void TestAboutForm::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_recorder, "open");
}

void TestAboutForm::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TestAboutForm::init()
{
    // Addresses opened in an earlier row would otherwise count in the exact list comparisons of
    // the next.
    m_recorder.urls.clear();
}

void TestAboutForm::hotSpotBoundsAreExclusive_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("email");
    QTest::addColumn<bool>("web");
    // Positions are in twips. The envelope's spot lies between 420 and 795 across and between 1540
    // and 1915 down; a position on a bound is outside, so 420.0 misses and 420.5 hits.
    QTest::newRow("e-mail inside") << 600.0 << 1700.0 << true << false;
    QTest::newRow("e-mail left bound") << 420.0 << 1700.0 << false << false;
    QTest::newRow("e-mail just inside left") << 420.5 << 1700.0 << true << false;
    QTest::newRow("e-mail right bound") << 795.0 << 1700.0 << false << false;
    QTest::newRow("e-mail top bound") << 600.0 << 1540.0 << false << false;
    QTest::newRow("e-mail bottom bound") << 600.0 << 1915.0 << false << false;
    // The house has its own bounds across, 3250 and 3625; 1914.9 down is still just inside.
    QTest::newRow("web inside") << 3400.0 << 1700.0 << false << true;
    QTest::newRow("web left bound") << 3250.0 << 1700.0 << false << false;
    QTest::newRow("web right bound") << 3625.0 << 1700.0 << false << false;
    QTest::newRow("web just inside bottom") << 3400.0 << 1914.9 << false << true;
    QTest::newRow("between them") << 2000.0 << 1700.0 << false << false;
}

void TestAboutForm::hotSpotBoundsAreExclusive()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, email);
    QFETCH(bool, web);
    QCOMPARE(AboutForm::inEmailHotSpot(x, y), email);
    QCOMPARE(AboutForm::inWebHotSpot(x, y), web);
}

void TestAboutForm::pointerMovesShowTheLabels_data()
{
    // Pixel positions; a pixel is 15 twips.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("email");
    QTest::addColumn<bool>("web");
    // Pixel (40, 110) is (600, 1650) in twips, well inside the envelope's spot.
    QTest::newRow("onto the envelope") << QPoint(5, 5) << QPoint(40, 110) << true << false;
    // 28 * 15 = 420 falls on the left bound and so outside; the next pixel, 29 * 15 = 435, is the
    // first one inside.
    QTest::newRow("X = 420: outside") << QPoint(5, 5) << QPoint(28, 110) << false << false;
    QTest::newRow("X = 435: inside") << QPoint(5, 5) << QPoint(29, 110) << true << false;
    QTest::newRow("X = 795: outside") << QPoint(5, 5) << QPoint(53, 110) << false << false;
    // 102 * 15 = 1530 lies above the bound at 1540, and in the next row 128 * 15 = 1920 lies below
    // the one at 1915.
    QTest::newRow("Y = 1530: outside") << QPoint(5, 5) << QPoint(40, 102) << false << false;
    QTest::newRow("Y = 1920: outside") << QPoint(5, 5) << QPoint(40, 128) << false << false;
    // Goes from one spot to the other with no move between them: the first label has to go out as
    // the second lights. Pixel 230 is 3450 twips, inside the house's spot.
    QTest::newRow("envelope straight to house")
        << QPoint(40, 110) << QPoint(230, 110) << false << true;
    QTest::newRow("off the envelope") << QPoint(40, 110) << QPoint(40, 60) << false << false;
}

void TestAboutForm::pointerMovesShowTheLabels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, email);
    QFETCH(bool, web);
    RecordingReporter reporter;
    AboutForm form(reporter);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(268, 156));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Both labels start hidden, so a label seen after the moves was lit by them.
    QVERIFY(form.Email()->isHidden());
    QVERIFY(form.Web()->isHidden());
    QCOMPARE(form.Email()->text(), AboutForm::authorEmail());
    QCOMPARE(form.Web()->text(), AboutForm::authorWeb());

    // The first move sets the state to start from, which matters in the rows that begin on the
    // envelope; the checks look at the result of the second.
    QTest::mouseMove(&form, from);
    QTest::mouseMove(&form, to);
    QCOMPARE(form.Email()->isVisible(), email);
    QCOMPARE(form.Web()->isVisible(), web);
}

void TestAboutForm::clickOpensTheLitAddressOrCloses_data()
{
    QTest::addColumn<QPoint>("moveTo"); // the last pointer move before the click
    QTest::addColumn<QPoint>("clickAt");
    QTest::addColumn<QString>("opened"); // empty: the box closes
    const QString mail = QStringLiteral("mailto:") + AboutForm::authorEmail();
    const QString web = QStringLiteral("http://") + AboutForm::authorWeb();
    QTest::newRow("e-mail") << QPoint(40, 110) << QPoint(40, 110) << mail;
    QTest::newRow("web page") << QPoint(230, 110) << QPoint(230, 110) << web;
    QTest::newRow("elsewhere") << QPoint(130, 40) << QPoint(130, 40) << QString();
    // The labels, not the click's place, decide.
    QTest::newRow("hot spot not lit") << QPoint(130, 40) << QPoint(40, 110) << QString();
    // The last move lit the envelope, and the press elsewhere comes with no move in between, so
    // the lit label still decides and the mail address opens.
    QTest::newRow("lit, clicked elsewhere") << QPoint(40, 110) << QPoint(130, 40) << mail;
}

void TestAboutForm::clickOpensTheLitAddressOrCloses()
{
    QFETCH(QPoint, moveTo);
    QFETCH(QPoint, clickAt);
    QFETCH(QString, opened);
    RecordingReporter reporter;
    AboutForm form(reporter);
    QSignalSpy finished(&form, &QDialog::finished);
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseMove(&form, moveTo);
    QTest::mousePress(&form, Qt::LeftButton, {}, clickAt);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, clickAt);

    if (opened.isEmpty()) {
        QVERIFY(m_recorder.urls.isEmpty());
        QCOMPARE(finished.size(), 1);
        QVERIFY(!form.isVisible());
        return;
    }
    QCOMPARE(m_recorder.urls, QList<QUrl>{QUrl(opened)});
    QVERIFY(form.isVisible());
    QVERIFY(finished.isEmpty());
    QVERIFY(reporter.messages.isEmpty());
    // A further click outside the hot spots closes it.
    QTest::mouseMove(&form, {130, 40});
    QTest::mouseClick(&form, Qt::LeftButton, {}, {130, 40});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_recorder.urls.size(), 1);
}

void TestAboutForm::openFailureIsShownAndTheBoxStays()
{
    // An address that the desktop refuses: not a valid address, and no handler takes it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    RecordingReporter reporter;
    AboutForm form(reporter, nullptr, AboutForm::authorEmail(), QStringLiteral("[bad"));
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseMove(&form, {230, 110});
    QTest::mouseClick(&form, Qt::LeftButton, {}, {230, 110});
    QVERIFY(form.isVisible());
    QCOMPARE(reporter.messages.size(), 1);
    QCOMPARE(reporter.messages.at(0).title, QStringLiteral("Tallomir"));
    QCOMPARE(reporter.messages.at(0).kind, RecordingReporter::Kind::Failed);
    QVERIFY(reporter.messages.at(0).text.contains(QStringLiteral("http://[bad")));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_recorder, "open");
}

void TestAboutForm::keysCloseTheBoxOrOpenTheFocusedSpot_data()
{
    QTest::addColumn<int>("tabs"); // Tab presses after the box opens
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened"); // empty: the box closes
    const QString mail = QStringLiteral("mailto:") + AboutForm::authorEmail();
    const QString web = QStringLiteral("http://") + AboutForm::authorWeb();
    QTest::newRow("Esc") << 0 << int(Qt::Key_Escape) << QString();
    QTest::newRow("Enter") << 0 << int(Qt::Key_Return) << QString();
    QTest::newRow("keypad Enter") << 0 << int(Qt::Key_Enter) << QString();
    QTest::newRow("Space") << 0 << int(Qt::Key_Space) << QString();
    QTest::newRow("Enter on the mail spot") << 1 << int(Qt::Key_Return) << mail;
    QTest::newRow("Space on the mail spot") << 1 << int(Qt::Key_Space) << mail;
    QTest::newRow("Enter on the web spot") << 2 << int(Qt::Key_Return) << web;
    QTest::newRow("Space on the web spot") << 2 << int(Qt::Key_Space) << web;
    QTest::newRow("Esc on a spot") << 1 << int(Qt::Key_Escape) << QString();
}

void TestAboutForm::keysCloseTheBoxOrOpenTheFocusedSpot()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, opened);
    RecordingReporter reporter;
    AboutForm form(reporter);
    QSignalSpy finished(&form, &QDialog::finished);
    form.open();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // No spot has the focus when the box opens.
    QVERIFY(!form.emailSpot()->hasFocus());
    QVERIFY(!form.webSpot()->hasFocus());
    for (int tab = 0; tab < tabs; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (tabs > 0)
        QCOMPARE(QApplication::focusWidget(),
                 tabs == 1 ? static_cast<QWidget *>(form.emailSpot()) : form.webSpot());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    if (opened.isEmpty()) {
        QVERIFY(m_recorder.urls.isEmpty());
        QCOMPARE(finished.size(), 1);
        QVERIFY(!form.isVisible());
        return;
    }
    QCOMPARE(m_recorder.urls, QList<QUrl>{QUrl(opened)});
    QVERIFY(form.isVisible());
    QVERIFY(finished.isEmpty());
    // The spot's focus frame is no hover label.
    QVERIFY(form.Email()->isHidden());
    QVERIFY(form.Web()->isHidden());
}

void TestAboutForm::spotsShowAFrameOnlyWithTheFocus()
{
    RecordingReporter reporter;
    AboutForm form(reporter);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    AddressSpot *spot = form.emailSpot();
    QVERIFY(!spot->accessibleName().isEmpty());
    QVERIFY(spot->accessibleName().contains(AboutForm::authorEmail()));
    QVERIFY(form.webSpot()->accessibleName().contains(AboutForm::authorWeb()));
    const QRect place = spot->geometry();
    const QColor before = form.grab().toImage().pixelColor(place.topLeft() + QPoint(1, 1));
    spot->setFocus(Qt::TabFocusReason);
    QVERIFY(spot->hasFocus());
    const QColor framed = form.grab().toImage().pixelColor(place.topLeft() + QPoint(1, 1));
    QVERIFY2(contrastRatio(framed, before) >= 3.0,
             qPrintable(framed.name() + QLatin1Char('/') + before.name()));
}

void TestAboutForm::openDocumentFailsWithSeventeen()
{
    try {
        OpenDocument(QStringLiteral("nosuchscheme://[bad"));
        QFAIL("no failure");
    } catch (const Failure &failure) {
        QCOMPARE(failure.number(), 17);
    }
    OpenDocument(QStringLiteral("mailto:someone@example.org"));
    QCOMPARE(m_recorder.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:someone@example.org"))});
}

// The moc file is included below because the Q_OBJECT classes are declared in this source file and
// not in a header.
QTEST_MAIN(TestAboutForm)
#include "tst_aboutform.moc"
