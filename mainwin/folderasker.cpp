/*
 * Shows Qt's folder dialog and turns the empty path of a cancelled one into no value.
 */
#include "folderasker.h"

#include <QFileDialog>

std::optional<QString> askFolderWithDialog(QWidget *parent, const QString &title,
                                           const QString &start)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
