/*
 * Counts files in a dialog that is created only when a count first passes QuietFiles, and tells
 * the caller whether to go on.
 */
#include "folderdropprogress.h"

#include "systemnames.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

FolderDropProgress::FolderDropProgress(QWidget *parent, QString label,
                                       std::function<void()> cancelled)
    : m_parent(parent), m_label(std::move(label)), m_cancelled(std::move(cancelled))
{
    if (m_label.isEmpty())
        m_label = QCoreApplication::translate("FolderDropProgress",
                                              "Adding the files of the folder: %1 found");
}

FolderDropProgress::~FolderDropProgress()
{
    // The QPointer is null if the parent has already destroyed the dialog, and the delete then
    // does nothing.
    delete m_dialog;
}

bool FolderDropProgress::show(qsizetype found)
{
    // A count of 2000 still shows nothing, 2001 brings the dialog up; from then on smaller counts
    // are shown too.
    if (found <= QuietFiles && !m_dialog)
        return true;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(ProgramName);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setCancelButtonText(QCoreApplication::translate("FolderDropProgress", "Cancel"));
        m_dialog->setRange(0, 0); // the count to come is not known
        // Otherwise the dialog would hold itself back for Qt's default delay.
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        if (m_cancelled)
            QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, m_cancelled);
        m_dialog->show();
    }
    m_dialog->setLabelText(m_label.arg(QLocale().toString(found)));
    return m_dialog && !m_dialog->wasCanceled();
}
