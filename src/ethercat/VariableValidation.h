#pragma once

#include "ethercat/VariableTable.h"
#include "i18n/CheckFailure.h"

#include <vector>

namespace cfq {

// The variable editor's validation, Slave To Master table first. For each
// table: a row without a Type followed by a row with one is refused (OK would
// otherwise drop every row below the gap); then, per enabled row of the table
// proper, the Length of an Array or String must be 1 to 255, and a Slave To
// Master Init Value must fit its Array (hexadecimal digits, two per byte) or
// String. Returns the first failure, nothing when both tables pass.
[[nodiscard]] CheckResult checkVariableTables(const VariableTable& slaveToMaster,
                                              const VariableTable& masterToSlave);

// Every text checkVariableTables of the variables may show.
std::vector<TextId> variableCheckTexts();

} // namespace cfq
