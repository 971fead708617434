#pragma once

#include <QObject>

class PlayListLoader;
class QAction;
class QTimer;
class StatusLine;

// A load's progress in the status bar with its Cancel button, shown only once the load takes
// long enough to be noticed and then kept up to date. While a load is under way Open waits and
// Cancel answers.
class LoadProgress : public QObject
{
    Q_OBJECT

public:
    LoadProgress(PlayListLoader *loader, StatusLine *statusLine, QAction *open, QAction *cancel,
                 QObject *parent);

private:
    void setBusy(bool busy);
    void showProgress();

    PlayListLoader *m_loader;
    StatusLine *m_statusLine;
    QAction *m_open;
    QAction *m_cancel;
    QTimer *m_delay;
    QTimer *m_refresh;
};
