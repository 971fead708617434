#include "formatcatalogue.h"
#include "mainwin.h"
#include "playlistreader.h"
#include "playlistwriter.h"
#include "settingsstore.h"
#include "tallomirapplication.h"
#include "windowreporter.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    TallomirApplication app(argc, argv);
    WindowReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    PlayListReader reader(catalogue, reporter);
    PlayListWriter writer(catalogue, reporter);
    MainWin window(store, catalogue, reader, writer, reporter);
    reporter.Attach(window, catalogue);

    // The start runs inside the event loop, where a failure that escapes it is shown like any
    // other; the window comes up all the same.
    const QString commandLine = TallomirApplication::CommandLine(app.arguments());
    QTimer::singleShot(0, &window, [&window, commandLine] {
        bool started = true;
        try {
            started = window.Start(commandLine);
        } catch (...) {
            window.show();
            throw;
        }
        if (started)
            window.show();
        else
            QCoreApplication::quit();
    });
    return app.exec();
}
