#pragma once

#include <QString>

struct PlayListFormat;

// The one way in which the formats core reaches the user. The window implements it with
// message boxes and dialogs, the command-line tool with standard error, the tests with a recorder.
class Reporter
{
public:
    // Message box styles: the icon and the buttons.
    enum Style : int {
        Exclamation = 48,         // exclamation icon, OK
        ExclamationOkCancel = 49, // exclamation icon, OK and Cancel
        Information = 64,         // information icon, OK
    };
    enum class Button { Ok, Cancel };

    virtual ~Reporter() = default;

    // Shows text in a box of the given style and title; returns the button that closed it.
    virtual Button ShowMessage(const QString &text, Style style, const QString &title) = 0;
    // Shows the format manager, modeless (raises it when it is open already).
    virtual void ShowFormatManager() = 0;
    // The same, with the "New Format" row filled from format under name (a ready-made format
    // for a file whose extension no stored format has). Without a manager: just the above.
    virtual void ShowFormatManagerWith(const QString &name, const PlayListFormat &format)
    {
        Q_UNUSED(name);
        Q_UNUSED(format);
        ShowFormatManager();
    }
    // The prompt for a missing format was answered Cancel (or cannot be answered) and the
    // ready-made format called name fits the file: a reporter without a manager names it.
    virtual void OfferReadyMadeFormat(const QString &name) { Q_UNUSED(name); }
    // Starts the desktop's text editor on path, as one argument, never through a shell.
    virtual void StartEditor(const QString &path) = 0;
};
