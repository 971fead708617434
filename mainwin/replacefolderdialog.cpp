/*
 * Builds a form with two folder boxes and lets OK be pressed only while both hold text. A change
 * in either box runs enableOk(), and browse() writes its answer into the new folder's box, so a
 * typed folder and a chosen one take the same path. oldFolder() and newFolder() read the boxes
 * themselves, so there is no copy to keep in step.
 */
#include "replacefolderdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReplaceFolderDialog::ReplaceFolderDialog(const QString &oldFolder, FolderAsker askFolder,
                                         QWidget *parent)
    : QDialog(parent), m_askFolder(std::move(askFolder)), m_old(new QLineEdit(oldFolder, this)),
      m_new(new QLineEdit(this)), m_browse(new QPushButton(tr("&Browse…"), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Replace folder"));
    auto *newRow = new QHBoxLayout;
    newRow->addWidget(m_new, 1);
    newRow->addWidget(m_browse);
    auto *form = new QFormLayout;
    form->addRow(tr("&Old folder:"), m_old);
    form->addRow(tr("&New folder:"), newRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    m_old->setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    connect(m_browse, &QPushButton::clicked, this, &ReplaceFolderDialog::browse);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_old, &QLineEdit::textChanged, this, &ReplaceFolderDialog::enableOk);
    connect(m_new, &QLineEdit::textChanged, this, &ReplaceFolderDialog::enableOk);
    // The old folder was set before textChanged was connected, so the first state has to be worked
    // out here; the new box is empty, so OK starts disabled.
    enableOk();
    m_new->setFocus();
}

QString ReplaceFolderDialog::oldFolder() const
{
    return m_old->text();
}

QString ReplaceFolderDialog::newFolder() const
{
    return m_new->text();
}

QPushButton *ReplaceFolderDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

// No value leaves the box as it was; a folder goes in through setText(), whose textChanged runs
// enableOk().
void ReplaceFolderDialog::browse()
{
    const QString start = m_new->text().isEmpty() ? QString() : m_new->text();
    if (const std::optional<QString> folder = m_askFolder(tr("New folder"), start))
        m_new->setText(*folder);
}

void ReplaceFolderDialog::enableOk()
{
    okButton()->setEnabled(!m_old->text().isEmpty() && !m_new->text().isEmpty());
}
