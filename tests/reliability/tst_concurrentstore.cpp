// Several tool processes store and delete formats in one store at once while the window, open
// on the same store, walks its catalogue: no format is lost or doubled, every walk is whole.

#include "boxcloser.h"
#include "clirunner.h"
#include "formatcatalogue.h"
#include "settingsstore.h"
#include "tempconfig.h"
#include "testwindow.h"

#include <QEventLoop>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// One queue of commands run strictly one after another. next is the position of the command to
// start next, and process is replaced for each one.
struct Worker
{
    QList<QStringList> commands;
    int next = 0;
    std::unique_ptr<QProcess> process;
};

QStringList storeCommand(const QString &name, const QString &header)
{
    return {QStringLiteral("store-format"), name,
            QStringLiteral("--extension"),  QStringLiteral(".") + name.toLower(),
            QStringLiteral("--header"),     header,
            QStringLiteral("--body"),       QStringLiteral("%F")};
}

QSet<QString> lowered(const QStringList &names)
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
    void burstsOfStoresAndDeletesLoseNothing();
};

void ConcurrentStore::parallelStoresAndDeletesLoseNothing()
{
    TempConfig config;
    BoxCloser closer;
    TestWindow window;
    window.start(QString());
    SettingsStore &store = window.settingsStore();
    FormatCatalogue &catalogue = window.formatCatalogue();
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
    // Enough processes that lookups and writes of different ones interleave many times.
    constexpr int Rounds = 30;
    std::vector<Worker> workers(5);
    for (int k = 0; k < int(workers.size()); ++k) {
        QList<QStringList> &commands = workers[k].commands;
        for (int i = 0; i < Rounds; ++i) {
            const QString name = QStringLiteral("W%1-%2").arg(k).arg(i);
            commands.append(storeCommand(name, QStringLiteral("worker %1 round %2").arg(k).arg(i)));
            if (i % 2 == 1)
                commands.append(
                    {QStringLiteral("delete-format"), QStringLiteral("W%1-%2").arg(k).arg(i - 1)});
            if (i % 5 == 0)
                commands.append(storeCommand(sharedSpellings[(k + i) % 3],
                                             QStringLiteral("shared by %1 at %2").arg(k).arg(i)));
            if (i % 3 == 0)
                commands.append({i % 2 ? QStringLiteral("formats") : QStringLiteral("filter")});
        }
    }
    for (int k = 0; k < int(workers.size()); ++k)
        for (int i = 1; i < Rounds; i += 2)
            expected.append(QStringLiteral("W%1-%2").arg(k).arg(i));

    // Each worker starts its next command the moment the last one ends; the window reads on a
    // timer, as a user's actions would, between the others' writes.
    QStringList problems;
    int running = 0;
    QEventLoop loop;
    std::function<void(Worker &)> startNext = [&](Worker &worker) {
        worker.process = std::make_unique<QProcess>();
        QProcess *process = worker.process.get();
        process->setProgram(CliRunner::program());
        process->setArguments(worker.commands[worker.next++]);
        connect(process, &QProcess::finished, this, [&, process, &worker = worker] {
            const QString command = process->arguments().join(QLatin1Char(' '));
            if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
                problems.append(command + QStringLiteral(": ") +
                                QString::fromUtf8(process->readAllStandardError()));
            if (process->arguments().constFirst() == QLatin1String("formats")) {
                const QStringList names = QString::fromUtf8(process->readAllStandardOutput())
                                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (lowered(names).size() != names.size() || names.mid(0, kept.size()) != kept)
                    problems.append(command + QStringLiteral(" listed ") + names.join(u','));
            }
            if (worker.next < worker.commands.size()) {
                QTimer::singleShot(0, this, [&] { startNext(worker); });
            } else if (--running == 0) {
                loop.quit();
            }
        });
        process->start();
    };
    int walks = 0;
    QTimer windowReads;
    connect(&windowReads, &QTimer::timeout, this, [&] {
        const QStringList names = catalogue.ListFormatNames();
        ++walks;
        if (lowered(names).size() != names.size() || names.mid(0, kept.size()) != kept)
            problems.append(QStringLiteral("the window listed ") + names.join(u','));
        if (!catalogue.BuildDialogFilter().endsWith(QLatin1String("All Files|*.*")))
            problems.append(QStringLiteral("the window's filter is cut short"));
    });
    windowReads.start(25);
    for (Worker &worker : workers) {
        ++running;
        startNext(worker);
    }
    loop.exec();
    windowReads.stop();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    qInfo("%d walks while the workers ran", walks);
    QCOMPARE(closer.texts, QStringList());

    const QStringList names = catalogue.ListFormatNames();
    QCOMPARE(names.size(), expected.size());
    QCOMPARE(lowered(names), lowered(expected));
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

// Many tool processes started in the same instant, each adding (then deleting) a different
// format: every lookup of the next free number or of a format's number races the others.
void ConcurrentStore::burstsOfStoresAndDeletesLoseNothing()
{
    TempConfig config;
    BoxCloser closer;
    TestWindow window;
    window.start(QString());
    FormatCatalogue &catalogue = window.formatCatalogue();

    // Every command either does what it says or says that it did nothing; the store made by
    // the first burst may refuse some of its racers (the file came into being under them).
    QStringList problems;
    const QString storePath = config.storePath();
    const auto burst = [&](const QList<QStringList> &commands) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList &arguments : commands) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(CliRunner::program(), arguments);
        }
        const QStringList names = catalogue.ListFormatNames(); // the window reads meanwhile
        if (lowered(names).size() != names.size())
            problems.append(QStringLiteral("the window listed ") + names.join(u','));
        QList<bool> done;
        for (const auto &process : processes) {
            const bool finished =
                process->waitForFinished(60000) && process->exitStatus() == QProcess::NormalExit;
            const QString err = QString::fromUtf8(process->readAllStandardError());
            done.append(finished && process->exitCode() == 0);
            if (!done.last() && !(finished && process->exitCode() == 4 && err.contains(storePath)))
                problems.append(process->arguments().join(u' ') + QStringLiteral(": ") + err);
        }
        return done;
    };

    constexpr int Width = 12;
    QStringList expected;
    for (int round = 0; round < 20; ++round) {
        QStringList names;
        QList<QStringList> commands;
        for (int k = 0; k < Width; ++k) {
            names.append(QStringLiteral("B%1-%2").arg(round).arg(k));
            commands.append(storeCommand(names.last(), QString()));
        }
        const QList<bool> done = burst(commands);
        for (int k = 0; k < Width; ++k)
            if (done[k])
                expected.append(names[k]);
    }
    QVERIFY(expected.size() > 19 * Width);
    for (int round = 0; round < 10; ++round) {
        QList<QStringList> commands;
        for (int k = 0; k < Width && !expected.isEmpty(); ++k)
            commands.append(
                {QStringLiteral("delete-format"), expected.takeAt(k * 5 % expected.size())});
        const QList<bool> done = burst(commands);
        if (done.contains(false))
            problems.append(QStringLiteral("a deletion failed in round %1").arg(round));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    const QStringList names = catalogue.ListFormatNames();
    QCOMPARE(names.size(), expected.size());
    QCOMPARE(lowered(names), lowered(expected));
    for (const QString &name : names)
        QCOMPARE(catalogue.LoadFormat(name).extension, QStringLiteral(".") + name.toLower());
    QCOMPARE(closer.texts, QStringList());
}

QTEST_MAIN(ConcurrentStore)
#include "tst_concurrentstore.moc"
