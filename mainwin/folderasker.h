#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks for a folder (title, the folder to start at) and gives its path, or nothing when the
// user cancelled. It only gives a path: the displayed folder stays. Replaceable, since a
// native dialog cannot be driven in tests.
using FolderAsker = std::function<std::optional<QString>(const QString &, const QString &)>;

// The toolkit's folder dialog over parent.
std::optional<QString> askFolderWithDialog(QWidget *parent, const QString &title,
                                           const QString &start);
