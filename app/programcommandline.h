#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's command line. A line of nothing but --help or --version is answered on
// standard output before any window or display is needed; "--" first hands the rest over as
// a path even when it begins with '-'; any other line is handed on whole: "Uninstall"
// (UninstallStart) or one path, for the window. Qt's own options are taken out first
// (QtArgumentCount), once the application has read them.
class ProgramCommandLine
{
public:
    // arguments[0] is the program.
    explicit ProgramCommandLine(const QStringList &arguments);
    // The arguments as the platform hands them over, before any application object exists.
    static QStringList arguments(int argc, char *argv[]);
    // How many of the arguments (the program's name included) Qt may take its own options
    // (-style, -platform, -reverse, ...) from: those before the first "--", after which all is
    // the path.
    static int qtArgumentCount(const QStringList &arguments);

    // Whether the line asked for the help or the version: print output() and end.
    bool ends() const { return !m_output.isEmpty(); }
    QByteArray output() const { return m_output; }
    // What the program starts with: empty, "Uninstall" or the path of a play list.
    QString startText() const { return m_startText; }

    static QByteArray helpText();
    static QByteArray versionText();

private:
    QByteArray m_output;
    QString m_startText;
};
