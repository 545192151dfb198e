#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace cfq {

class TextTable;

// The largest language file read: 5400 texts take a small part of it.
inline constexpr std::uintmax_t kLargestLanguageFile = std::uintmax_t(4) << 20;

// Applies a language file to the table, line by line; later lines win.
// Returns false when the file cannot be read (the table is then unchanged).
bool applyLanguageFile(TextTable& table, const std::filesystem::path& file);

// Rebuilds the table from the built-in English texts and applies the file of
// languageName in languageDir; when that file is missing or unreadable,
// languageName becomes "English" and English.lng is applied when present.
void loadLanguage(TextTable& table, const std::filesystem::path& languageDir, std::string& languageName);

} // namespace cfq
