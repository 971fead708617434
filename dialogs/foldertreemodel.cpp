/*
 * Serves a folder tree to a view from nodes that are read from disk one folder at a time, when
 * first asked for. Row counts, indexes and path lookups reach children through subfolders, which
 * lists a folder once and keeps the result, so later changes on disk do not show. Each valid index
 * carries a pointer to its node; nodes are neither removed nor moved while the model lives, which
 * keeps those pointers good.
 */
#include "foldertreemodel.h"

#include <QAbstractFileIconProvider>

// The children are held by pointer so that a node's address survives growth of the vector. row is
// the node's place among its parent's children, kept so that parent() needs no search.
struct FolderTreeModel::Node
{
    QString name;
    QString path;
    Node *parent = nullptr;
    int row = 0;
    bool listed = false;
    std::vector<std::unique_ptr<Node>> children;
};

FolderTreeModel::FolderTreeModel(const QString &rootPath, QDir::Filters extraFilters,
                                 QObject *parent)
    : QAbstractItemModel(parent), m_filters(QDir::Dirs | QDir::NoDotAndDotDot | extraFilters),
      m_icon(QAbstractFileIconProvider().icon(QAbstractFileIconProvider::Folder)),
      m_top(std::make_unique<Node>())
{
    auto root = std::make_unique<Node>();
    root->path = QDir::cleanPath(QDir(rootPath).absolutePath());
    root->name = root->path;
    root->parent = m_top.get();
    m_top->children.push_back(std::move(root));
    // The top node stands for the invalid index and has the root as its one child. It counts as
    // listed because its path is empty, which QDir would read as the current directory.
    m_top->listed = true;
}

// Defined here, where Node is complete, as unique_ptr needs to delete it.
FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node *FolderTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_top.get();
}

const std::vector<std::unique_ptr<FolderTreeModel::Node>> &
FolderTreeModel::subfolders(Node *node) const
{
    if (!node->listed) {
        // Set whatever the listing gives: a folder that cannot be read stays empty and is not
        // tried again.
        node->listed = true;
        // Only the entries' names and types are read, never a file itself: a named pipe or a
        // device among them costs nothing.
        const QStringList names =
            QDir(node->path).entryList(m_filters, QDir::Name | QDir::IgnoreCase);
        // "/" already ends in a slash, so "usr" becomes "/usr"; "/home" gains one first.
        const QString prefix =
            node->path.endsWith(QLatin1Char('/')) ? node->path : node->path + QLatin1Char('/');
        node->children.reserve(names.size());
        for (const QString &name : names) {
            auto child = std::make_unique<Node>();
            child->name = name;
            child->path = prefix + name;
            child->parent = node;
            child->row = int(node->children.size());
            node->children.push_back(std::move(child));
        }
    }
    return node->children;
}

// Walks down from the root a name at a time, listing each folder on the way: under "/", "/usr/lib"
// looks for "usr", then "lib". Names must match in case, and a folder the filters leave out gives
// an invalid index.
QModelIndex FolderTreeModel::indexOfPath(const QString &path) const
{
    const Node *root = m_top->children.front().get();
    const QString wanted = QDir::cleanPath(path);
    if (wanted == root->path)
        return createIndex(0, 0, root);
    const QString prefix =
        root->path.endsWith(QLatin1Char('/')) ? root->path : root->path + QLatin1Char('/');
    // The slash in the prefix keeps "/home2" from passing as a folder under "/home".
    if (!wanted.startsWith(prefix))
        return QModelIndex();

    Node *node = m_top->children.front().get();
    const QStringList names = wanted.mid(prefix.size()).split(QLatin1Char('/'));
    for (const QString &name : names) {
        Node *next = nullptr;
        for (const auto &child : subfolders(node)) {
            if (child->name == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return QModelIndex();
        node = next;
    }
    return createIndex(node->row, 0, node);
}

QString FolderTreeModel::path(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const auto &children = subfolders(nodeOf(parent));
    if (row >= int(children.size()))
        return QModelIndex();
    return createIndex(row, 0, children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    Node *up = nodeOf(child)->parent;
    // The root shows as a top-level row, so the node above it is reported as no parent.
    if (up == m_top.get())
        return QModelIndex();
    return createIndex(up->row, 0, up);
}

int FolderTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(subfolders(nodeOf(parent)).size());
}

int FolderTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex &parent) const
{
    // The view asks this of every row it lays out, each sibling of each open folder: reading
    // them all would cost a listing per row. A folder not yet listed may have subfolders; it
    // loses its mark once opened and found empty.
    if (parent.isValid() && parent.column() != 0)
        return false;
    const Node *node = nodeOf(parent);
    return !node->listed || !node->children.empty();
}

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return nodeOf(index)->name;
    // One icon, fetched in the constructor, serves every row.
    case Qt::DecorationRole:
        return m_icon;
    default:
        return QVariant();
    }
}

QVariant FolderTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Hidden in the chooser, but screen readers still read it out.
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Folder");
    return QAbstractItemModel::headerData(section, orientation, role);
}
