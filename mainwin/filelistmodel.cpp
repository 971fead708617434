/*
 * Lists the files of one folder whose names match an extension and offers them for dragging.
 * refresh() builds the pattern, reads and sorts the names, and swaps them in within a model reset;
 * data() and mimeData() then read that stored list by row number. The folder is kept beside the
 * names because the file URIs of a drag are built from both. Items can only be copied out; the
 * model takes no drops.
 */
#include "filelistmodel.h"

#include "dragformats.h"
#include "pathhelpers.h"
#include "pictures.h"
#include "tooltiptext.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeData>

#include <algorithm>

FileListModel::FileListModel(QObject *parent) : QAbstractListModel(parent)
{
    // Both sizes go into one icon, from which a view gets the picture that suits its icon size.
    m_icon.addPixmap(Pictures::smallIcon());
    m_icon.addPixmap(Pictures::largeIcon());
}

namespace {

// The match of one extension, as the text of a regular expression.
QString patternTextFor(QString ext)
{
    // Written as a file manager's pattern: "*" and "*.*" are every file, "*.mp3" is ".mp3".
    if (ext == QLatin1String("*") || ext == QLatin1String("*.*"))
        ext = QStringLiteral(".*");
    else if (ext.startsWith(QLatin1Char('*')))
        ext.remove(0, 1);
    // "mp3" and ".mp3" mean the same from here on; an empty extension becomes "." and so takes the
    // names without a dot.
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    if (ext == QLatin1String(".*"))
        return QStringLiteral("\\A.*\\z");
    if (ext == QLatin1String("."))
        return QStringLiteral("\\A[^.]*\\z");
    // "[" is a plain character in these patterns; only "*" and "?" are wildcards.
    ext.replace(QLatin1Char('['), QStringLiteral("[[]"));
    // The expression comes back anchored at both ends, so ".mp3" does not match "a.mp3.txt".
    return QRegularExpression::wildcardToRegularExpression(QLatin1Char('*') + ext);
}

} // namespace

QRegularExpression FileListModel::patternFor(const QString &extension)
{
    QStringList alternatives;
    if (extension.contains(QLatin1Char(';'))) {
        // An empty piece is the rest of typing ("mp3;"), not a wish for names without a dot.
        for (const QString &piece : extension.split(QLatin1Char(';'))) {
            const QString ext = piece.trimmed();
            if (!ext.isEmpty())
                alternatives.append(patternTextFor(ext));
        }
        // Text of nothing but separators, such as ";", matches no name: "(?!)" always fails,
        // whereas an empty expression would match every name.
        if (alternatives.isEmpty())
            alternatives.append(QStringLiteral("(?!)"));
    } else {
        alternatives.append(patternTextFor(extension));
    }
    // The alternatives carry their own anchors, so a bare "|" can join them. The dot option lets
    // ".*" also take a name that holds a line break.
    return QRegularExpression(alternatives.join(QLatin1Char('|')),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

void FileListModel::refresh(const QString &folder, const QString &extension)
{
    QStringList names;
    if (!folder.isEmpty()) {
        const QRegularExpression pattern = patternFor(extension);
        // Without QDir::Hidden, hidden names are left out; subfolders are not entered.
        QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            if (pattern.match(name).hasMatch())
                names.append(name);
        }
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return compareNames(a, b) < 0; });
    }
    // The folder is read before the reset begins, so the reset spans only the swap. Names and
    // folder change together inside it, or a drag could join a name to the wrong folder.
    beginResetModel();
    m_names.swap(names);
    m_folder = folder;
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // Rows exist only at the top level; an item has none below it.
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // Turns away foreign indexes and rows past the end, which keeps at() below within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_names.at(index.row());
    case Qt::ToolTipRole:
        return toolTipText(m_names.at(index.row()));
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
    return {QStringLiteral("text/plain"), QStringLiteral("text/uri-list"), FileViewDragFormat};
}

QMimeData *FileListModel::mimeData(const QModelIndexList &indexes) const
{
    // In list order, whatever the order of selecting.
    QList<int> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        if (index.isValid())
            rows.append(index.row());
    // std::unique drops only equal neighbours, so the sort must come first: rows 4, 1, 4 become 1,
    // 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString text;
    QByteArray names;
    QList<QUrl> urls;
    for (int row : rows) {
        text += m_names.at(row) + QStringLiteral("\r\n");
        names += m_names.at(row).toUtf8() + '\0';
        const QUrl url = fileUrlOf(m_folder, m_names.at(row));
        // A name without an absolute path has no URI, yet it still travels in the text and in the
        // program's own format.
        if (!url.isEmpty())
            urls.append(url);
    }
    auto *data = new QMimeData;
    data->setText(text);
    if (!urls.isEmpty())
        data->setUrls(urls);
    data->setData(FileViewDragFormat, names);
    return data;
}

Qt::DropActions FileListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

Qt::DropActions FileListModel::supportedDropActions() const
{
    return Qt::IgnoreAction;
}
