#pragma once

#include "reporter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Failure;
class FormatCatalogue;
class SettingsForm;

// The Reporter of the program with a window: it shows the reports in message boxes over the
// main window, a format error's file in the desktop's text editor, and opens the one format
// manager, whose pointer it keeps, after a format error and for a format that is missing.
class WindowReporter : public Reporter
{
public:
    // Message box styles: the icon and the buttons.
    enum Style : int {
        Exclamation = 48,         // exclamation icon, OK
        ExclamationOkCancel = 49, // exclamation icon, OK and Cancel
        Information = 64,         // information icon, OK
    };
    enum class Button { Ok, Cancel };

    // The window the boxes and the manager belong to, and the catalogue the manager edits.
    // Until then boxes have no owner and the manager cannot open.
    void attach(QWidget &window, FormatCatalogue &catalogue);

    // The box, then the file in the editor, then the manager.
    void formatError(const QString &message, const QString &file) override;
    // The prompt with OK and Cancel; OK opens the manager, its "New Format" row filled from
    // the ready-made format if there is one.
    void unknownExtension(const QString &prompt,
                          const std::optional<ReadyMadeFormat> &ready) override;
    void failed(const QString &text, const QString &title) override;
    void notice(const QString &text, const QString &title) override;

    // Shows text in a box of the given style and title; returns the button that closed it.
    Button showMessage(const QString &text, Style style, const QString &title);
    // Shows the format manager, modeless (raises it when it is open already).
    void showFormatManager();
    // Starts the desktop's text editor on path, as one argument, never through a shell.
    void startEditor(const QString &path);

    // A failure the window caught, in a box titled "Tallomir".
    void reportFailure(const Failure &failure);
    // Runs a command as a button's release does: a failure is shown and the program goes on.
    void guarded(const std::function<void()> &command);

    // The open format manager, if any.
    SettingsForm *formatManager() const;
    // How often the manager was asked for: a command that finds it asked for since it began
    // knows that its prompt was answered OK.
    int formatManagerRequests() const { return m_managerRequests; }

private:
    QPointer<QWidget> m_window;
    FormatCatalogue *m_catalogue = nullptr;
    QPointer<SettingsForm> m_settingsForm;
    int m_managerRequests = 0;
};
