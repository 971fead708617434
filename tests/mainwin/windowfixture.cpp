/*
 * Gives each window test its own configuration, a current folder with four files, and a window
 * whose two models are watched by testers. init must come before newWindow, and cleanup takes
 * everything down in reverse.
 */
#include "windowfixture.h"

#include "filelistmodel.h"
#include "playlistmodel.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

QStringList namesOf(const MainWin &window)
{
    QStringList names;
    for (const PlayListEntry &entry : window.playListEntries()->entries())
        names.append(entry.fileName);
    return names;
}

void WindowFixture::init()
{
    config = std::make_unique<TempConfig>();
    folder = std::make_unique<QTemporaryDir>();
    for (const char *name : {"a.mp3", "b.mp3", "c.mp3", "d.wav"})
        writeAll(folder->filePath(QString::fromLatin1(name)));
    savedCurrent = QDir::currentPath();
    QDir::setCurrent(folder->path());
}

void WindowFixture::cleanup()
{
    // The testers hold on to models reached through the window, so they go first. The current
    // folder is left before it is deleted, as some systems refuse to remove a folder in use.
    playListTester.reset();
    fileTester.reset();
    window.reset();
    QDir::setCurrent(savedCurrent);
    folder.reset();
    config.reset();
}

TestWindow *WindowFixture::newWindow(const QString &commandLine, bool show)
{
    playListTester.reset();
    fileTester.reset();
    window = std::make_unique<TestWindow>();
    playListTester = std::make_unique<QAbstractItemModelTester>(
        window->playListEntries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    fileTester = std::make_unique<QAbstractItemModelTester>(
        window->fileNames(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The testers are attached by now, so they also see the changes that start makes to the
    // models.
    window->start(commandLine);
    if (show) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
    }
    return window.get();
}
