#pragma once

#include <utility>
#include <vector>

class QLineEdit;
class QString;

namespace cfq {

// The full-stop behaviour of the fields that hold the parts of dotted
// addresses: a "." typed in a field of a chain is never typed; it moves the
// focus to the next field of the chain, with its text selected, when that
// field can take it. The last field of a chain swallows the full stop.
class AddressFieldChain
{
  public:
    // Links the fields in this order into one chain.
    void link(const std::vector<QLineEdit*>& fields);

    // A character typed in a field; true when the field belongs to a chain
    // and the character was a full stop, which is then taken.
    bool keyPress(QLineEdit* field, const QString& typed) const;

  private:
    // Each field of a chain and the field after it (none at the end).
    std::vector<std::pair<QLineEdit*, QLineEdit*>> m_next;
};

} // namespace cfq
