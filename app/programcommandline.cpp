/*
 * Splits the command line into one of two results: text to print at once, or the text the program
 * starts with; the constructor fills at most one of them. main() builds the object twice: first
 * from the whole line, before the application exists, then from what Qt left in argv joined with
 * the part from "--" on. qtArgumentCount() finds that cut, so the second object still sees the
 * "--" and takes what follows it as a path.
 */
#include "programcommandline.h"

#include "systemnames.h"
#include "uninstallstart.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

using namespace Qt::StringLiterals;

ProgramCommandLine::ProgramCommandLine(const QStringList &arguments)
{
    const QStringList rest = arguments.mid(1);
    // value(0) gives an empty string when there are no arguments, so a bare start falls through to
    // an empty start text.
    if (rest.value(0) == u"--"_s) {
        m_startText = rest.mid(1).join(u' ');
        // "Uninstall" alone is the command that removes every setting; after "--" it is a
        // file's name, handed over as the same file by another path.
        if (UninstallStart::Uninstalling(m_startText))
            m_startText.prepend(u"./"_s);
        return;
    }

    // Only a line made of these options alone is answered; "tallomir -x.m3u" or
    // "tallomir --help me.m3u" name play lists, as they always did.
    if (rest.value(0).startsWith(u'-')) {
        const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
        const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
        QCommandLineParser parser;
        parser.addOption(help);
        parser.addOption(version);
        // parse() reports an unknown option by returning false, where process() would end the
        // program. It takes the first argument as the program's name, so it gets the full list and
        // not rest.
        if (parser.parse(arguments) && parser.positionalArguments().isEmpty()) {
            if (parser.isSet(help)) {
                m_output = helpText();
                return;
            }
            if (parser.isSet(version)) {
                m_output = versionText();
                return;
            }
        }
    }
    // A path with a blank typed without quotes comes as two arguments: "my" and "list.m3u" become
    // "my list.m3u".
    m_startText = rest.join(u' ');
}

QStringList ProgramCommandLine::arguments(int argc, char *argv[])
{
    // As QCoreApplication::arguments() decodes them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int ProgramCommandLine::qtArgumentCount(const QStringList &arguments)
{
    // The search starts at 1 to pass over the program's name: "tallomir -reverse -- -a.m3u" gives
    // 2, which keeps "--" and the path from Qt.
    const qsizetype end = arguments.indexOf(u"--"_s, 1);
    return int(end < 0 ? arguments.size() : end);
}

QByteArray ProgramCommandLine::helpText()
{
    return "Usage: tallomir [PLAYLIST]\n"
           "       tallomir -- PLAYLIST\n"
           "       tallomir Uninstall\n"
           "       tallomir --help | --version\n"
           "\n"
           "Builds and reads media play lists through formats you define: a header, a body line\n"
           "per entry and a footer template with %-codes.\n"
           "\n"
           "  PLAYLIST       a play list to load at start; the whole command line is its path,\n"
           "                 blanks included\n"
           "  --             the rest of the command line is the path, even when it begins\n"
           "                 with '-'\n"
           "  Uninstall      removes all of Tallomir's settings and ends without a window\n"
           "  -h, --help     shows this help and ends\n"
           "  -v, --version  shows the version and ends\n"
           "\n"
           "Qt's own options, such as -style STYLE, -platform PLATFORM or -reverse, are taken\n"
           "by Qt before \"--\" and are not part of the path.\n"
           "\n"
           "Files:\n"
           "  $XDG_CONFIG_HOME/Tallomir/settings.sqlite (~/.config/Tallomir/settings.sqlite when\n"
           "  XDG_CONFIG_HOME is unset): the formats and the window's settings.\n"
           "\n"
           "See also tallomir(1) and tallomir-cli(1), the command-line tool.\n";
}

QByteArray ProgramCommandLine::versionText()
{
    return QByteArray("tallomir " TALLOMIR_VERSION "\n") + LicenceText;
}
