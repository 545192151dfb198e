/*
 * Cuts a value with firstCharacters, and equal sizes mean nothing was cut.
 */
#include "report/ReportText.h"

#include "base/Utf8.h"
#include "i18n/TextTable.h"

namespace cfq {

std::string reportText(std::string_view value, const TextTable& texts)
{
    const std::string_view shown = firstCharacters(value, kLongestReportText);
    if (shown.size() == value.size())
        return std::string(value);
    // The length shown is counted in characters, not in bytes.
    return std::string(shown) + "\u2026 (" + std::to_string(characterCount(value)) + " " +
           texts[TextId::ReportCharacters] + ")";
}

} // namespace cfq
