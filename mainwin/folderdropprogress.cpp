/*
 * Counts found files for a running scan and answers whether it may go on. The dialog is made at
 * the first count above QuietFiles and then reused until destruction.
 */
#include "folderdropprogress.h"

#include "systemnames.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

FolderDropProgress::FolderDropProgress(QWidget *parent) : m_parent(parent) {}

FolderDropProgress::~FolderDropProgress()
{
    delete m_dialog;
}

bool FolderDropProgress::operator()(qsizetype found)
{
    // 2000 files still show nothing; 2001 bring up the dialog.
    if (found <= QuietFiles && !m_dialog)
        return true;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(ProgramName);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setCancelButtonText(QCoreApplication::translate("FolderDropProgress", "Cancel"));
        m_dialog->setRange(0, 0); // the count to come is not known
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    m_dialog->setLabelText(QCoreApplication::translate("FolderDropProgress",
                                                       "Adding the files of the folder: %1 found")
                               .arg(QLocale().toString(found)));
    QCoreApplication::processEvents();
    // Handling events can destroy the parent and the dialog with it; the QPointer is then null,
    // and the scan stops as if cancelled.
    return m_dialog && !m_dialog->wasCanceled();
}
