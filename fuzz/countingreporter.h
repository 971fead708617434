#pragma once

#include "reporter.h"

#include <QString>

// A Reporter for the fuzz targets: counts what was reported.
class CountingReporter : public Reporter
{
public:
    void formatError(const QString &message, const QString &file) override;
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override;
    void failed(const QString &text, const QString &title) override;
    void notice(const QString &text, const QString &title) override;

    void clear();

    int messages = 0; // reports of any kind
    int formatErrors = 0;
    int filesNamed = 0; // format errors that name a file to show
    QString lastText;
};
