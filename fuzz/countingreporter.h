#pragma once

#include "reporter.h"

#include <QString>

// A Reporter for the fuzz targets: answers every box with OK and counts what was asked.
class CountingReporter : public Reporter
{
public:
    Button ShowMessage(const QString &text, Style style, const QString &title) override;
    void ShowFormatManager() override;
    void StartEditor(const QString &path) override;

    void clear();

    int messages = 0;
    int formatManagerShown = 0;
    int editorStarts = 0;
    QString lastText;
};
