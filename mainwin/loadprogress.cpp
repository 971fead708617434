/*
 * Follows the loader's busyChanged to show in the status line how much has been read. A load
 * starts a 300 ms delay; when that runs out, the first text appears and a 100 ms timer keeps it
 * current, so a load of 200 ms shows nothing.
 */
#include "loadprogress.h"

#include "playlistloader.h"
#include "statusline.h"

#include <QAction>
#include <QLocale>
#include <QTimer>

LoadProgress::LoadProgress(PlayListLoader *loader, StatusLine *statusLine, QAction *open,
                           QAction *cancel, QObject *parent)
    : QObject(parent), m_loader(loader), m_statusLine(statusLine), m_open(open), m_cancel(cancel),
      m_delay(new QTimer(this)), m_refresh(new QTimer(this))
{
    connect(statusLine, &StatusLine::cancelClicked, loader, &PlayListLoader::cancel);
    m_delay->setSingleShot(true);
    m_delay->setInterval(300);
    m_refresh->setInterval(100);
    connect(m_delay, &QTimer::timeout, this, [this] {
        showProgress();
        m_refresh->start();
    });
    connect(m_refresh, &QTimer::timeout, this, &LoadProgress::showProgress);
    connect(loader, &PlayListLoader::busyChanged, this, &LoadProgress::setBusy);
}

void LoadProgress::setBusy(bool busy)
{
    // A second load would have to wait for the first; the list itself stays free to edit, as
    // the worker reads into a list of its own.
    m_open->setEnabled(!busy);
    m_cancel->setEnabled(busy);
    if (busy) {
        m_delay->start();
        return;
    }
    // Either timer may be running, depending on how long the load took. Both stop before the text
    // is emptied, or a late timeout would bring it back.
    m_delay->stop();
    m_refresh->stop();
    m_statusLine->setLoadProgress(QString());
}

void LoadProgress::showProgress()
{
    const QLocale locale;
    const qint64 size = m_loader->size();
    // Without a size above 0 there is no total to name, so only the bytes read are given.
    m_statusLine->setLoadProgress(
        size > 0 ? tr("Reading %1 of %2 bytes")
                       .arg(locale.toString(m_loader->bytesRead()), locale.toString(size))
                 : tr("Reading %1 bytes").arg(locale.toString(m_loader->bytesRead())));
}
