#include "aboutform.h"

#include "addressspot.h"
#include "failure.h"
#include "opendocument.h"
#include "palette.h"
#include "pictures.h"
#include "reporter.h"
#include "systemnames.h"
#include "twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

QLabel *addressLabel(const QString &text, const QRect &twips, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(twipsToPixels(twips));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    // It shows through to the picture's grey band.
    setTextFor(label, Colour::FormGrey);
    // The box, not the label, follows the pointer, also over a shown label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

bool between(double low, double value, double high)
{
    return low < value && value < high;
}

} // namespace

QString AboutForm::authorEmail()
{
    return QStringLiteral(TALLOMIR_AUTHOR_EMAIL);
}

QString AboutForm::authorWeb()
{
    return QStringLiteral(TALLOMIR_AUTHOR_WEB);
}

bool AboutForm::inEmailHotSpot(double x, double y)
{
    return between(420, x, 795) && between(1540, y, 1915);
}

bool AboutForm::inWebHotSpot(double x, double y)
{
    return between(3250, x, 3625) && between(1540, y, 1915);
}

AboutForm::AboutForm(Reporter &reporter, QWidget *parent, const QString &email, const QString &web)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_reporter(reporter),
      m_emailAddress(email), m_webAddress(web),
      m_web(addressLabel(web, {930, 1545, 2175, 255}, "Web", this)),
      m_email(addressLabel(email, {930, 1550, 2175, 255}, "Email", this)),
      m_emailSpot(new AddressSpot(
          tr("Write a mail to %1").arg(email),
          readableOn(colourFromCode(Colour::FormGrey), palette().color(QPalette::WindowText)),
          this)),
      m_webSpot(new AddressSpot(
          tr("Open the web page %1").arg(web),
          readableOn(colourFromCode(Colour::FormGrey), palette().color(QPalette::WindowText)),
          this))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About Tallomir"));
    setFixedSize(twipsToPixels(QSize(4020, 2340)));
    setMouseTracking(true);

    // The spots stand over the icons of the hot spots, on the picture's grey band.
    m_emailSpot->setObjectName(QStringLiteral("EmailSpot"));
    m_emailSpot->setGeometry(twipsToPixels(QRect(420, 1540, 375, 375)));
    connect(m_emailSpot, &AddressSpot::clicked, this,
            [this] { openAddress(QStringLiteral("mailto:") + m_emailAddress); });
    m_webSpot->setObjectName(QStringLiteral("WebSpot"));
    m_webSpot->setGeometry(twipsToPixels(QRect(3250, 1540, 375, 375)));
    connect(m_webSpot, &AddressSpot::clicked, this,
            [this] { openAddress(QStringLiteral("http://") + m_webAddress); });
    setTabOrder(m_emailSpot, m_webSpot);

    // The box itself holds the focus when it opens, so that no spot has it until Tab.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    centreOnScreen(this, QSize(4020, 2340));
}

void AboutForm::keyPressEvent(QKeyEvent *event)
{
    // A focused spot takes its own Enter and Space; what arrives here closes the box.
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            accept();
        return;
    default:
        event->ignore();
    }
}

void AboutForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Pictures::aboutPicture());
}

void AboutForm::mouseMoveEvent(QMouseEvent *event)
{
    const double x = pixelsToTwips(1) * event->position().x();
    const double y = pixelsToTwips(1) * event->position().y();
    m_email->setVisible(inEmailHotSpot(x, y));
    m_web->setVisible(inWebHotSpot(x, y));
}

void AboutForm::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void AboutForm::mouseReleaseEvent(QMouseEvent *event)
{
    // A click: pressed and released on the box. What it does follows the labels, as the last
    // pointer move left them, not the click's position.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_email->isVisible())
        openAddress(QStringLiteral("mailto:") + m_emailAddress);
    else if (m_web->isVisible())
        openAddress(QStringLiteral("http://") + m_webAddress);
    else
        accept();
}

void AboutForm::openAddress(const QString &address)
{
    try {
        OpenDocument(address);
    } catch (const Failure &failure) {
        if (failure.number() != Failure::NotOpened)
            throw;
        m_reporter.failed(tr("No program could open %1.").arg(address), ProgramName);
    }
}
