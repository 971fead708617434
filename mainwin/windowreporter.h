#pragma once

#include "reporter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Failure;
class FormatCatalogue;
class SettingsForm;

// The Reporter of the program with a window: message boxes over the main window, the desktop's
// text editor, and the one format manager, whose pointer it keeps.
class WindowReporter : public Reporter
{
public:
    // The window the boxes and the manager belong to, and the catalogue the manager edits.
    // Until then boxes have no owner and the manager cannot open.
    void Attach(QWidget &window, FormatCatalogue &catalogue);

    Button ShowMessage(const QString &text, Style style, const QString &title) override;
    void ShowFormatManager() override;
    void ShowFormatManagerWith(const QString &name, const PlayListFormat &format) override;
    void StartEditor(const QString &path) override;

    // A failure the window caught, in a box titled "Tallomir".
    void ReportFailure(const Failure &failure);
    // Runs a command as a button's release does: a failure is shown and the program goes on.
    void Guarded(const std::function<void()> &command);

    // The open format manager, if any.
    SettingsForm *FormatManager() const;
    // How often the manager was asked for: a command that finds it asked for since it began
    // knows that its prompt was answered OK.
    int formatManagerRequests() const { return m_managerRequests; }

private:
    QPointer<QWidget> m_window;
    FormatCatalogue *m_catalogue = nullptr;
    QPointer<SettingsForm> m_settingsForm;
    int m_managerRequests = 0;
};
