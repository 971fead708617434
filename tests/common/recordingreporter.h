#pragma once

#include "reporter.h"

#include <QList>
#include <QString>
#include <QStringList>

// A Reporter for tests: records what the core asked of the user and answers prompts with a
// scripted button.
class RecordingReporter : public Reporter
{
public:
    struct Message
    {
        QString text;
        Reporter::Style style;
        QString title;
    };

    Button ShowMessage(const QString &text, Style style, const QString &title) override;
    void ShowFormatManager() override;
    void ShowFormatManagerWith(const QString &name, const PlayListFormat &format) override;
    void StartEditor(const QString &path) override;

    void Clear();
    // The texts of all messages, in order.
    QStringList Texts() const;

    QList<Message> messages;
    int formatManagerShown = 0;      // with or without a format to start from
    QStringList formatManagerStarts; // "name|extension" of each start from a format
    QStringList editorPaths;
    Button answer = Button::Ok; // the button every message box is closed with
};
