// The settings store opening a database file made of the input's bytes. A damaged file must be
// moved aside with its bytes intact and the store must go on working; never a crash.

#include "countingreporter.h"
#include "failure.h"
#include "formatcatalogue.h"
#include "fuzzinput.h"
#include "scratchfolder.h"
#include "settingsstore.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {
struct Fixture
{
    ScratchFolder folder;
    QString storeDir = folder.path() + QStringLiteral("/Tallomir");
    QString storePath = folder.storePath();
};

// True when some file of the store's folder holds exactly bytes.
bool bytesKept(const QString &dir, const QByteArray &bytes)
{
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        QFile file(dir + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
            return true;
    }
    return false;
}
} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QDir(fixture.storeDir).removeRecursively();
    fuzzCheck(QDir().mkpath(fixture.storeDir), "store folder made");
    {
        QFile file(fixture.storePath);
        fuzzCheck(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
                  "database file written");
    }

    CountingReporter reporter;
    bool failed = false;
    try {
        SettingsStore store(reporter, fixture.storePath);
        FormatCatalogue catalogue(store, reporter);
        store.ReadSetting(QStringLiteral("Initialisation"), QStringLiteral("Folder"));
        catalogue.ListFormatNames();
        catalogue.BuildDialogFilter();
        store.WriteSetting(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("v"));
        // Same letter case: a table made by another program need not match without it.
        fuzzCheck(store.ReadSetting(QStringLiteral("Fuzz"), QStringLiteral("Key")) ==
                      QStringLiteral("v"),
                  "a value written is read back");
        catalogue.StoreFormat(QStringLiteral("Fuzz"), QStringLiteral("fz"), QString(),
                              QStringLiteral("%F"), QString(), 0);
        fuzzCheck(catalogue.LoadFormat(QStringLiteral("Fuzz")).extension == QStringLiteral(".fz"),
                  "a stored format is read back");
    } catch (const Failure &failure) {
        fuzzCheck(failure.number() == Failure::AccessError, "only access errors escape");
        failed = true;
    }
    if (failed || reporter.messages > 0)
        fuzzCheck(bytesKept(fixture.storeDir, bytes), "a damaged file's bytes are kept");
    return 0;
}
