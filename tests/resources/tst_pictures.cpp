#include "pictures.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QTranslator>

#include <functional>

namespace {

// A picture at a device pixel ratio.
using Getter = std::function<QPixmap(qreal)>;
using Look = Pictures::ButtonLook;
constexpr Look Looks[] = {Look::Normal, Look::Hover, Look::Pressed};

bool hasOpaquePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

bool isGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return false;
        }
    return true;
}

bool isUniform(const QImage &image, const QRect &area)
{
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// A language with a text of its own for each text drawn into a picture.
class PictureTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "Pictures") != 0)
            return QString();
        const QString text = QString::fromUtf8(source);
        if (text == QLatin1String("Modify Formats"))
            return QStringLiteral("Formate bearbeiten");
        if (text == QLatin1String("Change Folder"))
            return QStringLiteral("Ordner wechseln");
        return QStringLiteral("Übersetzt: ") + text;
    }
};

QImage premultiplied(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage rendered(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Getter)

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void loadsAtItsSize_data();
    void loadsAtItsSize();
    void buttonLooks_data();
    void buttonLooks();
    void buttonPicturesDiffer();
    void aboutPictureLeavesTheLabelBandPlain();
    void picturesDrawTheirTextsInTheLanguageShown_data();
    void picturesDrawTheirTextsInTheLanguageShown();
    void stripMeetsTheColumnsColours();
    void programIconOffersDesktopSizes();
    void sharpAtTwiceTheRatio_data();
    void sharpAtTwiceTheRatio();
    void drawingsDependOnNothingOutside();
};

void TestPictures::loadsAtItsSize_data()
{
    QTest::addColumn<Getter>("picture");
    QTest::addColumn<QSize>("size");
    for (const Look look : Looks)
        for (int k = 0; k < Pictures::ButtonCommands; ++k)
            QTest::addRow("button %d look %d", k, int(look)) << Getter([k, look](qreal ratio) {
                return Pictures::buttonPicture(k, look, ratio);
            }) << QSize(41, 25);
    QTest::newRow("large icon") << Getter(&Pictures::largeIcon) << QSize(32, 32);
    QTest::newRow("small icon") << Getter(&Pictures::smallIcon) << QSize(16, 16);
    QTest::newRow("strip") << Getter(&Pictures::backPicture) << QSize(41, 250);
    QTest::newRow("about") << Getter(&Pictures::aboutPicture) << QSize(268, 156);
    QTest::newRow("format banner") << Getter(&Pictures::formatManagerBanner) << QSize(48, 152);
    QTest::newRow("folder banner") << Getter(&Pictures::folderChooserBanner) << QSize(48, 112);
    QTest::newRow("header mark") << Getter(&Pictures::headerMark) << QSize(43, 20);
    QTest::newRow("body mark") << Getter(&Pictures::bodyMark) << QSize(45, 25);
    QTest::newRow("footer mark") << Getter(&Pictures::footerMark) << QSize(45, 29);
}

// A picture missing from the compiled-in resources comes back as a transparent stand-in, so
// "loaded" means: the right size and something drawn on it. On a scaled screen the logical size
// stays and the pixels grow with the ratio.
void TestPictures::loadsAtItsSize()
{
    QFETCH(Getter, picture);
    QFETCH(QSize, size);
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = picture(ratio);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.size(), size * ratio);
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size));
        QVERIFY(hasOpaquePixel(pixmap.toImage()));
    }
}

void TestPictures::buttonLooks_data()
{
    QTest::addColumn<int>("button");
    for (int k = 0; k <= 6; ++k)
        QTest::addRow("button %d", k) << k;
}

// Normal is grey; hover and pressed are coloured and differ from each other and from normal.
void TestPictures::buttonLooks()
{
    QFETCH(int, button);
    const QImage normal = Pictures::buttonPicture(button, Look::Normal, 1).toImage();
    const QImage hover = Pictures::buttonPicture(button, Look::Hover, 1).toImage();
    const QImage pressed = Pictures::buttonPicture(button, Look::Pressed, 1).toImage();
    QVERIFY(isGrey(normal));
    QVERIFY(!isGrey(hover));
    QVERIFY(!isGrey(pressed));
    QVERIFY(hover != pressed);
    QVERIFY(hover != normal);
}

// Each command and look has a picture of its own: a slip in the numbering shows one twice.
void TestPictures::buttonPicturesDiffer()
{
    QList<QImage> seen;
    for (const Look look : Looks) {
        for (int k = 0; k < Pictures::ButtonCommands; ++k) {
            const QImage image = Pictures::buttonPicture(k, look, 1).toImage();
            QVERIFY2(!seen.contains(image),
                     qPrintable(QStringLiteral("button %1 look %2").arg(k).arg(int(look))));
            seen.append(image);
        }
    }
}

// The address label appears over the band between the icons, and each icon lies inside its
// hot spot.
void TestPictures::aboutPictureLeavesTheLabelBandPlain()
{
    const QImage about = Pictures::aboutPicture(1).toImage();
    QVERIFY(isUniform(about, QRect(QPoint(62, 103), QPoint(207, 120))));
    QVERIFY(!isUniform(about, QRect(QPoint(29, 103), QPoint(52, 127))));
    QVERIFY(!isUniform(about, QRect(QPoint(217, 103), QPoint(241, 127))));
    // Nothing of the icons spills outside the hot spots' columns on the band's rows.
    QVERIFY(isUniform(about, QRect(QPoint(54, 103), QPoint(215, 127))));
}

void TestPictures::picturesDrawTheirTextsInTheLanguageShown_data()
{
    QTest::addColumn<Getter>("picture");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QRect>("textArea"); // where the texts go
    QTest::newRow("About box") << Getter(&Pictures::aboutPicture) << QStringLiteral("about")
                               << QRect(0, 56, 268, 32);
    QTest::newRow("manager's banner") << Getter(&Pictures::formatManagerBanner)
                                      << QStringLiteral("modifyformats") << QRect(2, 32, 44, 114);
    QTest::newRow("folder chooser's banner")
        << Getter(&Pictures::folderChooserBanner) << QStringLiteral("changefolder")
        << QRect(2, 32, 44, 74);
}

void TestPictures::picturesDrawTheirTextsInTheLanguageShown()
{
    QFETCH(Getter, picture);
    QFETCH(QString, drawing);
    QFETCH(QRect, textArea);
    // English: the drawing as it stands.
    const QImage english = premultiplied(picture(1));
    QCOMPARE(english, rendered(drawing + QStringLiteral(".svg"), english.size()));
    const QImage blank = rendered(drawing + QStringLiteral("-blank.svg"), english.size());
    QVERIFY(english != blank);
    QVERIFY(!isUniform(blank, QRect(0, 0, english.width(), 30)));

    // Another language: the text-less drawing with the translated texts on it.
    PictureTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QImage translated = premultiplied(picture(1));
    const QImage twice = premultiplied(picture(2));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(translated.size(), english.size());
    QCOMPARE(twice.size(), english.size() * 2);
    QVERIFY(translated.copy(textArea) != english.copy(textArea));
    QVERIFY(translated.copy(textArea) != blank.copy(textArea));
    // Outside the texts' place it is the same picture.
    QCOMPARE(translated.copy(0, 0, english.width(), 30), blank.copy(0, 0, english.width(), 30));
    // English again once the language goes.
    QCOMPARE(premultiplied(picture(1)), english);
}

// The strip starts in the window's grey and ends in the teal that continues below it.
void TestPictures::stripMeetsTheColumnsColours()
{
    const QImage strip = Pictures::backPicture(1).toImage();
    QVERIFY(isUniform(strip, QRect(0, 0, 41, 1)));
    QVERIFY(isUniform(strip, QRect(0, 249, 41, 1)));
    QCOMPARE(QColor(strip.pixel(0, 0)), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(QColor(strip.pixel(0, 249)), QColor(0x00, 0x80, 0x80));
}

void TestPictures::programIconOffersDesktopSizes()
{
    const QIcon icon = Pictures::programIcon();
    for (const QSize size : {QSize(16, 16), QSize(64, 64), QSize(256, 256)}) {
        QVERIFY(icon.availableSizes().contains(size));
        const QPixmap pixmap = icon.pixmap(size);
        QCOMPARE(pixmap.size(), size);
        QVERIFY(hasOpaquePixel(pixmap.toImage()));
    }
    const QPixmap scaled = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(scaled.size(), QSize(64, 64));
    QCOMPARE(scaled.devicePixelRatio(), 2.0);
}

void TestPictures::sharpAtTwiceTheRatio_data()
{
    QTest::addColumn<Getter>("picture");
    for (const auto &[k, look] :
         {std::pair(0, Look::Normal), std::pair(2, Look::Hover), std::pair(6, Look::Pressed)})
        QTest::addRow("button %d look %d", k, int(look)) << Getter(
            [k = k, look = look](qreal ratio) { return Pictures::buttonPicture(k, look, ratio); });
    QTest::newRow("large icon") << Getter(&Pictures::largeIcon);
    QTest::newRow("small icon") << Getter(&Pictures::smallIcon);
    QTest::newRow("strip") << Getter(&Pictures::backPicture);
    QTest::newRow("about") << Getter(&Pictures::aboutPicture);
    QTest::newRow("format banner") << Getter(&Pictures::formatManagerBanner);
}

// At ratio 2 the picture is drawn anew, not the ratio-1 picture with every pixel doubled: some
// of its 2 x 2 blocks show detail finer than a logical pixel.
void TestPictures::sharpAtTwiceTheRatio()
{
    QFETCH(Getter, picture);
    const QImage image = picture(2).toImage().convertToFormat(QImage::Format_ARGB32);
    int detailed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2)
            if (!isUniform(image, QRect(x, y, 2, 2)))
                ++detailed;
    QVERIFY2(detailed >= 20, qPrintable(QString::number(detailed)));
}

// Each drawing is a self-contained vector picture: it renders, embeds no raster image and no
// text that a missing font would change.
void TestPictures::drawingsDependOnNothingOutside()
{
    Pictures::smallIcon(); // registers the compiled-in pictures
    QDirIterator it(QStringLiteral(":/pictures"));
    int drawings = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QVERIFY2(QSvgRenderer(svg).isValid(), qPrintable(path));
        for (const char *banned : {"<image", "<text", "font", "href"})
            QVERIFY2(!svg.contains(banned),
                     qPrintable(path + QLatin1Char(' ') + QLatin1String(banned)));
        ++drawings;
    }
    QVERIFY(drawings > 0);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
