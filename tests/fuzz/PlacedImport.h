#pragma once

#include "ethercat/Direction.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableCsv.h"
#include "ethercat/VariableValidation.h"

#include <vector>

namespace cfq::fuzz {

// Imported variables as the variable editor takes them: put into a table,
// placed, and checked as OK checks them. The check runs for the faults the
// fuzzer watches for; its verdict may be either.
inline MemoryVariableTable placedAndChecked(const std::vector<ImportedVariable>& variables,
                                            Direction direction)
{
    MemoryVariableTable table;
    applyImportedVariables(table, variables);
    placeVariables(table);
    const MemoryVariableTable empty;
    if (direction == Direction::SlaveToMaster)
        static_cast<void>(checkVariableTables(table, empty));
    else
        static_cast<void>(checkVariableTables(empty, table));
    return table;
}

} // namespace cfq::fuzz
