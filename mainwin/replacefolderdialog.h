#pragma once

#include "folderasker.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// Asks for the old folder (offered filled in) and the new one, typed or chosen with Browse.
class ReplaceFolderDialog : public QDialog
{
    Q_OBJECT

public:
    ReplaceFolderDialog(const QString &oldFolder, FolderAsker askFolder, QWidget *parent);

    QString oldFolder() const;
    QString newFolder() const;
    QLineEdit *oldFolderBox() const { return m_old; }
    QLineEdit *newFolderBox() const { return m_new; }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *okButton() const;

private:
    void browse();
    void enableOk();

    FolderAsker m_askFolder;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QPushButton *m_browse;
    QDialogButtonBox *m_buttons;
};
