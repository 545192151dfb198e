#pragma once

#include "i18n/TextId.h"

#include <string>
#include <vector>

namespace cfq {

// Number of entries of the text table; also the bound for language file
// indices, so that language files made for the full numbering load unchanged.
inline constexpr int kTextTableSize = 5400;

// Every text a window or message box shows, addressed by its text index.
class TextTable
{
  public:
    // The text of an entry; empty for an index outside the table.
    const std::string& operator[](int index) const;
    const std::string& operator[](TextId id) const { return (*this)[textIndex(id)]; }
    void set(int index, std::string text);
    int size() const;

    // Fills the table with the built-in English texts (resetToEnglish). The
    // table reads them from the one shared built-in table, which is built at
    // the first lookup and copied only when a text is set: a run that shows
    // no message (a successful command-line call) never builds it.
    void resetToEnglish();

  private:
    // True while the table shows the built-in texts unchanged.
    bool m_builtin = false;
    // The table's own texts, once one was set after resetToEnglish.
    std::vector<std::string> m_entries;
};

// The text with its "%d" replaced by the number (a row number, a count).
std::string withNumber(std::string text, int number);

// The built-in English text of an index (a single blank for unused entries).
const std::string& builtinText(int index);

} // namespace cfq
