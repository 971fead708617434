#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QRegularExpression>
#include <QStringList>

// The names of the displayed folder's normal files whose names match "*" + extension, in name
// order. Dragging items gives their names as text, each ended by CR LF, and their file URIs.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FileListModel(QObject *parent = nullptr);

    // Lists folder afresh. An empty extension, or one without its leading ".", gets one.
    // A folder that is missing or unreadable gives an empty list.
    void refresh(const QString &folder, const QString &extension);
    const QStringList &names() const { return m_names; }
    const QString &folder() const { return m_folder; }

    // The wildcard match of a bare file name against "*" + extension, without regard to
    // letter case: "*.*" takes every name, "*." the names without a dot. Several extensions
    // may be given, separated by ";" ("mp3; .flac"); empty ones among them are left out.
    static QRegularExpression patternFor(const QString &extension);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    QStringList m_names;
    QString m_folder;
    QIcon m_icon;
};
