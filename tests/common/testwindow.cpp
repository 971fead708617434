/*
 * Builds the services, then the window on them, and last attaches the reporter to both.
 */
#include "testwindow.h"

WindowServices::WindowServices()
    : store(reporter), catalogue(store, reporter), reader(catalogue, reporter),
      writer(catalogue, reporter)
{}

TestWindow::TestWindow() : MainWin(store, catalogue, reader, writer, reporter)
{
    reporter.Attach(*this, catalogue);
}
