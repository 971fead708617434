#include "windowreporter.h"

#include "editorlauncher.h"
#include "failure.h"
#include "settingsform.h"
#include "systemnames.h"

#include <QCoreApplication>
#include <QMessageBox>

void WindowReporter::Attach(QWidget &window, FormatCatalogue &catalogue)
{
    m_window = &window;
    m_catalogue = &catalogue;
}

WindowReporter::Button WindowReporter::ShowMessage(const QString &text, Style style,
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
    return box.exec() == QMessageBox::Cancel ? Button::Cancel : Button::Ok;
}

void WindowReporter::formatError(const QString &message, const QString &file)
{
    ShowMessage(message, Exclamation, ProgramName);
    if (!file.isEmpty())
        StartEditor(file);
    ShowFormatManager();
}

void WindowReporter::unknownExtension(const QString &prompt,
                                      const std::optional<ReadyMadeFormat> &ready)
{
    if (ShowMessage(prompt, ExclamationOkCancel, ProgramName) != Button::Ok)
        return;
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
    ShowMessage(text, Exclamation, title);
}

void WindowReporter::notice(const QString &text, const QString &title)
{
    ShowMessage(text, Information, title);
}

void WindowReporter::ShowFormatManager()
{
    ++m_managerRequests;
    if (m_catalogue)
        SettingsForm::showFormatManager(m_settingsForm, *m_catalogue, *this, m_window);
}

void WindowReporter::StartEditor(const QString &path)
{
    if (!EditorLauncher::Start(path))
        ShowMessage(QCoreApplication::translate("WindowReporter",
                                                "No text editor could be started to show %1.")
                        .arg(path),
                    Exclamation, ProgramName);
}

void WindowReporter::ReportFailure(const Failure &failure)
{
    failed(failure.description(), ProgramName);
}

void WindowReporter::Guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const Failure &failure) {
        ReportFailure(failure);
    }
}

SettingsForm *WindowReporter::FormatManager() const
{
    return m_settingsForm;
}
