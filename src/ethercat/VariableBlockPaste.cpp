/*
 * Pastes a clipboard block into a variable table in two passes. The first pass stages every
 * affected row from its current cells and applies each pasted cell with stageCell. It returns at
 * the first refused cell, before the table has been touched. The second pass writes all staged
 * rows. variableFieldAt maps grid columns to fields: column 1 is Enable. The Master To Slave grid
 * has no Init Value column, so its later columns shift onto the next field.
 */
#include "ethercat/VariableBlockPaste.h"

#include "ethercat/VariableCsv.h"
#include "ethercat/VariableTypes.h"

#include <array>

namespace cfq {
namespace {

constexpr int kEnableColumn = 1;

// The row as the paste leaves it, built before anything is written.
struct StagedRow
{
    // Starts as the row's current state; a pasted Type replaces it.
    bool enabled;
    bool lengthEditable;
    std::array<std::string, kVarFieldCount> cells;
};

std::size_t slot(VarField field)
{
    return static_cast<std::size_t>(field);
}

// Pasted text for these columns is dropped without refusal.
bool isComputed(VarField field)
{
    return field == VarField::Position || field == VarField::StartBit || field == VarField::Group;
}

std::string quotedDetail(const std::string& text)
{
    return "\"" + text + "\"";
}

// Applies one pasted cell to the staged row; the reason when it is refused.
std::optional<TextId> stageCell(StagedRow& row, std::optional<VarField> field, const std::string& text)
{
    // A missing field means the Enable column.
    if (!field) {
        const auto enabled = enableFromText(text);
        if (!enabled)
            return TextId::CsvBadEnable;
        row.enabled = *enabled;
        return std::nullopt;
    }
    switch (*field) {
    // Resets Length to the type's default and editability; a Length cell further right in the same
    // record then overrides it, e.g. a type then "20".
    case VarField::Type: {
        const VarType* type = findVarTypeIgnoringCase(text);
        if (!type)
            return TextId::CsvUnknownType;
        row.cells[slot(VarField::Type)] = std::string(type->name);
        row.cells[slot(VarField::Length)] = std::string(type->lengthText);
        row.lengthEditable = type->lengthEditable;
        return std::nullopt;
    }
    case VarField::Length: {
        // On a fixed-length row the pasted Length is ignored, not refused.
        if (!row.lengthEditable)
            return std::nullopt;
        const auto length = lengthFromText(text);
        if (!length)
            return TextId::CsvBadLength;
        row.cells[slot(VarField::Length)] = std::to_string(*length);
        return std::nullopt;
    }
    default:
        if (!isComputed(*field))
            row.cells[slot(*field)] = text;
        return std::nullopt;
    }
}

} // namespace

int variableColumnCount(Direction direction)
{
    // Enable plus every field, less Init Value for Master To Slave.
    return direction == Direction::SlaveToMaster ? 1 + kVarFieldCount : kVarFieldCount;
}

std::optional<VarField> variableFieldAt(int column, Direction direction)
{
    if (column == kEnableColumn)
        return std::nullopt;
    // Column 2 is the first field.
    int slotIndex = column - 2;
    if (direction == Direction::MasterToSlave && slotIndex >= static_cast<int>(VarField::InitValue))
        ++slotIndex;
    return static_cast<VarField>(slotIndex);
}

CheckResult pasteVariableBlock(VariableTable& table, Direction direction, int firstIndex, int firstColumn,
                               const std::vector<csv::Record>& block)
{
    // Checked first, so every row index below lies within the table.
    if (auto failure = clipboard::blockFits(block, firstIndex, kVariableRows - 1, firstColumn,
                                            variableColumnCount(direction)))
        return failure;

    std::vector<StagedRow> staged;
    for (std::size_t at = 0; at < block.size(); ++at) {
        const int index = firstIndex + static_cast<int>(at);
        // Begins from the current cells, so columns outside the block keep their values.
        StagedRow& row =
            staged.emplace_back(StagedRow{table.enabled(index), table.lengthEditable(index), {}});
        for (int field = 0; field < kVarFieldCount; ++field)
            row.cells[static_cast<std::size_t>(field)] = table.cell(index, static_cast<VarField>(field));
        const csv::Record& record = block[at];
        for (std::size_t cell = 0; cell < record.fields.size(); ++cell) {
            const int column = firstColumn + static_cast<int>(cell);
            const std::string& text = record.fields[cell];
            if (const auto reason = stageCell(row, variableFieldAt(column, direction), text))
                return clipboard::notPasted(record.line, *reason, quotedDetail(text));
        }
    }

    for (std::size_t at = 0; at < staged.size(); ++at) {
        const int index = firstIndex + static_cast<int>(at);
        const StagedRow& row = staged[at];
        table.setEnabled(index, row.enabled);
        table.setLengthEditable(index, row.lengthEditable);
        for (int field = 0; field < kVarFieldCount; ++field) {
            const auto which = static_cast<VarField>(field);
            // The Master To Slave grid has no Init Value column, so the row keeps its existing
            // cell.
            if (direction == Direction::SlaveToMaster || which != VarField::InitValue)
                table.setCell(index, which, row.cells[static_cast<std::size_t>(field)]);
        }
    }
    return std::nullopt;
}

std::vector<TextId> variableBlockPasteTexts()
{
    return {TextId::BlockNotPastedLine, TextId::BlockPastLastRow, TextId::BlockPastLastColumn,
            TextId::CsvUnknownType,     TextId::CsvBadLength,     TextId::CsvBadEnable};
}

} // namespace cfq
