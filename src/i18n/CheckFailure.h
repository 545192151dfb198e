#pragma once

#include "i18n/TextId.h"

#include <optional>
#include <string>
#include <utility>

namespace cfq {

class TextTable;

// The first rule a check of the core finds broken, as data: a window shows
// its message in a box, the command-line tool prints it. Where the rule was
// broken decides how the message is composed from the text table:
// - nowhere in particular: text `text`;
// - in a table row: text `text`, the row number, text `detail`;
// - in a line of a file read: text `text` with the line number for its "%d",
//   a blank, text `detail`, and a blank and `quoted` when a value from the
//   file is quoted;
// - in a file as a whole: text `text`, a blank, text `detail`, and a blank
//   and `quoted` when something of the file is named.
struct CheckFailure
{
    enum class Place
    {
        None,
        TableRow,
        FileLine,
        File
    };

    TextId text;
    Place place = Place::None;
    int number = 0;
    TextId detail = text;
    std::string quoted;

    static CheckFailure plain(TextId text) { return {text, Place::None, 0, text, {}}; }
    static CheckFailure inRow(TextId rowText, int row, TextId detail)
    {
        return {rowText, Place::TableRow, row, detail, {}};
    }
    static CheckFailure inLine(TextId lineText, int line, TextId detail, std::string quoted = {})
    {
        return {lineText, Place::FileLine, line, detail, std::move(quoted)};
    }

    static CheckFailure inFile(TextId fileText, TextId detail, std::string quoted = {})
    {
        return {fileText, Place::File, 0, detail, std::move(quoted)};
    }

    std::string message(const TextTable& texts) const;
    bool operator==(const CheckFailure&) const = default;
};

// The outcome of a check: nothing when every rule holds, else the first
// failure. Every function returning it is [[nodiscard]].
using CheckResult = std::optional<CheckFailure>;

} // namespace cfq
