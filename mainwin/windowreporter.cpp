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

Reporter::Button WindowReporter::ShowMessage(const QString &text, Style style, const QString &title)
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

void WindowReporter::ShowFormatManager()
{
    ++m_managerRequests;
    if (m_catalogue)
        SettingsForm::showFormatManager(m_settingsForm, *m_catalogue, *this, m_window);
}

void WindowReporter::ShowFormatManagerWith(const QString &name, const PlayListFormat &format)
{
    ++m_managerRequests;
    if (!m_catalogue)
        return;
    if (SettingsForm *form =
            SettingsForm::showFormatManager(m_settingsForm, *m_catalogue, *this, m_window))
        form->startNewFormat(name, format);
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
    ShowMessage(failure.Description(), Exclamation, ProgramName);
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
