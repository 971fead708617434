/*
 * Makes three kinds of write failure behind one interface: a full disk, a read-only mount and a
 * folder owned by someone else. A test calls Prepare, writes its files, then Break, and perhaps
 * Mend. The first two keep their mount in m_faultFolder, so it ends with the fault object at the
 * latest; the third mounts nothing and changes the ids of the runner it is given.
 */
#include "diskfault.h"

#include "clirunner.h"
#include "faultfolder.h"

#include <QDirIterator>
#include <QFile>

#include <unistd.h>

namespace {

constexpr int Nobody = 65534;

// Changes the folder itself and then everything below it, hidden entries included, and uses uid as
// the group id too. The first failure ends the walk and leaves the earlier changes in place.
bool ChangeOwner(const QString &path, int uid)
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
    // The plain folder is ignored: the test works on a 1 MiB disk (1 << 20 bytes). It must exist
    // before Break, because the files that have to survive are written to it first.
    bool Prepare(const QString &, QString &whyNot) override
    {
        m_faultFolder = FaultFolder::SmallDisk(1 << 20, whyNot);
        if (!m_faultFolder)
            return false;
        m_folder = m_faultFolder->Path();
        return true;
    }
    bool Break(CliRunner &, QString &) override
    {
        m_faultFolder->FillUp();
        return true;
    }
    void Mend() override { m_faultFolder->FreeFiller(); }
};

class ReadOnlyFolder : public DiskFault
{
public:
    // The folder is mounted over itself, so files written before Break stay visible and only new
    // writes are refused.
    bool Break(CliRunner &, QString &whyNot) override
    {
        m_faultFolder = FaultFolder::ReadOnly(m_folder, whyNot);
        return bool(m_faultFolder);
    }
    // Destroying the object takes the mount away, which makes the folder writable again.
    void Mend() override { m_faultFolder.reset(); }
};

class OwnersFolder : public DiskFault
{
public:
    bool Break(CliRunner &cli, QString &whyNot) override
    {
        if (::geteuid() != 0 || !CliRunner::CanRunAsOtherUser()) {
            whyNot = QStringLiteral("cannot run the tool as another user here (needs root and "
                                    "setpriv)");
            return false;
        }
        // The other user owns the store (under XDG_CONFIG_HOME) but may only read the folder.
        if (!ChangeOwner(qEnvironmentVariable("XDG_CONFIG_HOME"), Nobody) ||
            !QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup |
                                                 QFile::ExeGroup)) {
            whyNot = QStringLiteral("cannot hand the store to another user");
            return false;
        }
        // The runner switches only after both permission changes worked. Mend does nothing for
        // this fault, so the runner keeps these ids.
        cli.RunAs(Nobody, Nobody);
        return true;
    }
};

} // namespace

// Defined here because the header only declares FaultFolder, and destroying the unique_ptr needs
// the complete type.
DiskFault::~DiskFault() = default;

bool DiskFault::Prepare(const QString &plainFolder, QString &)
{
    m_folder = plainFolder;
    return true;
}

std::unique_ptr<DiskFault> FillDisk()
{
    return std::make_unique<FullDisk>();
}

std::unique_ptr<DiskFault> MakeReadOnlyFolder()
{
    return std::make_unique<ReadOnlyFolder>();
}

std::unique_ptr<DiskFault> LeaveFolderToItsOwner()
{
    return std::make_unique<OwnersFolder>();
}
