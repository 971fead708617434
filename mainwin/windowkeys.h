#pragma once

#include <QObject>

class ButtonColumn;
class FilterBox;
class ListPane;
class QWidget;

// The main window's keyboard apart from its commands' keys: the order Tab takes through the
// controls and the names screen readers give the lists.
class WindowKeys : public QObject
{
    Q_OBJECT

public:
    explicit WindowKeys(QWidget *window);

    // The file view, the filter, the buttons, the play list; each list in either of its views.
    void arrangeTabOrder(ListPane *fileView, FilterBox *fileType, const ButtonColumn &buttons,
                         ListPane *playListView);
};
