#include "testwindow.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Longer than any load a test makes, short enough to end a test that waits in vain.
constexpr int EndTimeout = 60000;

} // namespace

WindowServices::WindowServices()
    : store(reporter), catalogue(store, reporter), writer(catalogue, reporter)
{}

TestWindow::TestWindow() : MainWin(store, catalogue, writer, reporter)
{
    reporter.attach(*this, catalogue);
}

void TestWindow::start(const QString &commandLine)
{
    MainWin::start(commandLine);
    if (!QTest::qWaitFor([this] { return hasStarted(); }, EndTimeout))
        qWarning("the start did not end");
}

void TestWindow::LoadPlayList(const QString &path, const QString &defaultFolder,
                              const PlayListChannel &channel)
{
    if (loading())
        return; // the window starts no second load
    QSignalSpy ended(this, &MainWin::playListLoadEnded);
    MainWin::LoadPlayList(path, defaultFolder, channel);
    if (!QTest::qWaitFor([&ended] { return !ended.isEmpty(); }, EndTimeout))
        qWarning("the load did not end");
}
