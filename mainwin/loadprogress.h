#pragma once

#include <QObject>

class PlayListLoader;
class QAction;
class QTimer;
class QWidget;
class StatusLine;

// A load's progress in the status bar with its Cancel button, shown only once the load takes
// long enough to be noticed and then kept up to date. While a load is under way the Open button
// waits and the cancel key answers.
class LoadProgress : public QObject
{
    Q_OBJECT

public:
    LoadProgress(PlayListLoader *loader, StatusLine *statusLine, QWidget *openButton,
                 QAction *cancelKey, QObject *parent);

private:
    void setBusy(bool busy);
    void showProgress();

    PlayListLoader *m_loader;
    StatusLine *m_statusLine;
    QWidget *m_openButton;
    QAction *m_cancelKey;
    QTimer *m_delay;
    QTimer *m_refresh;
};
