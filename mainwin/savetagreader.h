#pragma once

#include "playlist.h"
#include "tagjob.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QProgressDialog;
class QTimer;
class QWidget;

// Reads the tags a save needs on the tag pool while the window's events go on, the window kept
// from input meanwhile; past half a second a window-modal progress dialog offers Cancel.
// finished() tells the end.
class SaveTagReader : public QObject
{
    Q_OBJECT

public:
    SaveTagReader(const PlayList &entries, QWidget *window);
    ~SaveTagReader() override;

    // Starts the reading, which finished() ends; false when no tag is unknown (nothing to read,
    // no signal follows).
    bool start();
    bool reading() const { return m_job != nullptr; }
    // The entries with their tags read, once finished(true).
    PlayList takeEntries() { return std::move(m_read); }

signals:
    // The reading ended: read false when the user cancelled.
    void finished(bool read);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take();
    void end(bool read);

    QWidget *m_window;
    PlayList m_read;
    std::shared_ptr<TagJob> m_job;
    qsizetype m_toDo = 0;
    qsizetype m_done = 0;
    std::vector<TagJob::Found> m_found;
    QPointer<QProgressDialog> m_dialog;
    QTimer *m_poll;
};
