#pragma once

#include <QString>

// Turns "Name|pattern|Name|pattern..." (patterns separated by ";") into Qt's file-dialog
// filter "Name (pattern ...);;...". "*.*" becomes "*", so that names without a dot are listed.
QString qtDialogFilter(const QString &dialogFilter);
