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

    // label holds %1 for the count; empty: the folder drops' own.
    explicit FolderDropProgress(QWidget *parent, QString label = QString());
    ~FolderDropProgress();
    FolderDropProgress(const FolderDropProgress &) = delete;
    FolderDropProgress &operator=(const FolderDropProgress &) = delete;

    // False once the user pressed Cancel.
    bool operator()(qsizetype found);
    // The same for work done elsewhere, while the window's own events go on: shows the count
    // without handling events.
    bool show(qsizetype found);

private:
    QWidget *m_parent;
    QString m_label;
    QPointer<QProgressDialog> m_dialog;
};
