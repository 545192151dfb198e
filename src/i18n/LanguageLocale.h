#pragma once

#include <string>

namespace cfq {

// The ISO 639-1 code of a language file's name, written in its own language
// ("Deutsch" gives "de", "Italiano" "it"), so that the toolkit's own dialogs
// (file dialogs, standard buttons) speak the language of the texts. Empty
// for English and for a name not known here: those dialogs stay English.
std::string localeCodeOf(const std::string& languageName);

} // namespace cfq
