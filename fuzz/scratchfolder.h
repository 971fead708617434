#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one fuzz process, in memory (/dev/shm) where it can be, so that the
// store's commits and the play-list files cost no disk writes. Sets XDG_CONFIG_HOME into it.
class ScratchFolder
{
public:
    ScratchFolder();
    QString path() const { return m_dir.path(); }
    QString storePath() const;

private:
    QTemporaryDir m_dir;
};
