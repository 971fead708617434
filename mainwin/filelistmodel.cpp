#include "filelistmodel.h"

#include "filenamesmimedata.h"
#include "pictures.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

FileListModel::FileListModel(QObject *parent) : QAbstractListModel(parent)
{
    m_icon.addPixmap(Pictures::SmallIcon());
    m_icon.addPixmap(Pictures::LargeIcon());
}

QRegularExpression FileListModel::PatternFor(const QString &extension)
{
    QString ext = extension;
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    if (ext == QLatin1String(".*"))
        return QRegularExpression(QStringLiteral("^.*$"),
                                  QRegularExpression::DotMatchesEverythingOption);
    if (ext == QLatin1String("."))
        return QRegularExpression(QStringLiteral("^[^.]*$"));
    // "[" is a plain character in these patterns; only "*" and "?" are wildcards.
    ext.replace(QLatin1Char('['), QStringLiteral("[[]"));
    return QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(QLatin1Char('*') + ext),
        QRegularExpression::CaseInsensitiveOption);
}

void FileListModel::Refresh(const QString &folder, const QString &extension)
{
    QStringList names;
    if (!folder.isEmpty()) {
        const QRegularExpression pattern = PatternFor(extension);
        QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            if (pattern.match(name).hasMatch())
                names.append(name);
        }
    }
    beginResetModel();
    m_names.swap(names);
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_names.at(index.row());
    case Qt::DecorationRole:
        return m_icon;
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return tr("Filename");
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList FileListModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData *FileListModel::mimeData(const QModelIndexList &indexes) const
{
    // In list order, whatever the order of selecting.
    QList<int> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        if (index.isValid())
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList names;
    names.reserve(rows.size());
    for (int row : rows)
        names.append(m_names.at(row));
    return new FileNamesMimeData(names);
}

Qt::DropActions FileListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

Qt::DropActions FileListModel::supportedDropActions() const
{
    return Qt::IgnoreAction;
}
