#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A folder that the machine makes fail for real: a small tmpfs that fills up, or an existing
// folder remounted read-only over itself. Needs the right to mount (root); the factory gives
// null and the reason otherwise. The mount goes when the object does.
class FaultFolder
{
public:
    ~FaultFolder();
    FaultFolder(const FaultFolder &) = delete;
    FaultFolder &operator=(const FaultFolder &) = delete;

    // A fresh, empty tmpfs of the given size.
    static std::unique_ptr<FaultFolder> smallDisk(qint64 bytes, QString &whyNot);
    // The folder at path, from now on read-only.
    static std::unique_ptr<FaultFolder> readOnly(const QString &path, QString &whyNot);

    QString path() const { return m_path; }
    // Fills what is left of the disk with a filler file; FreeFiller removes it.
    void fillUp();
    void freeFiller();

private:
    FaultFolder() = default;

    std::unique_ptr<QTemporaryDir> m_mountPoint;
    QString m_path;
};
