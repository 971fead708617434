#pragma once

#include "reporter.h"

#include <QString>

// The Reporter of the command-line tool: every message becomes one line on standard error,
// every prompt is answered with Cancel, and nothing is ever shown or started.
class StandardErrorReporter : public Reporter
{
public:
    explicit StandardErrorReporter(QString prefix);

    Button ShowMessage(const QString &text, Style style, const QString &title) override;
    void ShowFormatManager() override {}
    // The command that stores it.
    void OfferReadyMadeFormat(const QString &name) override;
    void StartEditor(const QString &) override {}

    // Writes one line, "prefix: text", with any line break inside text turned into a blank.
    void WriteLine(const QString &text) const;

private:
    QString m_prefix;
};
