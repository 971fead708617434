#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class PlayListModel;

// The play list in a few words for the status bar: its entries and their total length, as
// "1,204 files, 3:12:07" ("+" after it when some lengths are unknown; "" for an empty list).
// Worked out again a moment after the list or its tags change, once for a burst of changes.
class ListSummary : public QObject
{
    Q_OBJECT

public:
    explicit ListSummary(const PlayListModel *model, QObject *parent = nullptr);

    QString text() const { return m_text; }
    // count entries, knownSeconds their known lengths' sum; someUnknown: some lengths unknown.
    static QString text(qint64 count, qint64 knownSeconds, bool someUnknown);

signals:
    void changed(const QString &text);

private:
    void update();

    const PlayListModel *m_model;
    QTimer m_delay;
    QString m_text;
};
