#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The status bar over the lists' feet: the displayed folder, and at its right end the play
// list's summary (its entries and length), in whose place the progress of the tags being read
// shows while they are read, or of a load with its Cancel button in front of it.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent);

    void setText(const QString &text);
    QString text() const;
    // "" hides it.
    void setProgress(const QString &text);
    // "" while hidden.
    QString progress() const;
    // The list's entries and length; "" hides it.
    void setSummary(const QString &text);
    // "" while hidden (also while the tags' progress takes its place).
    QString summary() const;
    // A load's; "" hides it and its button.
    void setLoadProgress(const QString &text);
    QString loadProgress() const;
    QPushButton *cancelButton() const { return m_cancel; }
    // At geometry, in pixels, the bar filling it.
    void place(const QRect &geometry);

signals:
    void cancelClicked();

private:
    // Each at the bar's right end, as wide as its text needs.
    void placeAtRightEnd(QWidget *widget, int width);
    // The summary, unless the tags' progress has its place.
    void showSummaryOrProgress();

    QLabel *m_bar;
    QLabel *m_progress;
    QLabel *m_summary;
    QWidget *m_load;
    QLabel *m_loadText;
    QPushButton *m_cancel;
};
