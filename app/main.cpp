#include "formatcatalogue.h"
#include "mainwin.h"
#include "playlistwriter.h"
#include "programcommandline.h"
#include "settingsstore.h"
#include "tallomirapplication.h"
#include "translationloader.h"
#include "uninstallstart.h"
#include "windowreporter.h"

#include <QTimer>

#include <cstdio>

namespace {

// The help or the version on standard output; the program's exit status.
int print(const QByteArray &output)
{
    const bool written =
        std::fwrite(output.constData(), 1, size_t(output.size()), stdout) == size_t(output.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before the application exists: --help works without a display.
    const ProgramCommandLine commandLine(ProgramCommandLine::arguments(argc, argv));
    if (commandLine.ends())
        return print(commandLine.output());

    // Qt takes its own options from the arguments before "--" and leaves the rest in argv;
    // what follows "--" is the path's and is kept from it.
    const QStringList arguments = ProgramCommandLine::arguments(argc, argv);
    int qtArgc = ProgramCommandLine::qtArgumentCount(arguments);
    const QStringList afterQt = arguments.mid(qtArgc);
    TallomirApplication app(qtArgc, argv);
    const ProgramCommandLine rest(ProgramCommandLine::arguments(qtArgc, argv) + afterQt);
    if (rest.ends())
        return print(rest.output());
    const TranslationLoader translations;
    WindowReporter reporter;
    SettingsStore store(reporter);
    // Before any window exists, so that nothing reads the settings or stores them again.
    if (UninstallStart::run(rest.startText(), store))
        return 0;
    FormatCatalogue catalogue(store, reporter);
    PlayListWriter writer(catalogue, reporter);
    MainWin window(store, catalogue, writer, reporter);
    reporter.attach(window, catalogue);

    // The start runs inside the event loop, where a failure that escapes it is shown like any
    // other; the window comes up all the same.
    QTimer::singleShot(0, &window,
                       [&window, startText = rest.startText()] { window.startUp(startText); });
    return app.exec();
}
