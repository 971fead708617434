// catalogue-storer PREFIX COUNT: stores COUNT new formats named PREFIX1, PREFIX2, ... in the
// store of XDG_CONFIG_HOME, each with the number for a new format counted just before, then
// deletes the even-numbered ones by the number and row count of a fresh listing, as the format
// manager does.
#include "formatcatalogue.h"
#include "recordingreporter.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    const int count = arguments.at(2).toInt();
    try {
        for (int i = 1; i <= count; ++i) {
            const qsizetype numberForNew = catalogue.ListFormatNames().size();
            catalogue.StoreFormat(arguments.at(1) + QString::number(i), QStringLiteral(".x"),
                                  QString(), QStringLiteral("%F"), QString(), int(numberForNew));
        }
        for (int i = 2; i <= count; i += 2) {
            const QString name = arguments.at(1) + QString::number(i);
            const QStringList names = catalogue.ListFormatNames();
            catalogue.DeleteFormat(int(names.indexOf(name)), name, int(names.size() + 1));
        }
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
