#pragma once

#include "ethercat/ClipboardBlock.h"
#include "gridkit/Grid.h"

#include <optional>
#include <vector>

// A block of cells from a spreadsheet pasted into a group editor's grid (Group
// Name, Num Variables, Mnemonic), as if it were typed.
namespace cfq {

// Pastes the block at data row firstRow and data column firstColumn. Texts go
// in as they stand; a Num Variables cell that is not empty must be a whole
// number from 1 to 256 (it goes in without blanks around it). A block that
// reaches past the last row or column, or a bad number, changes nothing and
// names the clipboard line.
CheckResult pasteGroupBlock(Grid& grid, int firstRow, int firstColumn, const std::vector<csv::Record>& block);

// Every text a refused paste may show.
std::vector<TextId> groupBlockPasteTexts();

} // namespace cfq
