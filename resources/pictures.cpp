#include "pictures.h"

#include <QString>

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

// A missing picture gives a transparent one of the right size rather than a null pixmap.
QPixmap Load(const QString &name, int width, int height)
{
    EnsureRegistered();
    QPixmap pixmap(QStringLiteral(":/pictures/") + name);
    if (pixmap.isNull()) {
        pixmap = QPixmap(width, height);
        pixmap.fill(Qt::transparent);
    }
    return pixmap;
}

} // namespace

QPixmap Pictures::ButtonPicture(int command, ButtonLook look)
{
    // The image list numbers its pictures from 1: command k is k + 1 normal, k + 8 hover and
    // k + 15 pressed.
    const int number = command + 1 + ButtonCommands * static_cast<int>(look);
    return Load(QStringLiteral("button%1.png").arg(number, 2, 10, QLatin1Char('0')),
                ButtonSize.width(), ButtonSize.height());
}

QPixmap Pictures::LargeIcon()
{
    return Load(QStringLiteral("largeicon.png"), 32, 32);
}

QPixmap Pictures::SmallIcon()
{
    return Load(QStringLiteral("smallicon.png"), 16, 16);
}

QPixmap Pictures::BackPicture()
{
    return Load(QStringLiteral("backpic.png"), 41, 250);
}

QPixmap Pictures::AboutPicture()
{
    return Load(QStringLiteral("about.png"), 268, 156);
}

QPixmap Pictures::FormatManagerBanner()
{
    return Load(QStringLiteral("modifyformats.png"), 48, 152);
}

QPixmap Pictures::FolderChooserBanner()
{
    return Load(QStringLiteral("changefolder.png"), 48, 112);
}

QPixmap Pictures::HeaderMark()
{
    return Load(QStringLiteral("headermark.png"), 43, 20);
}

QPixmap Pictures::BodyMark()
{
    return Load(QStringLiteral("bodymark.png"), 45, 25);
}

QPixmap Pictures::FooterMark()
{
    return Load(QStringLiteral("footermark.png"), 45, 29);
}

QIcon Pictures::ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Load(QStringLiteral("tallomir-%1.png").arg(size), size, size));
    return icon;
}
