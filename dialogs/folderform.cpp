#include "folderform.h"

#include "foldertreemodel.h"
#include "palette.h"
#include "pictures.h"
#include "twips.h"
#include "windowstatekeeper.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace {

bool inHiddenFolder(const QString &path)
{
    for (QDir dir(path); !dir.isRoot(); dir.cdUp()) {
        if (QFileInfo(dir.absolutePath()).isHidden())
            return true;
    }
    return false;
}

} // namespace

QString FolderForm::openingFolder(const QString &path)
{
    if (!path.isEmpty() && QDir::isAbsolutePath(path)) {
        for (QString folder = QDir::cleanPath(path);; folder = QFileInfo(folder).path()) {
            if (QFileInfo(folder).isDir())
                return folder;
            if (QDir(folder).isRoot())
                break;
        }
    }
    return QDir::homePath();
}

FolderForm::FolderForm(const QString &folder, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_openedAt(openingFolder(folder)),
      // A hidden folder can only be shown open when hidden folders are listed.
      m_model(new FolderTreeModel(
          QDir::rootPath(), inHiddenFolder(m_openedAt) ? QDir::Hidden : QDir::Filters(), this)),
      m_folderList(new QTreeView(this)), m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("FolderForm"));
    setWindowTitle(tr("Choose new folder"));
    WindowStateKeeper::keep(this);
    setFixedSize(twipsToPixels(QSize(3360, 2745)));
    setBackground(this, Colour::FormGrey);
    centreOnScreen(this, QSize(3360, 2745));

    m_folderList->setObjectName(QStringLiteral("FolderList"));
    m_folderList->setAccessibleName(tr("Folders"));
    m_folderList->setGeometry(twipsToPixels(QRect(0, 0, 2415, 2730)));
    m_folderList->setModel(m_model);
    m_folderList->setHeaderHidden(true);
    // Deep folders scroll sideways rather than lose their names.
    m_folderList->header()->setStretchLastSection(false);
    m_folderList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_folderList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_folderList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const QModelIndex opened = m_model->indexOfPath(m_openedAt);
    m_folderList->setCurrentIndex(opened);
    // Every folder on the way is opened, so that the user sees its other subfolders as well.
    for (QModelIndex folder = opened; folder.isValid(); folder = folder.parent())
        m_folderList->expand(folder);
    m_folderList->scrollTo(opened);

    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(twipsToPixels(QRect(2520, 120, 735, 375)));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &FolderForm::onOk);

    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setGeometry(twipsToPixels(QRect(2520, 600, 735, 375)));
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(Pictures::folderChooserBanner());
    banner->setGeometry(twipsToPixels(QRect(2520, 960, 720, 1680)));

    m_folderList->setFocus();
}

QString FolderForm::path() const
{
    const QModelIndex current = m_folderList->currentIndex();
    if (!current.isValid())
        return m_openedAt;
    return m_model->path(current);
}

void FolderForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The view only knows its real size now. Sideways, the view keeps to the tree's left edge
    // unless a deep open folder's name would be cut off: then it moves just enough to show the
    // name, but never past the name's start and its branch mark.
    const QModelIndex current = m_folderList->currentIndex();
    m_folderList->scrollTo(current);
    const QRect row = m_folderList->visualRect(current);
    const int nameEnd = row.left() + m_folderList->sizeHintForIndex(current).width();
    const int shift = std::min(row.left() - m_folderList->indentation(),
                               nameEnd - m_folderList->viewport()->width());
    if (shift > 0) {
        QScrollBar *sideways = m_folderList->horizontalScrollBar();
        sideways->setValue(sideways->value() + shift);
    }
}

void FolderForm::onOk()
{
    emit chosen(path());
    accept();
}
