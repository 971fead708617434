#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

enum class FileDialogKind { Open, Save };

// What a file dialog gave: the path, and the file type chosen in it (the number of its filter,
// from 0; -1 when not known).
struct ChosenFile
{
    // Implicit: a path alone is a choice of no known type.
    ChosenFile(QString chosenPath, int chosenType = -1)
        : path(std::move(chosenPath)), fileType(chosenType)
    {}

    QString path;
    int fileType;
};

// Shows a file dialog: title, filter in Qt's syntax; the chosen file, or nothing when the user
// cancelled. Replaceable, since a native dialog cannot be driven in tests.
using FileChooser =
    std::function<std::optional<ChosenFile>(FileDialogKind, const QString &, const QString &)>;

// The toolkit's file dialog over parent, showing folder first. Saving, a name typed without an
// extension gets the chosen type's (and the question before a file of that name is replaced).
std::optional<ChosenFile> chooseFileWithDialog(QWidget *parent, FileDialogKind kind,
                                               const QString &title, const QString &filter,
                                               const QString &folder);
