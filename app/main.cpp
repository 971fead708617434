#include "mainwin.h"
#include "programcommandline.h"
#include "tallomirapplication.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Answered before the application exists: --help works without a display.
    const ProgramCommandLine commandLine(ProgramCommandLine::Arguments(argc, argv));
    if (commandLine.Ends()) {
        const QByteArray output = commandLine.Output();
        const bool written = std::fwrite(output.constData(), 1, size_t(output.size()), stdout) ==
                             size_t(output.size());
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }

    TallomirApplication app(argc, argv);
    MainWin window;
    if (!window.Start(commandLine.StartText()))
        return 0;
    window.show();
    return app.exec();
}
