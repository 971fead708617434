#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The status bar over the lists' feet: the displayed folder, and at its right end the progress
// of the tags being read, or of a load with its Cancel button in front of it.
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
    // A load's; "" hides it and its button.
    void SetLoadProgress(const QString &text);
    QString LoadProgress() const;
    QPushButton *CancelButton() const { return m_cancel; }
    // At geometry, in pixels, the bar filling it.
    void Place(const QRect &geometry);

signals:
    void cancelClicked();

private:
    // Each at the bar's right end, as wide as its text needs.
    void PlaceAtRightEnd(QWidget *widget, int width);

    QLabel *m_bar;
    QLabel *m_progress;
    QWidget *m_load;
    QLabel *m_loadText;
    QPushButton *m_cancel;
};
