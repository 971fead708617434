#pragma once

#include "reporter.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class FormatCatalogue;
class SettingsStore;

// Any report means the measured run went wrong: it is printed and the bench ends with a
// failure, so that no figure of a broken run is counted.
class BenchReporter : public Reporter
{
public:
    void formatError(const QString &message, const QString &file) override;
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override;
    void failed(const QString &text, const QString &title) override;
    void notice(const QString &text, const QString &title) override;
};

// A settings store in a temp XDG_CONFIG_HOME holding the two formats of the inputs:
// ".m3u" (header "#EXTM3U", body "%F", empty footer) and ".pls" (header "[playlist]",
// body "File%n=%F", footer "NumberOfEntries=%N").
class BenchFormats
{
public:
    BenchFormats();
    ~BenchFormats();
    SettingsStore &store() { return *m_store; }
    FormatCatalogue &catalogue() { return *m_catalogue; }
    Reporter &reports() { return m_reporter; }

private:
    QTemporaryDir m_home;
    BenchReporter m_reporter;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FormatCatalogue> m_catalogue;
};

// Prints the figures of one run as key=value words on one line and flushes.
void printFigures(const QString &words);
