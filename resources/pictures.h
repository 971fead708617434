#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures, compiled in as vector drawings. Sizes are in logical pixels; each
// picture is drawn for a device pixel ratio, by default the highest of the screens', so it stays
// sharp on a scaled screen.
class Pictures
{
public:
    static qreal deviceRatio();

    enum class ButtonLook { Normal, Hover, Pressed };
    static constexpr int ButtonCommands = 7;
    static constexpr QSize ButtonSize{41, 25};

    // The picture of the image button of command (0..6) in one of its looks.
    static QPixmap buttonPicture(int command, ButtonLook look, qreal ratio = deviceRatio());
    // 32 x 32, a page bearing a musical staff
    static QPixmap largeIcon(qreal ratio = deviceRatio());
    // 16 x 16, a page bearing a musical note
    static QPixmap smallIcon(qreal ratio = deviceRatio());
    // 41 x 250, grey to teal, with the credit low down
    static QPixmap backPicture(qreal ratio = deviceRatio());
    // 268 x 156: title, credits, envelope and house icons
    static QPixmap aboutPicture(qreal ratio = deviceRatio());
    // 48 x 152, "Modify Formats" and a small icon
    static QPixmap formatManagerBanner(qreal ratio = deviceRatio());
    // 48 x 112, "Change Folder" and a folder icon
    static QPixmap folderChooserBanner(qreal ratio = deviceRatio());
    static QPixmap headerMark(qreal ratio = deviceRatio()); // 43 x 20
    static QPixmap bodyMark(qreal ratio = deviceRatio());   // 45 x 25
    static QPixmap footerMark(qreal ratio = deviceRatio()); // 45 x 29
    static QIcon programIcon();

    // The program icon's fixed sizes (installed as TALLOMIR_ICON_SIZES lists them), and the
    // drawing each is made from: small sizes have drawings of their own, the full one blurs there.
    static constexpr int ProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    static QString programIconDrawing(int size)
    {
        return size <= 16  ? QStringLiteral("tallomir-16.svg")
               : size < 32 ? QStringLiteral("tallomir-small.svg")
                           : QStringLiteral("tallomir.svg");
    }
};
