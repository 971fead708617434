#pragma once

#include <QPointer>
#include <QtGlobal>

class QProgressDialog;
class QWidget;

// The progress of adding the files of dropped folders: nothing while they are few, then a
// dialog counting them with Cancel. Called by the scan now and then; events are handled then,
// so that the window is drawn and Cancel is seen.
class FolderDropProgress
{
public:
    // Files found before the dialog comes up.
    static constexpr qsizetype QuietFiles = 2000;

    explicit FolderDropProgress(QWidget *parent);
    ~FolderDropProgress();
    FolderDropProgress(const FolderDropProgress &) = delete;
    FolderDropProgress &operator=(const FolderDropProgress &) = delete;

    // False once the user pressed Cancel.
    bool operator()(qsizetype found);

private:
    QWidget *m_parent;
    QPointer<QProgressDialog> m_dialog;
};
