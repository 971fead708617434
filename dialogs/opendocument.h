#pragma once

#include <QString>

// Asks the desktop to open a document (a file path) or an address with its scheme, with the
// program registered for it. Failure::NotOpened (17) when the desktop cannot open it.
void OpenDocument(const QString &document);
