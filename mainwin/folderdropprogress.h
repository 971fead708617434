#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>

class QProgressDialog;
class QWidget;

// The progress of work on files that goes on off the window's thread (the files of dropped
// folders, the search for missing files): nothing while they are few, then a window-modal
// dialog counting them with Cancel. The window's own events go on meanwhile.
class FolderDropProgress
{
public:
    // Files found before the dialog comes up.
    static constexpr qsizetype QuietFiles = 2000;

    // label holds %1 for the count; empty: the folder drops' own. cancelled, if given, is called
    // when Cancel is pressed, at once rather than at the next count.
    explicit FolderDropProgress(QWidget *parent, QString label = QString(),
                                std::function<void()> cancelled = {});
    ~FolderDropProgress();
    FolderDropProgress(const FolderDropProgress &) = delete;
    FolderDropProgress &operator=(const FolderDropProgress &) = delete;

    // Shows the count, the dialog once past QuietFiles. False once the user pressed Cancel.
    bool show(qsizetype found);
    bool shown() const { return !m_dialog.isNull(); }

private:
    QWidget *m_parent;
    QString m_label;
    std::function<void()> m_cancelled;
    QPointer<QProgressDialog> m_dialog;
};
