/*
 * Creates mounts that make writes fail and removes them on destruction. smallDisk() mounts a
 * size-limited tmpfs on a temporary directory, which fillUp() exhausts and freeFiller() relieves
 * through one filler file. readOnly() covers an existing folder with a read-only view of itself. A
 * non-empty m_path means there is a mount to undo.
 */
#include "faultfolder.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

static QString fillerPath(const QString &folder)
{
    return folder + QStringLiteral("/filler");
}

FaultFolder::~FaultFolder()
{
    // This runs before the members are destroyed, so the mount is gone when QTemporaryDir removes
    // its directory. MNT_DETACH works even while files there are open.
    if (!m_path.isEmpty())
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

std::unique_ptr<FaultFolder> FaultFolder::smallDisk(qint64 bytes, QString &whyNot)
{
    std::unique_ptr<FaultFolder> folder(new FaultFolder);
    folder->m_mountPoint = std::make_unique<QTemporaryDir>();
    const QByteArray target = QFile::encodeName(folder->m_mountPoint->path());
    // For 1048576 bytes this gives "size=1048576,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        whyNot = QStringLiteral("cannot mount a tmpfs here: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    // Set only after the mount succeeded, so a failed one is not unmounted.
    folder->m_path = folder->m_mountPoint->path();
    return folder;
}

std::unique_ptr<FaultFolder> FaultFolder::readOnly(const QString &path, QString &whyNot)
{
    const QByteArray target = QFile::encodeName(path);
    // Binding the folder to itself gives it a mount of its own, so the remount below affects only
    // this path.
    if (::mount(target.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0) {
        whyNot = QStringLiteral("cannot bind-mount a folder here: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    std::unique_ptr<FaultFolder> folder(new FaultFolder);
    folder->m_path = path;
    if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
        whyNot = QStringLiteral("cannot remount a folder read-only here: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr; // the destructor takes the bind mount away again
    }
    return folder;
}

void FaultFolder::fillUp()
{
    QFile filler(fillerPath(m_path));
    // Unbuffered, so each write's result shows at once whether the disk took it.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // A tmpfs may still take a part of a block.
    while (filler.write(block.constData(), 1) == 1) {
    }
}

void FaultFolder::freeFiller()
{
    // Only the filler goes; the mount and the other files stay.
    QFile::remove(fillerPath(m_path));
}
