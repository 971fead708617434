#include "tempconfig.h"

#include <QtGlobal>

TempConfig::TempConfig()
    : m_saved(qgetenv("XDG_CONFIG_HOME")), m_hadValue(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

TempConfig::~TempConfig()
{
    if (m_hadValue)
        qputenv("XDG_CONFIG_HOME", m_saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempConfig::storePath() const
{
    return m_dir.path() + QStringLiteral("/Tallomir/settings.sqlite");
}
