/*
 * Draws one sunken label across the widget and lays three pieces over its right end: the tags'
 * progress, the summary and a load's progress. The setters store a text and then work out what
 * shows and where, so they can be called in any order. No layout ties the three to the bar, so
 * place() has to set their geometry again when the bar's changes.
 */
#include "statusline.h"

#include "controltable.h"
#include "palette.h"
#include "playlistmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

StatusLine::StatusLine(QWidget *parent)
    : QWidget(parent), m_bar(new QLabel(this)), m_progress(new QLabel(m_bar)),
      m_summary(new QLabel(m_bar)), m_load(new QWidget(m_bar)), m_loadText(new QLabel(m_load)),
      m_cancel(new QPushButton(tr("Cancel"), m_load))
{
    setBackground(this, controlRow(Control::StatusHolder).colour);
    setMouseTracking(true);
    // Plain text, so that a folder name that looks like markup is shown as it is.
    m_bar->setTextFormat(Qt::PlainText);
    m_bar->setIndent(4);
    m_bar->setFrameShape(QFrame::StyledPanel);
    m_bar->setFrameShadow(QFrame::Sunken);
    m_progress->setTextFormat(Qt::PlainText);
    m_progress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress->hide();
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_summary->hide();
    auto *layout = new QHBoxLayout(m_load);
    layout->setContentsMargins(0, 0, 4, 0);
    m_loadText->setTextFormat(Qt::PlainText);
    // Clicking it must not take the focus from the lists.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_loadText);
    layout->addWidget(m_cancel);
    m_load->hide();
    connect(m_cancel, &QPushButton::clicked, this, &StatusLine::cancelClicked);
}

void StatusLine::setText(const QString &text)
{
    // A label lays its whole text out on every paint: a folder of megabytes is shown cut.
    m_bar->setText(PlayListModel::shownText(text));
}

// The text as shown, which may be shorter than the one given to setText().
QString StatusLine::text() const
{
    return m_bar->text();
}

void StatusLine::setProgress(const QString &text)
{
    m_progress->setText(text);
    showSummaryOrProgress();
}

void StatusLine::setSummary(const QString &text)
{
    m_summary->setText(text);
    showSummaryOrProgress();
}

QString StatusLine::summary() const
{
    return m_summary->isVisible() ? m_summary->text() : QString();
}

// The summary keeps its text while the progress hides it, and comes back once the progress text is
// empty.
void StatusLine::showSummaryOrProgress()
{
    const bool progress = !m_progress->text().isEmpty();
    m_progress->setVisible(progress);
    m_summary->setVisible(!progress && !m_summary->text().isEmpty());
    placeAtRightEnd(m_progress, m_progress->sizeHint().width() + 8);
    placeAtRightEnd(m_summary, m_summary->sizeHint().width() + 8);
}

// Raised over the other two, which are not hidden: progress() or summary() can still return a text
// while a load covers it.
void StatusLine::setLoadProgress(const QString &text)
{
    m_loadText->setText(text);
    m_load->setVisible(!text.isEmpty());
    m_load->raise();
    placeAtRightEnd(m_load, m_load->sizeHint().width());
}

QString StatusLine::loadProgress() const
{
    return m_load->isVisible() ? m_loadText->text() : QString();
}

// contentsRect() leaves out the bar's frame. A text that needs 500 pixels in a bar 300 wide inside
// gets 300.
void StatusLine::placeAtRightEnd(QWidget *widget, int width)
{
    const QRect inside = m_bar->contentsRect();
    width = std::min(inside.width(), width);
    widget->setGeometry(inside.right() - width, inside.top(), width, inside.height());
}

QString StatusLine::progress() const
{
    return m_progress->isVisible() ? m_progress->text() : QString();
}

void StatusLine::place(const QRect &geometry)
{
    setGeometry(geometry);
    // The bar goes first, because placeAtRightEnd() measures inside it.
    m_bar->setGeometry(0, 0, width(), height());
    placeAtRightEnd(m_progress, m_progress->sizeHint().width() + 8);
    placeAtRightEnd(m_summary, m_summary->sizeHint().width() + 8);
    placeAtRightEnd(m_load, m_load->sizeHint().width());
}
