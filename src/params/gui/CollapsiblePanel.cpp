/*
 * Builds a checkable header button and a body widget, stacked with no margins or spacing. Toggling
 * the header goes through setExpanded, which shows or hides the body and keeps the check state and
 * arrow in step with it.
 */
#include "params/gui/CollapsiblePanel.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace cfq {

CollapsiblePanel::CollapsiblePanel(const char* objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    m_header = new QToolButton(this);
    m_header->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("_Header"));
    m_header->setCheckable(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFixedHeight(kHeaderHeight);
    m_header->setAutoRaise(true);
    m_header->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left;"
                                           " background-color: rgb(222,226,232); border: 1px solid"
                                           " rgb(190,196,206); padding-left: 4px; }"));

    m_body = new QWidget(this);
    m_body->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("_Body"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_body);

    // A header click calls setExpanded. The setChecked inside it emits toggled again only when the
    // state actually changes, so the two do not call each other endlessly.
    connect(m_header, &QToolButton::toggled, this, &CollapsiblePanel::setExpanded);
    setExpanded(true);
}

void CollapsiblePanel::setCaption(const QString& caption)
{
    m_header->setText(caption);
}

QString CollapsiblePanel::caption() const
{
    return m_header->text();
}

void CollapsiblePanel::setBodyHeight(int height)
{
    m_body->setFixedHeight(height);
}

bool CollapsiblePanel::expanded() const
{
    // Uses isVisibleTo rather than isVisible, so the answer is right even while the dialog itself
    // is still hidden.
    return m_body->isVisibleTo(this);
}

void CollapsiblePanel::setExpanded(bool expanded)
{
    m_header->setChecked(expanded);
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
}

} // namespace cfq
