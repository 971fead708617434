#pragma once

#include "literals.h"
#include "tempconfig.h"
#include "testwindow.h"

#include <QAbstractItemModelTester>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The file names of the window's play list, in order.
QStringList namesOf(const MainWin &window);

// What a window test runs in: the real store in a temp folder, a temp folder holding a.mp3,
// b.mp3, c.mp3 and d.wav as the current folder, and the window, its two models watched by
// QAbstractItemModelTester. Init and Cleanup go with the test's init() and cleanup().
struct WindowFixture
{
    void init();
    void cleanup();
    // A new window in place of the one before, started with the command line; shown unless told
    // not to.
    TestWindow *newWindow(const QString &commandLine = QString(), bool show = true);

    std::unique_ptr<TempConfig> config;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<QAbstractItemModelTester> playListTester;
    std::unique_ptr<QAbstractItemModelTester> fileTester;
    QString savedCurrent;
};
