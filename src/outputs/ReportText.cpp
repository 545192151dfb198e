#include "outputs/ReportText.h"

#include "i18n/TextTable.h"
#include "platform/Utf8.h"

namespace cfq::outputs {

std::string reportText(std::string_view value, const TextTable& texts)
{
    std::size_t characters = 0;
    std::size_t shownBytes = 0;
    for (std::size_t at = 0; at < value.size(); at += decodeUtf8(value, at).length) {
        if (characters == kLongestReportText)
            shownBytes = at;
        ++characters;
    }
    if (characters <= kLongestReportText)
        return std::string(value);
    return std::string(value.substr(0, shownBytes)) + "\u2026 (" + std::to_string(characters) + " " +
           texts[TextId::ReportCharacters] + ")";
}

} // namespace cfq::outputs
