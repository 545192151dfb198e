/*
 * Pastes a parsed clipboard block into a group grid in two passes. The first pass checks the
 * block's extent with blockFits and stages every cell, trimming and checking those that land in
 * the Num Variables column. Only when every cell passes does the second pass write the staged
 * texts with setCellText, so a refused paste leaves the grid unchanged.
 */
#include "ethercat/GroupBlockPaste.h"

#include "base/TextTrim.h"
#include "base/WholeNumber.h"
#include "ethercat/VariableTable.h"

namespace cfq {
namespace {

// A field lands in this column when firstColumn plus its index equals 2, for example the second
// field of a block pasted at column 1.
constexpr int kSizeColumn = 2;

bool isGroupSize(const std::string& text)
{
    const auto size = readInt32(text);
    // Accepts 1 to kVariableRows; text readInt32 cannot read fails.
    return size && *size >= 1 && *size <= kVariableRows;
}

} // namespace

CheckResult pasteGroupBlock(Grid& grid, int firstRow, int firstColumn, const std::vector<csv::Record>& block)
{
    if (auto failure =
            clipboard::blockFits(block, firstRow, grid.lastRow(), firstColumn, grid.dataColumnCount()))
        return failure;
    std::vector<std::vector<std::string>> staged;
    for (const csv::Record& record : block) {
        std::vector<std::string>& cells = staged.emplace_back();
        for (std::size_t cell = 0; cell < record.fields.size(); ++cell) {
            std::string text = record.fields[cell];
            if (firstColumn + static_cast<int>(cell) == kSizeColumn) {
                text = trimControl(text);
                // A cell empty after trimming passes and is written empty.
                if (!text.empty() && !isGroupSize(text))
                    return clipboard::notPasted(record.line, TextId::GroupBlockBadSize,
                                                "\"" + record.fields[cell] + "\"");
            }
            cells.push_back(std::move(text));
        }
    }
    for (std::size_t row = 0; row < staged.size(); ++row) {
        for (std::size_t cell = 0; cell < staged[row].size(); ++cell)
            grid.setCellText(firstColumn + static_cast<int>(cell), firstRow + static_cast<int>(row),
                             staged[row][cell]);
    }
    return std::nullopt;
}

// The texts blockFits, notPasted and the size check above can produce.
std::vector<TextId> groupBlockPasteTexts()
{
    return {TextId::BlockNotPastedLine, TextId::BlockPastLastRow, TextId::BlockPastLastColumn,
            TextId::GroupBlockBadSize};
}

} // namespace cfq
