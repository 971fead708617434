/*
 * Creates the filter box and three labels straight on the window, at the places rowGeometry()
 * gives, in a 10-pixel copy of the window's font. The window owns them as their parent; only the
 * box and the play list's label are kept for others to reach.
 */
#include "topline.h"

#include "controltable.h"
#include "filterbox.h"

#include <QLabel>

TopLine::TopLine(QWidget *window) : QObject(window)
{
    QFont font = window->font();
    font.setPixelSize(10);

    m_fileType = new FilterBox(QStringLiteral(".mp3"),
                               {Layout::FileTypeHoverWidth, Layout::FileTypeHoverHeight},
                               Colour::WindowBackground, Colour::LightGrey, window);
    m_fileType->setFont(font);
    setBackground(m_fileType, controlRow(Control::FileType).colour, QPalette::Base);
    m_fileType->setGeometry(rowGeometry(Control::FileType));

    const auto makeLabel = [window, &font](const QString &text, Control control) {
        auto *label = new QLabel(text, window);
        label->setFont(font);
        setBackground(label, controlRow(control).colour);
        // Sized after the font is set, to fit the text; the row gives only the corner.
        label->adjustSize();
        label->move(rowGeometry(control).topLeft());
        label->setMouseTracking(true);
        return label;
    };
    makeLabel(tr("Files with"), Control::Label1);
    makeLabel(tr("extensions"), Control::Label2);
    m_playListLabel = makeLabel(tr("Files to put in play list"), Control::PlayListLabel);
}
