#include "folderform.h"

#include "pictures.h"
#include "twips.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

// The model asks for an icon and a type of every entry, folders and files alike, and the
// default answers read the start of each file to learn its kind: on a named pipe that read never
// returns. Only folders are shown, and they need nothing read.
class FolderIconProvider : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        return info.isDir() ? icon(Folder) : QIcon();
    }
    QString type(const QFileInfo &) const override { return QString(); }
};

bool InHiddenFolder(const QString &path)
{
    for (QDir dir(path); !dir.isRoot(); dir.cdUp()) {
        if (QFileInfo(dir.absolutePath()).isHidden())
            return true;
    }
    return false;
}

} // namespace

QString FolderForm::OpeningFolder(const QString &path)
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
      m_openedAt(OpeningFolder(folder)), m_iconProvider(std::make_unique<FolderIconProvider>()),
      m_model(new QFileSystemModel(this)), m_folderList(new QTreeView(this)),
      m_okButton(new QPushButton(QStringLiteral("OK"), this)),
      m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("FolderForm"));
    setWindowTitle(QStringLiteral("Choose new folder"));
    setFixedSize(TwipsToPixels(QSize(3360, 2745)));
    QPalette background = palette();
    background.setColor(QPalette::Window, ColourFromCode(0x00C0C0C0));
    setPalette(background);
    setAutoFillBackground(true);

    const QRect screen = (parent ? parent->screen() : QApplication::primaryScreen())->geometry();
    move(screen.topLeft() + TwipsToPixels(QPoint((PixelsToTwips(screen.width()) - 3360) / 2,
                                                 (PixelsToTwips(screen.height()) - 2745) / 2)));

    QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
    // A hidden folder can only be shown open when hidden folders are listed.
    if (InHiddenFolder(m_openedAt))
        filters |= QDir::Hidden;
    m_model->setIconProvider(m_iconProvider.get());
    m_model->setFilter(filters);
    m_model->setRootPath(QDir::rootPath());

    m_folderList->setObjectName(QStringLiteral("FolderList"));
    m_folderList->setGeometry(TwipsToPixels(QRect(0, 0, 2415, 2730)));
    m_folderList->setModel(m_model);
    m_folderList->setHeaderHidden(true);
    // Deep folders scroll sideways rather than lose their names.
    m_folderList->header()->setStretchLastSection(false);
    m_folderList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_folderList->hideColumn(column);
    m_folderList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_folderList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const QModelIndex opened = m_model->index(m_openedAt);
    m_folderList->setCurrentIndex(opened);
    // Every folder on the way is opened, so that the user sees its other subfolders as well.
    for (QModelIndex folder = opened; folder.isValid(); folder = folder.parent())
        m_folderList->expand(folder);
    m_folderList->scrollTo(opened);
    // The tree fills and sorts itself in the background: while the open folder is still the one
    // chosen, keep it in view.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FolderForm::KeepOpenFolderInView);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FolderForm::KeepOpenFolderInView);

    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setGeometry(TwipsToPixels(QRect(2520, 120, 735, 375)));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &FolderForm::OnOk);

    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setGeometry(TwipsToPixels(QRect(2520, 600, 735, 375)));
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(Pictures::FolderChooserBanner());
    banner->setGeometry(TwipsToPixels(QRect(2520, 960, 720, 1680)));

    m_folderList->setFocus();
}

FolderForm::~FolderForm()
{
    delete m_model;
}

QString FolderForm::Path() const
{
    const QModelIndex current = m_folderList->currentIndex();
    if (!current.isValid())
        return m_openedAt;
    return m_model->filePath(current);
}

void FolderForm::KeepOpenFolderInView()
{
    QTimer::singleShot(0, this, [this] {
        if (Path() == m_openedAt)
            m_folderList->scrollTo(m_folderList->currentIndex());
    });
}

void FolderForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    KeepOpenFolderInView();
}

void FolderForm::OnOk()
{
    emit Chosen(Path());
    accept();
}
