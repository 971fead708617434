/*
 * Shows reports in message boxes that block until answered, so what follows a box, such as the
 * editor or the format manager, starts after the user closes it. attach supplies the window and
 * catalogue; without a catalogue a manager request is still counted but opens nothing. guarded
 * turns a Failure thrown by a command into such a box.
 */
#include "windowreporter.h"

#include "editorlauncher.h"
#include "failure.h"
#include "settingsform.h"
#include "systemnames.h"

#include <QCoreApplication>
#include <QMessageBox>

void WindowReporter::attach(QWidget &window, FormatCatalogue &catalogue)
{
    // The window is held in a QPointer, which turns null when it is deleted; the catalogue is a
    // plain pointer and must outlive its use here.
    m_window = &window;
    m_catalogue = &catalogue;
}

WindowReporter::Button WindowReporter::showMessage(const QString &text, Style style,
                                                   const QString &title)
{
    // A box owned by a hidden window would not come up in front of anything.
    QMessageBox box(m_window && m_window->isVisible() ? m_window.data() : nullptr);
    box.setWindowTitle(title);
    // The core's texts break their lines with CR LF; a box shows a line feed alone.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (style) {
    case Exclamation:
    case ExclamationOkCancel:
        box.setIcon(QMessageBox::Warning);
        break;
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (style == ExclamationOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A box with OK alone gives Ok even when closed with Escape, so only ExclamationOkCancel can
    // give Cancel.
    return box.exec() == QMessageBox::Cancel ? Button::Cancel : Button::Ok;
}

void WindowReporter::formatError(const QString &message, const QString &file)
{
    showMessage(message, Exclamation, ProgramName);
    // An empty name skips only the editor; the manager is still asked for.
    if (!file.isEmpty())
        startEditor(file);
    showFormatManager();
}

void WindowReporter::unknownExtension(const QString &prompt,
                                      const std::optional<ReadyMadeFormat> &ready)
{
    if (showMessage(prompt, ExclamationOkCancel, ProgramName) != Button::Ok)
        return;
    // Counted before the catalogue is checked, so an OK is recorded even if no manager can open;
    // Cancel leaves the count as it was.
    ++m_managerRequests;
    if (!m_catalogue)
        return;
    SettingsForm *form =
        SettingsForm::showFormatManager(m_settingsForm, *m_catalogue, *this, m_window);
    if (form && ready)
        form->startNewFormat(ready->name, ready->format);
}

void WindowReporter::failed(const QString &text, const QString &title)
{
    showMessage(text, Exclamation, title);
}

void WindowReporter::notice(const QString &text, const QString &title)
{
    showMessage(text, Information, title);
}

void WindowReporter::showFormatManager()
{
    ++m_managerRequests;
    if (m_catalogue)
        SettingsForm::showFormatManager(m_settingsForm, *m_catalogue, *this, m_window);
}

void WindowReporter::startEditor(const QString &path)
{
    if (!EditorLauncher::start(path))
        showMessage(QCoreApplication::translate("WindowReporter",
                                                "No text editor could be started to show %1.")
                        .arg(path),
                    Exclamation, ProgramName);
}

void WindowReporter::reportFailure(const Failure &failure)
{
    failed(failure.description(), ProgramName);
}

void WindowReporter::guarded(const std::function<void()> &command)
{
    // Only Failure is caught: the command stops where it threw, nothing here undoes its earlier
    // steps, and other exceptions pass on to the caller.
    try {
        command();
    } catch (const Failure &failure) {
        reportFailure(failure);
    }
}

SettingsForm *WindowReporter::formatManager() const
{
    // The QPointer clears itself when the form is deleted, so callers must be ready for null.
    return m_settingsForm;
}
