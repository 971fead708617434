#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh XDG_CONFIG_HOME for one test: the real settings store, in a temp folder.
// Restores the variable when destroyed.
class TempConfig
{
public:
    TempConfig();
    ~TempConfig();
    TempConfig(const TempConfig &) = delete;
    TempConfig &operator=(const TempConfig &) = delete;

    QString home() const { return m_dir.path(); }
    // Where the store's database lives under this home.
    QString storePath() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadValue;
};
