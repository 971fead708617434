/*
 * Checks the colour helpers that keep text readable: the contrast of two colours, the choice of a
 * text colour for a ground, and a widget's background set together with its text. The tests build
 * on each other, since the later two measure their results with the contrastRatio() that the first
 * one pins to known values. The last test replaces the application's palette, which the whole
 * process shares, and puts it back when it ends.
 */
#include "palette.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void readableOn_data();
    void readableOn();
    void backgroundBringsItsText_data();
    void backgroundBringsItsText();
};

void TestPalette::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The largest ratio there is: with luminance 1 for white and 0 for black, (1 + 0.05) / (0 +
    // 0.05) = 21. Equal colours give the smallest, 1.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(0xC0, 0xC0, 0xC0) << QColor(0xC0, 0xC0, 0xC0) << 1.0;
    // Just under the readable line: the grey that fails on white.
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("white on the teal") << QColor(Qt::white) << QColor(0x00, 0x80, 0x80) << 4.77;
}

void TestPalette::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The :: is needed, as the plain name would find this slot, which takes no arguments. The
    // expected ratios are rounded to two places, hence the tolerance.
    QVERIFY2(std::abs(::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(::contrastRatio(a, b))));
}

void TestPalette::readableOn_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("preferred");
    QTest::addColumn<QColor>("expected");
    const QColor grey(0xC0, 0xC0, 0xC0), blue(0xC0, 0xC0, 0xFF), teal(0x00, 0x80, 0x80);
    const QColor lightText(0xF0, 0xF0, 0xF0), darkText(0x20, 0x20, 0x20);
    // Light text on this grey has a contrast of only about 1.6. Black reaches about 11.5 and white
    // about 1.8, so black is taken.
    QTest::newRow("a dark theme's text on the grey") << grey << lightText << QColor(Qt::black);
    QTest::newRow("a dark theme's text on the blue") << blue << lightText << QColor(Qt::black);
    QTest::newRow("a light theme's text kept") << grey << darkText << darkText;
    // The dark text reaches about 3.4 on the teal. White wins narrowly over black, with 4.77
    // against about 4.4.
    QTest::newRow("a light theme's text on the teal") << teal << darkText << QColor(Qt::white);
    QTest::newRow("a dark theme's text on the teal kept")
        << teal << QColor(Qt::white) << QColor(Qt::white);
}

// The palette's text colour wherever it reads; black or white, whichever reads better, where not.
void TestPalette::readableOn()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, preferred);
    QFETCH(QColor, expected);
    const QColor text = ::readableOn(ground, preferred);
    QCOMPARE(text, expected);
    // Checked apart from the expected colour, so that a row whose expected colour is itself hard
    // to read fails too.
    QVERIFY(::contrastRatio(ground, text) >= ReadableContrast);
}

void TestPalette::backgroundBringsItsText_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("role");
    // The role is the part of the palette to be filled: Window for a form's ground, Base for the
    // ground of a box.
    QTest::newRow("grey window") << Colour::FormGrey << int(QPalette::Window);
    QTest::newRow("blue box") << Colour::LightBlue << int(QPalette::Base);
    QTest::newRow("light grey box") << Colour::LightGrey << int(QPalette::Base);
    QTest::newRow("window background") << Colour::WindowBackground << int(QPalette::Base);
}

// Under a dark palette a fixed light ground brings dark text; the system colour brings the
// palette's own text, as the pair it is.
void TestPalette::backgroundBringsItsText()
{
    QFETCH(quint32, code);
    QFETCH(int, role);
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
    // Must come before setBackground(), so that the helper works under the dark palette.
    QApplication::setPalette(dark);
    // A failing QCOMPARE or QVERIFY returns from the slot at once, so only a guard makes sure that
    // the dark palette does not stay for the next row.
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });

    QLineEdit box;
    const auto ground = QPalette::ColorRole(role);
    setBackground(&box, code, ground);
    // Qt pairs Base with Text and Window with WindowText, so the ink is read from the role that
    // belongs to the ground.
    const QPalette::ColorRole text =
        ground == QPalette::Base ? QPalette::Text : QPalette::WindowText;
    const QColor ink = box.palette().color(text);
    QCOMPARE(box.palette().color(ground), colourFromCode(code));
    QVERIFY(::contrastRatio(ink, box.palette().color(ground)) >= ReadableContrast);
    // Here the ground is not fixed, so the text must be the dark palette's own, not a black or
    // white replacement.
    if (code == Colour::WindowBackground)
        QCOMPARE(ink, dark.color(QPalette::Text));
}

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
