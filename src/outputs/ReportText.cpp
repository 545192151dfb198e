/*
 * Gives a document value for the report, cut to kLongestReportText characters and followed by an
 * ellipsis and the full character count when longer.
 */
#include "outputs/ReportText.h"

#include "i18n/TextTable.h"
#include "platform/Utf8.h"

namespace cfq::outputs {

std::string reportText(std::string_view value, const TextTable& texts)
{
    const std::string_view shown = firstCharacters(value, kLongestReportText);
    if (shown.size() == value.size())
        return std::string(value);
    return std::string(shown) + "\u2026 (" + std::to_string(characterCount(value)) + " " +
           texts[TextId::ReportCharacters] + ")";
}

} // namespace cfq::outputs
