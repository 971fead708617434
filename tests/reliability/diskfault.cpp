/*
 * Makes a folder refuse writes in three ways: a full disk, a read-only mount, and a user without
 * write permission. prepare() settles m_folder and must come before breakFolder(), which acts on
 * it or on the mount behind it. The two mount-based faults keep their FaultFolder in
 * m_faultFolder, and mend() works through that.
 */
#include "diskfault.h"

#include "clirunner.h"
#include "faultfolder.h"

#include <QDirIterator>
#include <QFile>

#include <unistd.h>

namespace {

constexpr int Nobody = 65534;

// Uses uid as the group id too. The path itself is changed first because the iterator only gives
// what lies beneath it. A failure stops the walk and leaves earlier entries changed.
bool changeOwner(const QString &path, int uid)
{
    if (::chown(QFile::encodeName(path).constData(), uid, uid) != 0)
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::chown(QFile::encodeName(it.next()).constData(), uid, uid) != 0)
            return false;
    return true;
}

class FullDisk : public DiskFault
{
public:
    bool prepare(const QString &, QString &whyNot) override
    {
        // 1 << 20 is 1048576 bytes, or 256 blocks of 4096. The plain folder is ignored, so only
        // this small mount gets filled.
        m_faultFolder = FaultFolder::smallDisk(1 << 20, whyNot);
        if (!m_faultFolder)
            return false;
        m_folder = m_faultFolder->path();
        return true;
    }
    bool breakFolder(CliRunner &, QString &) override
    {
        m_faultFolder->fillUp();
        return true;
    }
    void mend() override { m_faultFolder->freeFiller(); }
};

class ReadOnlyFolder : public DiskFault
{
public:
    bool breakFolder(CliRunner &, QString &whyNot) override
    {
        // Mounting over the same path keeps m_folder valid and its existing files readable.
        m_faultFolder = FaultFolder::readOnly(m_folder, whyNot);
        return bool(m_faultFolder);
    }
    // Destroying the FaultFolder unmounts it, which uncovers the writable folder again.
    void mend() override { m_faultFolder.reset(); }
};

class OwnersFolder : public DiskFault
{
public:
    bool breakFolder(CliRunner &cli, QString &whyNot) override
    {
        if (::geteuid() != 0 || !CliRunner::canRunAsOtherUser()) {
            whyNot = QStringLiteral("cannot run the tool as another user here (needs root and "
                                    "setpriv)");
            return false;
        }
        // The other user owns the store (under XDG_CONFIG_HOME) but may only read the folder.
        if (!changeOwner(qEnvironmentVariable("XDG_CONFIG_HOME"), Nobody) ||
            !QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup |
                                                 QFile::ExeGroup)) {
            whyNot = QStringLiteral("cannot hand the store to another user");
            return false;
        }
        // Comes last, so a failure above leaves cli running as before. The folder's mode is now
        // 0755, which gives this user read and search access but no writing.
        cli.runAs(Nobody, Nobody);
        return true;
    }
};

} // namespace

// Defined here because deleting m_faultFolder needs the complete FaultFolder type, which the
// header only declares.
DiskFault::~DiskFault() = default;

bool DiskFault::prepare(const QString &plainFolder, QString &)
{
    m_folder = plainFolder;
    return true;
}

std::unique_ptr<DiskFault> fillDisk()
{
    return std::make_unique<FullDisk>();
}

std::unique_ptr<DiskFault> makeReadOnlyFolder()
{
    return std::make_unique<ReadOnlyFolder>();
}

std::unique_ptr<DiskFault> leaveFolderToItsOwner()
{
    return std::make_unique<OwnersFolder>();
}
