#pragma once

#include <QString>

class QWidget;

// Asks the desktop to open a document (a file path) or an address with its scheme, with the
// program registered for it. Failure::CannotDelete (17) when the desktop cannot open it.
// owner: the window on whose behalf it is opened.
void OpenDocument(const QString &document, QWidget *owner);
