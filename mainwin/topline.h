#pragma once

#include <QObject>

class FilterBox;
class QLabel;
class QWidget;

// The window's top line: "Files with", the filter box and "extensions" over the file view,
// "Files to put in play list" over the play list, in a font small enough for the one 16-pixel
// row.
class TopLine : public QObject
{
    Q_OBJECT

public:
    explicit TopLine(QWidget *window);

    FilterBox *fileType() const { return m_fileType; }
    QLabel *playListLabel() const { return m_playListLabel; }

private:
    FilterBox *m_fileType;
    QLabel *m_playListLabel;
};
