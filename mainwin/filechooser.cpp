#include "filechooser.h"

#include <QFileDialog>

std::optional<QString> ChooseFileWithDialog(QWidget *parent, FileDialogKind kind,
                                            const QString &title, const QString &filter,
                                            const QString &folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setNameFilter(filter);
    if (kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // Asks before replacing (Qt's default); adds no extension: no default suffix.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
