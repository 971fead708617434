#pragma once

#include <QString>

#include <memory>

class CliRunner;
class FaultFolder;

// One way for a folder to refuse writes, made for real. A test works in Folder(), writes what
// must survive, then breakFolder()s it, tries, and may mend() it to see the writes work again.
// Where the machine cannot make the fault, Folder() or breakFolder() give false and say why.
class DiskFault
{
public:
    virtual ~DiskFault();

    // The folder to work in, given a plain one of the test's.
    virtual bool prepare(const QString &plainFolder, QString &whyNot);
    QString Folder() const { return m_folder; }
    // Makes Folder() refuse writes by cli (which may be told to run as another user).
    virtual bool breakFolder(CliRunner &cli, QString &whyNot) = 0;
    virtual void mend() {}

protected:
    QString m_folder;
    std::unique_ptr<FaultFolder> m_faultFolder;
};

using DiskFaultMaker = std::unique_ptr<DiskFault> (*)();

// A small disk of its own that is then filled to the last byte.
std::unique_ptr<DiskFault> fillDisk();
// The folder mounted read-only over itself.
std::unique_ptr<DiskFault> makeReadOnlyFolder();
// The folder left to its owner: the tool runs as another user, who owns the store but may only
// read the folder.
std::unique_ptr<DiskFault> leaveFolderToItsOwner();
