/*
 * Lists the language files of a folder and splits them into pages of six for the language tab,
 * then builds the tab's texts from the text table. languageFiles gives the sorted file names.
 * languagePageCount, languagesOnPage and languageIndex map a page (counted from 1) and a slot (0
 * to 5) to a position in that list. languageNameOf and flagPicture turn an entry into the name and
 * picture that are shown, and the label functions join table texts with names and numbers.
 */
#include "options/LanguagePages.h"

#include "i18n/TextTable.h"
#include "platform/FileAttributes.h"
#include "platform/PathText.h"

#include <algorithm>
#include <utility>

namespace cfq {
namespace {

constexpr std::string_view kLanguageExtension = ".lng";

// Lowers only the ASCII letters A to Z and leaves every other byte as it is, including the bytes
// of multi-byte UTF-8 characters, so the result keeps the length of the input.
std::string foldedCase(const std::string& text)
{
    std::string folded = text;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

// Alphabetical order ignoring case; names that differ only in case keep a
// fixed order.
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    // Compares the folded names first and the unchanged names second, so "german.lng" and
    // "German.lng" still get a strict order: "German.lng" comes first because 'G' sorts before
    // 'g'.
    return std::pair(foldedCase(a), a) < std::pair(foldedCase(b), b);
}

bool isOfferedLanguageFile(const std::filesystem::directory_entry& entry)
{
    std::error_code error;
    const std::string name = utf8FromPath(entry.path().filename());
    // Requires at least one character before ".lng", so a file named just ".lng" is left out; a
    // failing is_regular_file counts as not a regular file.
    return name.size() > kLanguageExtension.size() && name.ends_with(kLanguageExtension) &&
           entry.is_regular_file(error) && !isReadOnlyFile(entry.path());
}

} // namespace

std::vector<std::string> languageFiles(const std::filesystem::path& Language_Dir)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads make a missing or unreadable folder, or a failed step, end the loop
    // instead of throwing, and the names found so far are still returned.
    for (std::filesystem::directory_iterator it(Language_Dir, error), end; !error && it != end;
         it.increment(error)) {
        if (isOfferedLanguageFile(*it))
            names.push_back(utf8FromPath(it->path().filename()));
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

int languagePageCount(std::size_t languages)
{
    // Rounds up: 13 languages give (13 + 5) / 6 = 3 pages, 12 give 2, and 0 give 0.
    return static_cast<int>((languages + kLanguagesPerPage - 1) / kLanguagesPerPage);
}

int languagesOnPage(std::size_t languages, int page)
{
    // Counts the languages left from the page's first slot on. With 13 languages, page 3 leaves 13
    // - 12 = 1, and page 2 leaves 7, which is clamped to 6.
    const long long remaining =
        static_cast<long long>(languages) - static_cast<long long>(page - 1) * kLanguagesPerPage;
    return static_cast<int>(std::clamp<long long>(remaining, 0, kLanguagesPerPage));
}

std::size_t languageIndex(int page, int slot)
{
    // Page 2, slot 3 gives 6 + 3 = 9, the tenth entry of the list.
    const int index = (page - 1) * kLanguagesPerPage + slot;
    return static_cast<std::size_t>(index);
}

std::string languageNameOf(const std::string& fileName)
{
    // Cuts the extension's length off the end without checking those characters; a name shorter
    // than that gives an empty string instead of wrapping.
    return fileName.substr(0, fileName.size() - std::min(fileName.size(), kLanguageExtension.size()));
}

std::optional<std::filesystem::path> flagPicture(const std::filesystem::path& Language_Dir,
                                                 const std::string& languageName)
{
    std::error_code error;
    // Tries the language's own picture first and the default flag second; with the error_code
    // form, a path that cannot be checked counts as absent.
    for (const std::filesystem::path& candidate :
         {Language_Dir / pathFromUtf8(languageName + ".bmp"), Language_Dir / "DefaultFlag.bmp"}) {
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::string selectedLanguageLabel(const TextTable& texts, const std::string& languageName)
{
    return texts[TextId::SelectedLanguage] + languageName;
}

std::string pageLabel(const TextTable& texts, int page, int pageCount)
{
    return texts[TextId::LanguagePage] + std::to_string(page) + texts[TextId::LanguagePageOf] +
           std::to_string(pageCount);
}

std::string languageChangeQuestion(const TextTable& texts, const std::string& from, const std::string& to)
{
    return texts[TextId::ChangeLanguageFrom] + from + texts[TextId::ChangeLanguageTo] + to +
           texts[TextId::ChangeLanguageEnd];
}

std::vector<TextId> languageChangeTexts()
{
    return {TextId::ChangeLanguageFrom, TextId::ChangeLanguageTo, TextId::ChangeLanguageEnd};
}

} // namespace cfq
