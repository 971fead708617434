/*
 * Makes a uniquely named folder, or aborts the process without one, and redirects the
 * configuration there.
 */
#include "scratchfolder.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

static QString scratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/tallomir-fuzz-XXXXXX");
}

ScratchFolder::ScratchFolder() : m_dir(scratchTemplate())
{
    if (!m_dir.isValid())
        std::abort();
    // The variable holds for the whole process, so a fixture declares its ScratchFolder ahead of
    // its SettingsStore.
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

QString ScratchFolder::storePath() const
{
    return m_dir.path() + QStringLiteral("/Tallomir/settings.sqlite");
}
