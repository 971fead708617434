#include "pictures.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <cmath>
#include <functional>

// The pictures live in a static library: its resources register only when asked to.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

void ensureRegistered()
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
}

// A missing picture gives a transparent one of the right size rather than a null pixmap. Drawn
// once per name, size and ratio: callers ask again at every paint or opening of a window.
QPixmap load(const QString &name, int width, int height, qreal ratio)
{
    ensureRegistered();
    if (!(ratio > 0))
        ratio = 1;
    const QString key =
        QStringLiteral("tallomir/%1/%2x%3@%4").arg(name).arg(width).arg(height).arg(ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, width * ratio, height * ratio));
    }
    image.setDevicePixelRatio(ratio);
    const QPixmap picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
    return picture;
}

// The texts that the pictures hold, in English as drawn into them.
const char *const AboutTexts[] = {QT_TRANSLATE_NOOP("Pictures", "the play-list builder"),
                                  QT_TRANSLATE_NOOP("Pictures", "by the Tallomir developers"),
                                  QT_TRANSLATE_NOOP("Pictures", "Click elsewhere to close")};
//: Drawn upwards in a narrow banner, each word in a column of its own
const char ModifyFormatsText[] = QT_TRANSLATE_NOOP("Pictures", "Modify Formats");
//: Drawn upwards in a narrow banner, each word in a column of its own
const char ChangeFolderText[] = QT_TRANSLATE_NOOP("Pictures", "Change Folder");

QString translated(const char *text)
{
    return QCoreApplication::translate("Pictures", text);
}

QFont pixelFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The largest size from pixels down to least at which every text fits within length.
QFont fittedFont(int pixels, int least, bool bold, const QStringList &texts, double length)
{
    for (;; --pixels) {
        const QFont font = pixelFont(pixels, bold);
        const QFontMetricsF metrics(font);
        bool fits = true;
        for (const QString &text : texts)
            fits = fits && metrics.horizontalAdvance(text) <= length;
        if (fits || pixels <= least)
            return font;
    }
}

// The text-less picture with texts drawn on it at run time, as the drawing tool draws them in
// English; cached under the texts, so that a change of language draws it afresh.
QPixmap drawn(const QString &blank, int width, int height, qreal ratio, const QStringList &texts,
              const std::function<void(QPainter &)> &draw)
{
    const QString key =
        QStringLiteral("tallomir/drawn/%1/%2@%3/").arg(blank).arg(width).arg(ratio) +
        texts.join(u'\n');
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QImage image = load(blank, width, height, ratio).toImage();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
    }
    const QPixmap picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
    return picture;
}

// A banner's words, one column each, written upwards below its icon with a shadow.
QPixmap banner(const QString &name, int height, qreal ratio, const char *source)
{
    const QString text = translated(source);
    if (text == QString::fromUtf8(source))
        return load(name + QStringLiteral(".svg"), 48, height, ratio);
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    return drawn(
        name + QStringLiteral("-blank.svg"), 48, height, ratio, words, [&](QPainter &painter) {
            const int textTop = 32, textBottom = height - 6;
            const QFont font = fittedFont(17, 8, true, words, textBottom - textTop);
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            const double column = 48.0 / (words.size() + 1);
            for (int i = 0; i < words.size(); ++i) {
                painter.save();
                painter.translate(column * (i + 1) + 1, (textTop + textBottom) / 2.0);
                painter.rotate(-90);
                const double length = metrics.horizontalAdvance(words[i]);
                const QRectF box(-length / 2, -metrics.height() / 2, length, metrics.height());
                painter.setPen(QColor(0x00, 0x30, 0x30));
                painter.drawText(box.translated(-1, 1), Qt::AlignCenter, words[i]);
                painter.setPen(Qt::white);
                painter.drawText(box, Qt::AlignCenter, words[i]);
                painter.restore();
            }
        });
}

} // namespace

qreal Pictures::deviceRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap Pictures::buttonPicture(int command, ButtonLook look, qreal ratio)
{
    // The image list numbers its pictures from 1: command k is k + 1 normal, k + 8 hover and
    // k + 15 pressed.
    const int number = command + 1 + ButtonCommands * static_cast<int>(look);
    return load(QStringLiteral("button%1.svg").arg(number, 2, 10, QLatin1Char('0')),
                ButtonSize.width(), ButtonSize.height(), ratio);
}

QPixmap Pictures::largeIcon(qreal ratio)
{
    return load(QStringLiteral("largeicon.svg"), 32, 32, ratio);
}

QPixmap Pictures::smallIcon(qreal ratio)
{
    return load(QStringLiteral("smallicon.svg"), 16, 16, ratio);
}

QPixmap Pictures::backPicture(qreal ratio)
{
    return load(QStringLiteral("backpic.svg"), 41, 250, ratio);
}

QPixmap Pictures::aboutPicture(qreal ratio)
{
    QStringList texts;
    bool english = true;
    for (const char *source : AboutTexts) {
        texts.append(translated(source));
        english = english && texts.last() == QString::fromUtf8(source);
    }
    if (english)
        return load(QStringLiteral("about.svg"), 268, 156, ratio);
    return drawn(QStringLiteral("about-blank.svg"), 268, 156, ratio, texts, [&](QPainter &painter) {
        // Each line in its band across the box, as large as the English one where it fits.
        const struct
        {
            QRectF band;
            int pixels;
            QColor colour;
        } lines[] = {{QRectF(0, 56, 268, 16), 12, Qt::white},
                     {QRectF(0, 73, 268, 15), 11, QColor(0xF4, 0xFC, 0xFC)},
                     {QRectF(0, 134, 268, 14), 10, QColor(0x40, 0x40, 0x40)}};
        for (int i = 0; i < texts.size(); ++i) {
            painter.setFont(fittedFont(lines[i].pixels, 7, false, {texts[i]}, 260));
            painter.setPen(lines[i].colour);
            painter.drawText(lines[i].band, Qt::AlignCenter, texts[i]);
        }
    });
}

QPixmap Pictures::formatManagerBanner(qreal ratio)
{
    return banner(QStringLiteral("modifyformats"), 152, ratio, ModifyFormatsText);
}

QPixmap Pictures::folderChooserBanner(qreal ratio)
{
    return banner(QStringLiteral("changefolder"), 112, ratio, ChangeFolderText);
}

QPixmap Pictures::headerMark(qreal ratio)
{
    return load(QStringLiteral("headermark.svg"), 43, 20, ratio);
}

QPixmap Pictures::bodyMark(qreal ratio)
{
    return load(QStringLiteral("bodymark.svg"), 45, 25, ratio);
}

QPixmap Pictures::footerMark(qreal ratio)
{
    return load(QStringLiteral("footermark.svg"), 45, 29, ratio);
}

QIcon Pictures::programIcon()
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addPixmap(load(programIconDrawing(size), size, size, 1));
    return icon;
}
