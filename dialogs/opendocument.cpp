#include "opendocument.h"

#include "failure.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

void OpenDocument(const QString &document, QWidget *owner)
{
    // The desktop's openers take no parent window: the owner has no part to play here.
    Q_UNUSED(owner);
    QUrl url(document);
    if (url.scheme().isEmpty())
        url = QUrl::fromLocalFile(document);
    if (!QDesktopServices::openUrl(url))
        throw Failure(Failure::CannotDelete,
                      QCoreApplication::translate("OpenDocument", "The desktop could not open %1")
                          .arg(document));
}
