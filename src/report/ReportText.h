#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cfq {
class TextTable;
}

// A value of a document as a report shows it. Documents may hold texts of
// any length; a report shows a bounded part of each, so that its time and
// its number of pages stay bounded whatever the project holds.
namespace cfq {

// The most characters of one value a report shows.
inline constexpr std::size_t kLongestReportText = 1000;

// The value whole when it has at most kLongestReportText characters; a
// longer one cut there, followed by "…" and its full length ("… (60000
// characters)").
std::string reportText(std::string_view value, const TextTable& texts);

} // namespace cfq
