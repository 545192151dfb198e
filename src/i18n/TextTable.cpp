/*
 * Keeps each text table copy-on-write over one shared built-in English table. While m_builtin is
 * set, lookups read the shared table, and the first set takes a private copy. The shared table is
 * built once, at first use, from the generated entries.
 */
#include "i18n/TextTable.h"

#include <algorithm>

namespace cfq {
namespace {

struct BuiltinEntry
{
    int index;
    const char* text;
};

constexpr BuiltinEntry kBuiltinTexts[] = {
#include "resources/BuiltinTexts.inc"
};

const std::vector<std::string>& builtinTable()
{
    static const std::vector<std::string> table = [] {
        std::vector<std::string> entries(kTextTableSize, " ");
        for (const BuiltinEntry& entry : kBuiltinTexts)
            entries[static_cast<std::size_t>(entry.index)] = entry.text;
        return entries;
    }();
    return table;
}

} // namespace

const std::string& TextTable::operator[](int index) const
{
    static const std::string none;
    // A table never reset has neither flag nor entries, so its size is 0 and every lookup gives
    // the empty text.
    if (index < 0 || index >= size())
        return none;
    if (m_builtin)
        return builtinTable()[static_cast<std::size_t>(index)];
    return m_entries[static_cast<std::size_t>(index)];
}

void TextTable::set(int index, std::string text)
{
    if (index < 0 || index >= size())
        return;
    if (m_builtin) {
        // Copies before writing, so the shared built-in table is never changed.
        m_entries = builtinTable();
        m_builtin = false;
    }
    m_entries[static_cast<std::size_t>(index)] = std::move(text);
}

int TextTable::size() const
{
    return m_builtin ? kTextTableSize : static_cast<int>(m_entries.size());
}

void TextTable::resetToEnglish()
{
    m_entries = {};
    m_builtin = true;
}

std::string withNumber(std::string text, int number)
{
    const std::size_t mark = text.find("%d");
    if (mark != std::string::npos)
        text.replace(mark, 2, std::to_string(number));
    return text;
}

const std::string& builtinText(int index)
{
    static const std::string none;
    if (index < 0 || index >= kTextTableSize)
        return none;
    return builtinTable()[static_cast<std::size_t>(index)];
}

} // namespace cfq
