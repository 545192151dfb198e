/*
 * Checks how cellLines splits a cell's text into lines no wider than a column, given a function
 * that measures text. The test measure counts characters, so widths read as character counts. A
 * table covers the break rules for text and fixed columns. A second test checks that the pieces of
 * a long identifier join back into the original at several widths.
 */
#include "report/CellLines.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

// Every character one unit wide; a UTF-8 sequence is one character.
double characters(std::string_view text)
{
    // UTF-8 continuation bytes (10xxxxxx) add nothing, so "Ä", which is two bytes, counts as 1.
    double count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

struct Case
{
    const char* description;
    std::string text;
    double width;
    ColumnKind kind;
    std::vector<std::string> lines;
};

TEST(CellLines, BreaksWhereAReaderExpectsAndNeverPastTheColumn)
{
    // In the identifier case at width 12, "Section_B_" is 10 wide and adding "Frequency_" would
    // make 20, so the line ends after the underscore.
    const Case cases[] = {
        {"a text that fits stays whole", "Gross_Weight", 12, ColumnKind::Text, {"Gross_Weight"}},
        {"an empty cell is one empty line", "", 5, ColumnKind::Text, {""}},
        {"an identifier breaks after its underscores",
         "Section_B_Frequency_Setpoint",
         12,
         ColumnKind::Text,
         {"Section_B_", "Frequency_", "Setpoint"}},
        {"words break at spaces, which are dropped",
         "converter counts, little endian",
         16,
         ColumnKind::Text,
         {"converter", "counts, little", "endian"}},
        {"a word wider than the column breaks anywhere",
         "ABCDEFGHIJ",
         4,
         ColumnKind::Text,
         {"ABCD", "EFGH", "IJ"}},
        {"a value breaks after its dash", "SC-000000", 8, ColumnKind::Text, {"SC-", "000000"}},
        {"a number that fits never breaks, even with a dash",
         "SC-000000",
         9,
         ColumnKind::Fixed,
         {"SC-000000"}},
        {"a number wider than its column is cut into pieces, never set past it",
         "1234567",
         3,
         ColumnKind::Fixed,
         {"123", "456", "7"}},
        {"a number is not broken at a break opportunity", "12_345", 4, ColumnKind::Fixed, {"12_3", "45"}},
        {"a column narrower than a character takes one a line",
         "abc",
         0.5,
         ColumnKind::Text,
         {"a", "b", "c"}},
        {"characters beyond ASCII are never split", "ÄÖÜäöü", 4, ColumnKind::Text, {"ÄÖÜä", "öü"}},
        {"a long name of 40 characters",
         "S2M_text_1000_xxxxxxxxxxxxxxxxxxxxxxxxxx",
         28,
         ColumnKind::Text,
         {"S2M_text_1000_", "xxxxxxxxxxxxxxxxxxxxxxxxxx"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(cellLines(test.text, test.width, test.kind, characters), test.lines) << test.description;
}

TEST(CellLines, PiecesJoinedGiveTheTextBack)
{
    // A 255-character name with an underscore every 11 characters, starting at index 7, gives
    // break points but no spaces. Nothing is dropped, so the joined pieces must equal the name.
    std::string name(255, 'n');
    for (std::size_t at = 7; at < name.size(); at += 11)
        name[at] = '_';
    for (double width : {1.0, 7.0, 13.5, 40.0, 300.0}) {
        std::string joined;
        for (const std::string& line : cellLines(name, width, ColumnKind::Text, characters)) {
            // The limit is at least 1.0 because a column narrower than a character still takes one
            // character a line.
            EXPECT_LE(characters(line), std::max(1.0, width)) << width;
            joined += line;
        }
        EXPECT_EQ(joined, name) << width;
    }
}

} // namespace
} // namespace cfq
