#include "i18n/LanguageLocale.h"

#include <array>
#include <string_view>
#include <utility>

namespace cfq {
namespace {

// The two shipped languages and those of the language packs a user may add
// for which the toolkit has translations.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kLocales{{
    {"Deutsch", "de"},
    {"Italiano", "it"},
    {"Français", "fr"},
    {"Español", "es"},
    {"Nederlands", "nl"},
    {"Polski", "pl"},
    {"Čeština", "cs"},
    {"Magyar", "hu"},
    {"Dansk", "da"},
    {"Türkçe", "tr"},
}};

} // namespace

std::string localeCodeOf(const std::string& languageName)
{
    for (const auto& [name, code] : kLocales) {
        if (name == languageName)
            return std::string(code);
    }
    return {};
}

} // namespace cfq
