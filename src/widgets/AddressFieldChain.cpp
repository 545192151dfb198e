/*
 * Records which address field follows which, so that a typed full stop moves the focus along the
 * chain.
 */
#include "widgets/AddressFieldChain.h"

#include <QLineEdit>
#include <algorithm>

namespace cfq {

void AddressFieldChain::link(const std::vector<QLineEdit*>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_next.emplace_back(fields[i], i + 1 < fields.size() ? fields[i + 1] : nullptr);
}

bool AddressFieldChain::keyPress(QLineEdit* field, const QString& typed) const
{
    const auto link = std::find_if(m_next.begin(), m_next.end(),
                                   [field](const auto& entry) { return entry.first == field; });
    // A field linked twice is found at its first entry.
    if (link == m_next.end() || typed != QStringLiteral("."))
        return false;
    QLineEdit* next = link->second;
    if (next && next->isVisible() && next->isEnabled() && next->focusPolicy() != Qt::NoFocus) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
    return true;
}

} // namespace cfq
