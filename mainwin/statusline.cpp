#include "statusline.h"

#include "controltable.h"
#include "palette.h"
#include "playlistmodel.h"

#include <QLabel>

#include <algorithm>

StatusLine::StatusLine(QWidget *parent)
    : QWidget(parent), m_bar(new QLabel(this)), m_progress(new QLabel(m_bar))
{
    SetBackground(this, Row(Control::StatusHolder).colour);
    setMouseTracking(true);
    m_bar->setTextFormat(Qt::PlainText);
    m_bar->setIndent(4);
    m_bar->setFrameShape(QFrame::StyledPanel);
    m_bar->setFrameShadow(QFrame::Sunken);
    m_progress->setTextFormat(Qt::PlainText);
    m_progress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress->hide();
}

void StatusLine::SetText(const QString &text)
{
    // A label lays its whole text out on every paint: a folder of megabytes is shown cut.
    m_bar->setText(PlayListModel::ShownText(text));
}

QString StatusLine::Text() const
{
    return m_bar->text();
}

void StatusLine::SetProgress(const QString &text)
{
    m_progress->setText(text);
    m_progress->setVisible(!text.isEmpty());
    const QRect inside = m_bar->contentsRect();
    const int width = std::min(inside.width(), m_progress->sizeHint().width() + 8);
    m_progress->setGeometry(inside.right() - width, inside.top(), width, inside.height());
}

QString StatusLine::Progress() const
{
    return m_progress->isVisible() ? m_progress->text() : QString();
}

void StatusLine::Place(const QRect &geometry)
{
    setGeometry(geometry);
    m_bar->setGeometry(0, 0, width(), height());
}
