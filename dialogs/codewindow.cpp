#include "codewindow.h"

#include "templatecodes.h"
#include "twips.h"
#include "windowstatekeeper.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

//: Wrapped at 27 characters a line: pad each entry with blanks so that the next starts a line.
const char LegendSource[] = QT_TRANSLATE_NOOP(
    "CodeWindow",
    "%D - Displayed folder     %N - Total number of files  %n - Current file number    "
    "%f - Current file name      %d - Current file folder    %F - Current Full File           "
    "Name (folder and name) %% - % Sign");

// The codes' lines, each wrapped at the line's width, its later lines indented under the text
// after the code's " - ".
QString NewCodesText(bool translated)
{
    constexpr int Indent = 5;
    QStringList lines;
    for (const QString &source : TemplateCodes::LegendLines()) {
        QString entry = translated ? CodeWindow::tr(source.toUtf8().constData()) : source;
        QString indent;
        while (entry.size() > CodeWindow::CharactersPerLine) {
            const qsizetype blank = entry.lastIndexOf(u' ', CodeWindow::CharactersPerLine);
            if (blank <= Indent)
                break;
            lines.append(entry.left(blank));
            indent = QString(Indent, u' ');
            entry = indent + entry.mid(blank + 1);
        }
        lines.append(entry);
    }
    return lines.join(u'\n');
}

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

const QString CodeWindow::Legend = QString::fromUtf8(LegendSource);
const QStringList CodeWindow::NewCodes = TemplateCodes::LegendLines();

CodeWindow::CodeWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_newCodes(new QLabel(NewCodesText(true), this))
{
    setWindowTitle(tr("Codes"));
    // Brought forward beside the manager, never given the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    WindowStateKeeper::keep(this);
    setFixedSize(TwipsToPixels(QSize(2880, 1800)));

    // The border goes round the whole window; the text inside it is narrowed on its own, since
    // a frame's lines follow its contents' margins.
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("Border"));
    box->setGeometry(rect());
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    m_label = new QLabel(tr(LegendSource), box);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The entries line up only when a line holds CharactersPerLine characters, not one more:
    // narrow the text area to that (half a character to spare), shrinking the font if needed.
    const QRect inside = box->contentsRect();
    QFont font = LegendFont();
    while (Advance(font) * (CharactersPerLine + 0.5) > inside.width() &&
           QFontInfo(font).pixelSize() > 6)
        font.setPixelSize(QFontInfo(font).pixelSize() - 1);
    m_label->setFont(font);
    const int textWidth = int(std::floor(Advance(font) * (CharactersPerLine + 0.5)));
    m_label->setGeometry(inside.left(), inside.top(), std::min(textWidth, inside.width()),
                         inside.height());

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

void CodeWindow::placeBeside(QPoint managerTopLeft)
{
    move(managerTopLeft + TwipsToPixels(QPoint(2865, -1035)));
}

void CodeWindow::closeEvent(QCloseEvent *event)
{
    // The window manager's close is refused: the legend closes with the manager. The program's
    // own closing (the manager's, the application's quit) goes through, or a quit would stop here.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}
