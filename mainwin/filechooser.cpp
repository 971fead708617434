#include "filechooser.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

// The extension of a Qt name filter's first pattern, "Name (*.m3u)" giving "m3u"; "" for "*".
QString suffixOfFilter(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )*]+)[ )]"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Saving: a name typed without an extension gets the chosen type's, before the dialog asks
// whether to replace a file of that name.
class TypedSaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        setDefaultSuffix(suffixOfFilter(selectedNameFilter()));
        QFileDialog::accept();
    }
};

} // namespace

std::optional<ChosenFile> chooseFileWithDialog(QWidget *parent, FileDialogKind kind,
                                               const QString &title, const QString &filter,
                                               const QString &folder)
{
    TypedSaveDialog dialog(parent, title, folder);
    dialog.setNameFilter(filter);
    if (kind == FileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // Asks before replacing (Qt's default).
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffixOfFilter(dialog.selectedNameFilter()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile(dialog.selectedFiles().constFirst(),
                      int(dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
}
