#pragma once

class QLineEdit;
class QString;

namespace cfq {

// A limit on what the user types into a field. A longer text that the program
// shows (a name stored by another tool) stays whole and is saved back as it
// is; typing never makes a text longer than the limit or than it already is.
void limitTyping(QLineEdit& field, int limit);

// Shows text in the field, whole also when it is longer than the field's
// typing limit.
void showWhole(QLineEdit& field, const QString& text);

} // namespace cfq
