#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's pictures, compiled in. Sizes are in pixels.
class Pictures
{
public:
    enum class ButtonLook { Normal, Hover, Pressed };
    static constexpr int ButtonCommands = 7;
    static constexpr QSize ButtonSize{41, 25};

    // The picture of the image button of command (0..6) in one of its looks.
    static QPixmap ButtonPicture(int command, ButtonLook look);
    static QPixmap LargeIcon();           // 32 x 32, a page bearing a musical staff
    static QPixmap SmallIcon();           // 16 x 16, a page bearing a musical note
    static QPixmap BackPicture();         // 41 x 250, grey to teal, with the credit low down
    static QPixmap AboutPicture();        // 268 x 156: title, credits, envelope and house icons
    static QPixmap FormatManagerBanner(); // 48 x 152, "Modify Formats" and a small icon
    static QPixmap FolderChooserBanner(); // 48 x 112, "Change Folder" and a folder icon
    static QPixmap HeaderMark();          // 43 x 20
    static QPixmap BodyMark();            // 45 x 25
    static QPixmap FooterMark();          // 45 x 29
    static QIcon ProgramIcon();
};
