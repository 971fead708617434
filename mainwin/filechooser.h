#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum class FileDialogKind { Open, Save };

// Shows a file dialog: title, filter in Qt's syntax; the chosen path, or nothing when the user
// cancelled. Replaceable, since a native dialog cannot be driven in tests.
using FileChooser =
    std::function<std::optional<QString>(FileDialogKind, const QString &, const QString &)>;

// The toolkit's file dialog over parent, showing folder first.
std::optional<QString> ChooseFileWithDialog(QWidget *parent, FileDialogKind kind,
                                            const QString &title, const QString &filter,
                                            const QString &folder);
