#pragma once

#include <QMimeData>
#include <QStringList>

// The file view's drag data. Its text is the names, each ended by CR LF, for any program that
// takes the drop; a drop within the program takes the names themselves, so that a name holding
// a line break arrives whole and the save can refuse it.
class FileNamesMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit FileNamesMimeData(const QStringList &names);
    const QStringList &Names() const { return m_names; }

private:
    QStringList m_names;
};
