#pragma once

#include "reporter.h"

#include <QString>

// The Reporter of the command-line tool: every report becomes one line on standard error, and
// nothing is ever shown or started.
class StandardErrorReporter : public Reporter
{
public:
    explicit StandardErrorReporter(QString prefix);

    void formatError(const QString &message, const QString &file) override;
    // The prompt, and the command that stores the ready-made format that fits.
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override;
    void failed(const QString &text, const QString &title) override;
    void notice(const QString &text, const QString &title) override;

    // Writes one line, "prefix: text", with any line break inside text turned into a blank.
    void writeLine(const QString &text) const;

private:
    QString m_prefix;
};
