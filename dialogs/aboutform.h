#pragma once

#include <QDialog>
#include <QString>

class AddressSpot;
class QLabel;
class Reporter;

// The About box: a borderless picture with the program's title and credits and two hot spots,
// one opening a mail to the author, the other the author's web page. A click elsewhere closes it.
// From the keyboard: Esc closes it, and so do Enter and Space while no spot has the focus; Tab
// reaches the two spots, where Enter or Space opens the address and the box stays.
class AboutForm : public QDialog
{
    Q_OBJECT

public:
    // The build's own addresses.
    static QString authorEmail();
    static QString authorWeb();

    explicit AboutForm(Reporter &reporter, QWidget *parent = nullptr,
                       const QString &email = authorEmail(), const QString &web = authorWeb());

    // Whether a point in twips lies in a hot spot; the bounds are exclusive.
    static bool inEmailHotSpot(double x, double y);
    static bool inWebHotSpot(double x, double y);

    QLabel *Web() const { return m_web; }
    QLabel *Email() const { return m_email; }
    AddressSpot *webSpot() const { return m_webSpot; }
    AddressSpot *emailSpot() const { return m_emailSpot; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void openAddress(const QString &address);

    Reporter &m_reporter;
    QString m_emailAddress;
    QString m_webAddress;
    QLabel *m_web;
    QLabel *m_email;
    AddressSpot *m_emailSpot;
    AddressSpot *m_webSpot;
    bool m_pressed = false;
};
