#pragma once

#include <QDialog>
#include <QString>

class FolderTreeModel;
class QPushButton;
class QTreeView;

// The folder chooser: a tree of the file system's folders, opened at the displayed folder.
// Modal. OK hands the open folder to whoever listens to chosen, then closes; Cancel closes.
class FolderForm : public QDialog
{
    Q_OBJECT

public:
    // Opens at folder; a folder that does not exist opens at its nearest existing parent, and
    // when there is none at the home folder.
    explicit FolderForm(const QString &folder, QWidget *parent = nullptr);

    // The nearest existing folder at or above path, else the home folder.
    static QString openingFolder(const QString &path);

    // The folder open in the list.
    QString path() const;

    QTreeView *FolderList() const { return m_folderList; }
    FolderTreeModel *model() const { return m_model; }

signals:
    // Raised by OK before the chooser closes: the window takes the path as its new folder.
    void chosen(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onOk();

    QString m_openedAt;
    FolderTreeModel *m_model;
    QTreeView *m_folderList;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
