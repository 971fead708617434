#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// The folder chooser: a tree of the file system's folders, opened at the displayed folder.
// Modal. OK hands the open folder to whoever listens to Chosen, then closes; Cancel closes.
class FolderForm : public QDialog
{
    Q_OBJECT

public:
    // Opens at folder; a folder that does not exist opens at its nearest existing parent, and
    // when there is none at the home folder.
    explicit FolderForm(const QString &folder, QWidget *parent = nullptr);
    ~FolderForm() override;

    // The nearest existing folder at or above path, else the home folder.
    static QString OpeningFolder(const QString &path);

    // The folder open in the list.
    QString Path() const;

    QTreeView *FolderList() const { return m_folderList; }
    QFileSystemModel *Model() const { return m_model; }

signals:
    // Raised by OK before the chooser closes: the window takes the path as its new folder.
    void Chosen(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OnOk();
    void KeepOpenFolderInView();

    QString m_openedAt;
    std::unique_ptr<QAbstractFileIconProvider> m_iconProvider; // outlives the model
    QFileSystemModel *m_model;
    QTreeView *m_folderList;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
