#pragma once

#include <QWidget>

class QLabel;

// The status bar over the lists' feet: the displayed folder, and at its right end the progress
// of the tags being read.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent);

    void SetText(const QString &text);
    QString Text() const;
    // "" hides it.
    void SetProgress(const QString &text);
    // "" while hidden.
    QString Progress() const;
    // At geometry, in pixels, the bar filling it.
    void Place(const QRect &geometry);

private:
    QLabel *m_bar;
    QLabel *m_progress;
};
