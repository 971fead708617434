#include "codewindow.h"

#include "twips.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

const QString CodeWindow::Legend = QStringLiteral(
    "%D - Displayed folder     %N - Total number of files  %n - Current file number    "
    "%f - Current file name      %d - Current file folder    %F - Current Full File           "
    "Name (folder and name) %% - % Sign");

const QStringList CodeWindow::NewCodes = {QStringLiteral("%r - Path relative to list"),
                                          QStringLiteral("%u - Full name as file URI")};

namespace {

// Measured rather than asked: some fixed-pitch fonts do not say that they are.
bool IsFixedPitch(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
    return qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char('i')), advance) &&
           qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(' ')), advance);
}

QFont LegendFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.25);
    if (IsFixedPitch(font))
        return font;
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    return font;
}

double Advance(const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
}

} // namespace

CodeWindow::CodeWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(Legend, this)), m_newCodes(new QLabel(NewCodes.join(u'\n'), this))
{
    setWindowTitle(QStringLiteral("Codes"));
    setFixedSize(TwipsToPixels(QSize(2880, 1800)));

    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(TwipsToPixels(QRect(0, 0, 2895, 1815)));
    m_label->setFrameShape(QFrame::Box);
    m_label->setLineWidth(1);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The entries line up only when a line holds CharactersPerLine characters, not one more:
    // narrow the text area to that (half a character to spare), shrinking the font if needed.
    const int available = m_label->contentsRect().width();
    QFont font = LegendFont();
    while (Advance(font) * (CharactersPerLine + 0.5) > available && QFontInfo(font).pixelSize() > 6)
        font.setPixelSize(QFontInfo(font).pixelSize() - 1);
    m_label->setFont(font);
    const int textWidth = int(std::floor(Advance(font) * (CharactersPerLine + 0.5)));
    m_label->setContentsMargins(0, 0, qMax(0, available - textWidth), 0);

    // The new codes below the legend's own text, in the same font; the window grows by them.
    m_newCodes->setObjectName(QStringLiteral("Label2"));
    m_newCodes->setFrameShape(QFrame::Box);
    m_newCodes->setLineWidth(1);
    m_newCodes->setTextFormat(Qt::PlainText);
    m_newCodes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_newCodes->setFont(font);
    const int newCodesHeight = m_newCodes->sizeHint().height();
    const QSize legendSize = TwipsToPixels(QSize(2880, 1800));
    m_newCodes->setGeometry(0, legendSize.height(), legendSize.width(), newCodesHeight);
    setFixedSize(legendSize.width(), legendSize.height() + newCodesHeight);
}

void CodeWindow::PlaceBeside(QPoint managerTopLeft)
{
    move(managerTopLeft + TwipsToPixels(QPoint(2865, -1035)));
}

void CodeWindow::closeEvent(QCloseEvent *event)
{
    // Closed only with the manager, which deletes it.
    event->ignore();
}
