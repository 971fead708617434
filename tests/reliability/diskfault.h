#pragma once

#include <QString>

#include <memory>

class CliRunner;
class FaultFolder;

// One way for a folder to refuse writes, made for real. A test works in Folder(), writes what
// must survive, then Break()s it, tries, and may Mend() it to see the writes work again. Where
// the machine cannot make the fault, Folder() or Break() give false and say why.
class DiskFault
{
public:
    virtual ~DiskFault();

    // The folder to work in, given a plain one of the test's.
    virtual bool Prepare(const QString &plainFolder, QString &whyNot);
    QString Folder() const { return m_folder; }
    // Makes Folder() refuse writes by cli (which may be told to run as another user).
    virtual bool Break(CliRunner &cli, QString &whyNot) = 0;
    virtual void Mend() {}

protected:
    QString m_folder;
    std::unique_ptr<FaultFolder> m_faultFolder;
};

using DiskFaultMaker = std::unique_ptr<DiskFault> (*)();

// A small disk of its own that is then filled to the last byte.
std::unique_ptr<DiskFault> FillDisk();
// The folder mounted read-only over itself.
std::unique_ptr<DiskFault> MakeReadOnlyFolder();
// The folder left to its owner: the tool runs as another user, who owns the store but may only
// read the folder.
std::unique_ptr<DiskFault> LeaveFolderToItsOwner();
