#pragma once

#include <QAbstractItemModel>
#include <QDir>
#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

// The folders below one root folder as a tree of one column, the root its only top-level row.
// A folder's subfolders are read with one listing the first time anyone asks for its rows, and
// never again: nothing watches the disk, nothing runs in the background, no file is opened.
// Until then it counts as having subfolders. A folder that cannot be read has none.
class FolderTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // extraFilters is added to the listing's folders-only filter (QDir::Hidden shows hidden ones).
    explicit FolderTreeModel(const QString &rootPath, QDir::Filters extraFilters = {},
                             QObject *parent = nullptr);
    ~FolderTreeModel() override;

    // The row of the folder at path, reading every folder on the way down to it; invalid when
    // path lies outside the root or one of its folders is not listed.
    QModelIndex indexOfPath(const QString &path) const;
    // The folder's absolute path; empty for an invalid index.
    QString path(const QModelIndex &index) const;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Node;

    Node *nodeOf(const QModelIndex &index) const;
    // The node's subfolders, listed now if they have not been yet. Nobody can have seen the
    // node's rows before that listing, so it adds them without announcing them.
    const std::vector<std::unique_ptr<Node>> &subfolders(Node *node) const;

    QDir::Filters m_filters;
    QIcon m_icon;
    std::unique_ptr<Node> m_top; // the invisible parent of the root folder
};
