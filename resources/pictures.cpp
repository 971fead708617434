#include "pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QString>
#include <QSvgRenderer>

#include <cmath>

// The pictures live in a static library: its resources register only when asked to.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

void EnsureRegistered()
{
    static const bool registered = (RegisterPictures(), true);
    Q_UNUSED(registered);
}

// A missing picture gives a transparent one of the right size rather than a null pixmap. Drawn
// once per name, size and ratio: callers ask again at every paint or opening of a window.
QPixmap Load(const QString &name, int width, int height, qreal ratio)
{
    EnsureRegistered();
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

} // namespace

qreal Pictures::DeviceRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap Pictures::ButtonPicture(int command, ButtonLook look, qreal ratio)
{
    // The image list numbers its pictures from 1: command k is k + 1 normal, k + 8 hover and
    // k + 15 pressed.
    const int number = command + 1 + ButtonCommands * static_cast<int>(look);
    return Load(QStringLiteral("button%1.svg").arg(number, 2, 10, QLatin1Char('0')),
                ButtonSize.width(), ButtonSize.height(), ratio);
}

QPixmap Pictures::LargeIcon(qreal ratio)
{
    return Load(QStringLiteral("largeicon.svg"), 32, 32, ratio);
}

QPixmap Pictures::SmallIcon(qreal ratio)
{
    return Load(QStringLiteral("smallicon.svg"), 16, 16, ratio);
}

QPixmap Pictures::BackPicture(qreal ratio)
{
    return Load(QStringLiteral("backpic.svg"), 41, 250, ratio);
}

QPixmap Pictures::AboutPicture(qreal ratio)
{
    return Load(QStringLiteral("about.svg"), 268, 156, ratio);
}

QPixmap Pictures::FormatManagerBanner(qreal ratio)
{
    return Load(QStringLiteral("modifyformats.svg"), 48, 152, ratio);
}

QPixmap Pictures::FolderChooserBanner(qreal ratio)
{
    return Load(QStringLiteral("changefolder.svg"), 48, 112, ratio);
}

QPixmap Pictures::HeaderMark(qreal ratio)
{
    return Load(QStringLiteral("headermark.svg"), 43, 20, ratio);
}

QPixmap Pictures::BodyMark(qreal ratio)
{
    return Load(QStringLiteral("bodymark.svg"), 45, 25, ratio);
}

QPixmap Pictures::FooterMark(qreal ratio)
{
    return Load(QStringLiteral("footermark.svg"), 45, 29, ratio);
}

QIcon Pictures::ProgramIcon()
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addPixmap(Load(ProgramIconDrawing(size), size, size, 1));
    return icon;
}
