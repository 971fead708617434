/*
 * Hands a document to the desktop, taking text without a scheme as a local file path, and throws a
 * Failure when that does not succeed.
 */
#include "opendocument.h"

#include "failure.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

void OpenDocument(const QString &document)
{
    QUrl url(document);
    if (url.scheme().isEmpty())
        url = QUrl::fromLocalFile(document);
    if (!QDesktopServices::openUrl(url))
        throw Failure(Failure::NotOpened,
                      QCoreApplication::translate("OpenDocument", "The desktop could not open %1")
                          .arg(document));
}
