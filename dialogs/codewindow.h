#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

// The code legend: a small tool window beside the format manager that lists the template codes.
// It opens and closes with the manager and has no way of its own to close.
class CodeWindow : public QWidget
{
    Q_OBJECT

public:
    // The legend's text in English, the source language; the window shows its translation.
    // Its blank runs fill each entry so that, wrapped at the label's width in the fixed-pitch
    // font, every filled entry starts a line of its own.
    static const QString Legend;
    // The codes added since, an entry each (English), shown below the legend's text; an entry
    // longer than a line goes on in lines that begin with blanks.
    static const QStringList NewCodes;
    // Characters per line that the label's text width is fitted to.
    static constexpr int CharactersPerLine = 27;

    explicit CodeWindow(QWidget *parent = nullptr);

    // Where the legend's frame goes, all in pixels: at its first place (right of the manager's
    // left edge and above its top edge) when it covers no part of the manager there and lies on
    // the screen's area; otherwise beside the manager (right, left, above, below: the first
    // side with room), and failing all, at the first place moved onto the area.
    static QPoint placement(const QRect &managerFrame, QSize legendFrame, const QRect &area);
    // Places the legend by placement() for the manager's frame, the legend's frame taken as its
    // size grown by margins. It does not follow the manager afterwards.
    void placeBeside(const QRect &managerFrame, const QMargins &margins);

    // The codes one a line, as the legend lists them: what screen readers give for the boxes
    // that take the codes.
    QString codeList() const;

    QLabel *label() const { return m_label; }
    QLabel *newCodesLabel() const { return m_newCodes; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QLabel *m_newCodes = nullptr;
};
