// Several tool processes store and delete formats in one store at once while this process
// walks the catalogue as the window does: no format is lost or doubled, every walk is whole.

#include "clirunner.h"
#include "formatcatalogue.h"
#include "recordingreporter.h"
#include "settingsstore.h"
#include "tempconfig.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

struct Worker
{
    QList<QStringList> commands;
    int next = 0;
    std::unique_ptr<QProcess> process;
};

QStringList Store(const QString &name, const QString &header)
{
    return {QStringLiteral("store-format"), name,
            QStringLiteral("--extension"),  QStringLiteral(".") + name.toLower(),
            QStringLiteral("--header"),     header,
            QStringLiteral("--body"),       QStringLiteral("%F")};
}

QSet<QString> Lowered(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &name : names)
        set.insert(name.toLower());
    return set;
}

} // namespace

class ConcurrentStore : public QObject
{
    Q_OBJECT

private slots:
    void parallelStoresAndDeletesLoseNothing();
};

void ConcurrentStore::parallelStoresAndDeletesLoseNothing()
{
    TempConfig config;
    RecordingReporter reporter;
    SettingsStore store(reporter);
    FormatCatalogue catalogue(store, reporter);
    QStringList kept;
    for (int i = 0; i < 5; ++i) {
        kept.append(QStringLiteral("Keep-%1").arg(i));
        catalogue.StoreFormat(kept.last(), kept.last().toLower(), QString(), QStringLiteral("%F"),
                              QString(), i);
    }

    // Each worker stores its own formats, deletes every other one, rewrites one shared format
    // under changing letter case, and reads the catalogue in between.
    const QStringList sharedSpellings{QStringLiteral("Shared"), QStringLiteral("SHARED"),
                                      QStringLiteral("shared")};
    QStringList expected = kept;
    expected.append(QStringLiteral("Shared"));
    std::vector<Worker> workers(5);
    for (int k = 0; k < int(workers.size()); ++k) {
        QList<QStringList> &commands = workers[k].commands;
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("W%1-%2").arg(k).arg(i);
            commands.append(Store(name, QStringLiteral("worker %1 round %2").arg(k).arg(i)));
            if (i % 2 == 1)
                commands.append(
                    {QStringLiteral("delete-format"), QStringLiteral("W%1-%2").arg(k).arg(i - 1)});
            if (i % 3 == 0)
                commands.append(Store(sharedSpellings[(k + i) % 3],
                                      QStringLiteral("shared by %1 at %2").arg(k).arg(i)));
            commands.append({i % 2 ? QStringLiteral("formats") : QStringLiteral("filter")});
        }
    }
    for (int k = 0; k < int(workers.size()); ++k)
        for (int i = 1; i < 12; i += 2)
            expected.append(QStringLiteral("W%1-%2").arg(k).arg(i));

    auto startNext = [](Worker &worker) {
        worker.process = std::make_unique<QProcess>();
        worker.process->setProgram(CliRunner::Program());
        worker.process->setArguments(worker.commands[worker.next++]);
        worker.process->start();
    };
    for (Worker &worker : workers)
        startNext(worker);

    int walks = 0;
    int running = int(workers.size());
    while (running > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        running = 0;
        for (Worker &worker : workers) {
            if (!worker.process)
                continue;
            if (worker.process->state() != QProcess::NotRunning) {
                ++running;
                continue;
            }
            const QByteArray err = worker.process->readAllStandardError();
            QVERIFY2(worker.process->exitStatus() == QProcess::NormalExit &&
                         worker.process->exitCode() == 0,
                     qPrintable(worker.process->arguments().join(QLatin1Char(' ')) +
                                QStringLiteral(": ") + QString::fromUtf8(err)));
            if (worker.process->arguments().constFirst() == QLatin1String("formats")) {
                const QStringList names = QString::fromUtf8(worker.process->readAllStandardOutput())
                                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                QCOMPARE(Lowered(names).size(), names.size());
                QCOMPARE(names.mid(0, kept.size()), kept);
            }
            if (worker.next < worker.commands.size()) {
                startNext(worker);
                ++running;
            } else {
                worker.process.reset();
            }
        }

        // The window's reads, between the others' writes.
        const QStringList names = catalogue.ListFormatNames();
        ++walks;
        QCOMPARE(Lowered(names).size(), names.size());
        QCOMPARE(names.mid(0, kept.size()), kept);
        QVERIFY(catalogue.BuildDialogFilter().endsWith(QLatin1String("All Files|*.*")));
        QThread::msleep(10); // a window reads when the user acts, not in a busy loop
    }
    qInfo("%d walks while the workers ran", walks);
    QCOMPARE(reporter.messages.size(), 0);

    const QStringList names = catalogue.ListFormatNames();
    QCOMPARE(names.size(), expected.size());
    QCOMPARE(Lowered(names), Lowered(expected));
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(store.ReadSetting(QStringLiteral("Index"), QString::number(i)), names[i]);
    for (int i = names.size(); i < names.size() + 40; ++i)
        QCOMPARE(
            store.ReadSetting(QStringLiteral("Index"), QString::number(i), QStringLiteral("-")),
            QStringLiteral("-"));
    QCOMPARE(store.ReadSetting(QStringLiteral("Index"), QStringLiteral("?"), QStringLiteral("-")),
             QStringLiteral("-"));
    for (const QString &name : names)
        QCOMPARE(catalogue.LoadFormat(name).extension, QStringLiteral(".") + name.toLower());
}

QTEST_GUILESS_MAIN(ConcurrentStore)
#include "tst_concurrentstore.moc"
