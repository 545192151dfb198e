#include "params/gui/TypingLimit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace cfq {
namespace {

// Dynamic property of a field holding its typing limit.
constexpr char kTypingLimit[] = "cfqTypingLimit";

// The field's maximum length becomes the limit, or the given length when
// that is longer; the text and the cursor stay.
void allowLength(QLineEdit& field, int length)
{
    const int allowed = std::max(field.property(kTypingLimit).toInt(), length);
    if (field.maxLength() == allowed)
        return;
    const int cursor = field.cursorPosition();
    field.setMaxLength(allowed);
    field.setCursorPosition(cursor);
}

} // namespace

void limitTyping(QLineEdit& field, int limit)
{
    field.setProperty(kTypingLimit, limit);
    field.setMaxLength(limit);
    QObject::connect(&field, &QLineEdit::textEdited, &field,
                     [&field](const QString& text) { allowLength(field, static_cast<int>(text.size())); });
}

void showWhole(QLineEdit& field, const QString& text)
{
    if (field.property(kTypingLimit).isValid())
        allowLength(field, static_cast<int>(text.size()));
    field.setText(text);
}

} // namespace cfq
