#include "codewindow.h"

#include "templatecodes.h"
#include "twips.h"
#include "windowstatekeeper.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>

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
QString newCodesText(bool translated)
{
    constexpr int Indent = 5;
    QStringList lines;
    for (const QString &source : TemplateCodes::legendLines()) {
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
bool isFixedPitch(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
    return qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char('i')), advance) &&
           qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(' ')), advance);
}

QFont legendFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.25);
    if (isFixedPitch(font))
        return font;
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    return font;
}

double advance(const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
}

} // namespace

const QString CodeWindow::Legend = QString::fromUtf8(LegendSource);
const QStringList CodeWindow::NewCodes = TemplateCodes::legendLines();

CodeWindow::CodeWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_newCodes(new QLabel(newCodesText(true), this))
{
    setWindowTitle(tr("Codes"));
    // Brought forward beside the manager, never given the keyboard: a click on it leaves the
    // typing where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    WindowStateKeeper::keep(this);
    setFixedSize(twipsToPixels(QSize(2880, 1800)));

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
    QFont font = legendFont();
    while (advance(font) * (CharactersPerLine + 0.5) > inside.width() &&
           QFontInfo(font).pixelSize() > 6)
        font.setPixelSize(QFontInfo(font).pixelSize() - 1);
    m_label->setFont(font);
    const int textWidth = int(std::floor(advance(font) * (CharactersPerLine + 0.5)));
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
    const QSize legendSize = twipsToPixels(QSize(2880, 1800));
    m_newCodes->setGeometry(0, legendSize.height(), legendSize.width(), newCodesHeight);
    setFixedSize(legendSize.width(), legendSize.height() + newCodesHeight);
}

QPoint CodeWindow::placement(const QRect &managerFrame, QSize legendFrame, const QRect &area)
{
    const QPoint first = managerFrame.topLeft() + twipsToPixels(QPoint(2865, -1035));
    const auto fits = [&](QPoint topLeft) {
        const QRect place(topLeft, legendFrame);
        return area.contains(place) && !place.intersects(managerFrame);
    };
    if (fits(first))
        return first;
    const int gap = twipsToPixels(120);
    const auto onArea = [&](int x, int y) {
        return QPoint(std::clamp(x, area.left(),
                                 std::max(area.left(), area.right() + 1 - legendFrame.width())),
                      std::clamp(y, area.top(),
                                 std::max(area.top(), area.bottom() + 1 - legendFrame.height())));
    };
    const QPoint sides[] = {
        QPoint(managerFrame.right() + 1 + gap, managerFrame.top()),
        QPoint(managerFrame.left() - gap - legendFrame.width(), managerFrame.top()),
        QPoint(first.x(), managerFrame.top() - gap - legendFrame.height()),
        QPoint(first.x(), managerFrame.bottom() + 1 + gap)};
    for (const QPoint side : sides) {
        // Along the side the legend may slide to stay on the area; across it, it may not.
        const bool leftOrRight = side.y() == managerFrame.top();
        const QPoint slid = leftOrRight ? QPoint(side.x(), onArea(side.x(), side.y()).y())
                                        : QPoint(onArea(side.x(), side.y()).x(), side.y());
        if (fits(slid))
            return slid;
    }
    // No side has room: the side, moved onto the area, that covers the least of the manager.
    const auto covered = [&](QPoint topLeft) {
        const QRect overlap = QRect(topLeft, legendFrame).intersected(managerFrame);
        return qint64(overlap.width()) * overlap.height();
    };
    QPoint best = onArea(sides[0].x(), sides[0].y());
    for (const QPoint side : sides) {
        const QPoint moved = onArea(side.x(), side.y());
        if (covered(moved) < covered(best))
            best = moved;
    }
    return best;
}

void CodeWindow::placeBeside(const QRect &managerFrame, const QMargins &margins)
{
    const QScreen *screen = QGuiApplication::screenAt(managerFrame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize frame = size().grownBy(margins);
    move(placement(managerFrame, frame, screen->availableGeometry()));
}

QString CodeWindow::codeList() const
{
    // The legend's entries are padded with blanks to their lines: one entry a line here.
    static const QRegularExpression entryStart(QStringLiteral("\\s+(?=%. - )"));
    QStringList entries;
    for (const QString &entry : m_label->text().split(entryStart, Qt::SkipEmptyParts))
        entries.append(entry.simplified());
    // An entry longer than a line goes on in lines that begin with blanks.
    for (const QString &line : m_newCodes->text().split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u' ') && !entries.isEmpty())
            entries.last() += u' ' + line.simplified();
        else
            entries.append(line.simplified());
    }
    return entries.join(u'\n');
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
