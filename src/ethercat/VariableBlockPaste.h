#pragma once

#include "ethercat/ClipboardBlock.h"
#include "ethercat/Direction.h"
#include "ethercat/VariableTable.h"

#include <optional>
#include <vector>

// A block of cells from a spreadsheet pasted into a variable table, as if it
// were typed: from a row down and from a column rightwards, in the columns of
// the direction's grid (Enable, Type, Length, Name, Init Value (Slave To
// Master only), Position, Start Bit, Group, Mnemonic).
namespace cfq {

// The data columns of a direction's grid.
int variableColumnCount(Direction direction);

// The text field of a data column (1 = Enable, which has none).
std::optional<VarField> variableFieldAt(int column, Direction direction);

// Pastes the block at row index firstIndex (0 to 255) and data column
// firstColumn (1 to the column count). Each cell goes through the rules of
// typing: Enable as Y/N/1/0/true/false, a type name in any case (which sets
// the Length and its editability as picking it does), a Length of 1 to 255
// only where the row's Length is editable (ignored elsewhere), texts as they
// stand; the computed Position, Start Bit and Group are not written. A block
// that reaches past the last row or column, an unknown type, a bad Length or
// Enable changes nothing and names the clipboard line. Groups and placement
// are then the caller's to assign.
CheckResult pasteVariableBlock(VariableTable& table, Direction direction, int firstIndex, int firstColumn,
                               const std::vector<csv::Record>& block);

// Every text a refused paste may show.
std::vector<TextId> variableBlockPasteTexts();

} // namespace cfq
