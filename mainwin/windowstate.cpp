#include "windowstate.h"

#include "controltable.h"
#include "failure.h"
#include "filterbox.h"
#include "initialisation.h"
#include "listpane.h"
#include "palette.h"
#include "twips.h"
#include "windowreporter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

// Everything here but the showFolder callback is held by reference, so the widgets, folder string,
// store and reporter must outlive this object.
WindowState::WindowState(WindowParts parts, SettingsStore &store, WindowReporter &reporter)
    : m_parts(std::move(parts)), m_store(store), m_reporter(reporter)
{}

void WindowState::restore()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * TwipsPerPixel;
    Initialisation defaults;
    defaults.width = screen.width() * 2.0 / 3.0;
    defaults.height = screen.height() * 2.0 / 3.0;
    defaults.folder = QDir::currentPath();
    defaults.fileTypes = QStringLiteral(".*");
    try {
        apply(readInitialisation(m_store, defaults));
    } catch (const Failure &failure) {
        m_reporter.reportFailure(failure);
        apply(defaults);
    }
}

void WindowState::apply(const Initialisation &state)
{
    QWidget &window = m_parts.window;
    window.resize(std::max(1, twipsToPixels(state.width)), window.height());
    const int outerExtra = window.frameGeometry().height() - window.height();
    window.resize(window.width(),
                  std::max({1, twipsToPixels(state.height),
                            twipsToPixels(Layout::MinimumOuterHeight) - outerExtra}));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * TwipsPerPixel;
    const QSize outer = window.frameGeometry().size() * TwipsPerPixel;
    const double left =
        std::isnan(state.left) ? (screen.width() - outer.width()) / 2.0 : state.left;
    const double top = std::isnan(state.top) ? (screen.height() - outer.height()) / 2.0 : state.top;
    window.move(twipsToPixels(left), twipsToPixels(top));
    // A place and size stored on another screen, or at another scale, may not fit this one.
    keepOnScreen(&window);

    {
        // setFolder refreshes the file view; the filter's own refresh would scan it twice.
        const QSignalBlocker blocker(&m_parts.fileType);
        m_parts.fileType.setText(state.fileTypes);
    }
    m_parts.fileView.setViewMode(state.fileIcons);
    m_parts.playListView.setViewMode(state.listIcons);
    m_parts.setFolder(state.folder);
}

void WindowState::save()
{
    const QWidget &window = m_parts.window;
    // The size and place the window has when shown normally.
    const bool normal = !(window.isMaximized() || window.isMinimized() || window.isFullScreen());
    const QSize size = normal ? window.size() : window.normalGeometry().size();
    const QPoint place = normal ? window.pos() : window.normalGeometry().topLeft();
    Initialisation state;
    state.width = pixelsToTwips(size.width());
    state.height = pixelsToTwips(size.height());
    state.left = pixelsToTwips(place.x());
    state.top = pixelsToTwips(place.y());
    // Only a folder that exists is kept for the next start, which would open on it: the
    // displayed folder may be a text read from a list's %D that names none.
    const QString folder = m_parts.folder();
    if (QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
        state.folder = folder;
    state.fileTypes = m_parts.fileType.text();
    state.fileIcons = m_parts.fileView.viewMode();
    state.listIcons = m_parts.playListView.viewMode();
    writeInitialisation(m_store, state);
}
