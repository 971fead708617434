/*
 * Names both lists and the filter for screen readers, then links the controls pairwise into one
 * chain for Tab.
 */
#include "windowkeys.h"

#include "buttoncolumn.h"
#include "filterbox.h"
#include "imagebutton.h"
#include "listpane.h"

#include <QListView>
#include <QTableView>

WindowKeys::WindowKeys(QWidget *window) : QObject(window) {}

void WindowKeys::arrangeTabOrder(ListPane *fileView, FilterBox *fileType,
                                 const ButtonColumn &buttons, ListPane *playListView)
{
    fileView->setAccessibleNames(tr("Files in the folder"));
    playListView->setAccessibleNames(tr("Play list"));
    fileType->setAccessibleName(tr("Extensions of the files listed"));

    QList<QWidget *> order{fileView->listView(), fileView->reportView(), fileType};
    for (int k = 0; k < ButtonColumn::ButtonCount; ++k)
        order.append(buttons.imageButton(k));
    order << playListView->listView() << playListView->reportView();
    // Each call places one widget directly after its predecessor, so the pairs must run front to
    // back; the last widget starts no pair.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
