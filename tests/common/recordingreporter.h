#pragma once

#include "reporter.h"

#include <QList>
#include <QString>
#include <QStringList>

// A Reporter for tests: records what the core reported, in order.
class RecordingReporter : public Reporter
{
public:
    enum class Kind { FormatError, UnknownExtension, Failed, Notice };
    struct Message
    {
        QString text;
        Kind kind;
        QString title; // a failure's or a notice's
    };

    void formatError(const QString &message, const QString &file) override;
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override;
    void failed(const QString &text, const QString &title) override;
    void notice(const QString &text, const QString &title) override;

    void clear();
    // The texts of all reports, in order.
    QStringList texts() const;
    // How many reports were of kind.
    int count(Kind kind) const;

    QList<Message> messages;
    QStringList formatErrorFiles; // the file of each format error that names one
    QStringList readyMadeOffers;  // "name|extension" of the ready-made format of each prompt
};
