#pragma once

#include "report/ReportContent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How the text of a table cell is set on lines no wider than its column.
namespace cfq {

// The width of a text in the units of the column's width.
using TextWidth = std::function<double(std::string_view)>;

// The lines of `text` for a column `width` wide. A Fixed cell stays on one
// line whenever it fits. A Text cell that is too wide breaks after the last
// "_", "-", "/" or space that keeps the line within the width (spaces at a
// break are dropped), and a word wider than the column anywhere between two
// characters (never inside a UTF-8 sequence). A Fixed cell wider than the
// column breaks anywhere too: nothing passes the column's edge. Every line
// holds at least one character, so even a column narrower than one
// character ends. An empty text is one empty line.
std::vector<std::string> cellLines(std::string_view text, double width, ColumnKind kind,
                                   const TextWidth& measure);

} // namespace cfq
