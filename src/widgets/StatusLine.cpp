/*
 * Shows a message in the label for kShownFor, then clears it. The full text stays in m_message,
 * and each display or resize re-elides it from that full text to the current width, so widening
 * the line brings back lost characters. The whole text becomes the hint only when it was
 * shortened, and the single-shot timer clears the line by calling showMessage with an empty text.
 */
#include "widgets/StatusLine.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace cfq {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("L_Status"));
    setTextFormat(Qt::PlainText);
    // The line takes the room it is given and never widens its window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShownFor);
    connect(&m_timer, &QTimer::timeout, this, [this] { showMessage(QString()); });
}

void StatusLine::showMessage(const QString& text)
{
    m_message = text;
    showElided();
    if (text.isEmpty())
        m_timer.stop();
    else
        m_timer.start();
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void StatusLine::showElided()
{
    const QString shown = fontMetrics().elidedText(m_message, Qt::ElideMiddle, contentsRect().width());
    setText(shown);
    setToolTip(shown == m_message ? QString() : m_message);
}

} // namespace cfq
