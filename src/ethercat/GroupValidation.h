#pragma once

#include "ethercat/GroupDocument.h"
#include "i18n/CheckFailure.h"

#include <vector>

namespace cfq {

// The group editor's validation of both grids, Slave To Master first. In each
// grid a row without a name (trimmed) followed by a named row is refused (OK
// would otherwise drop every group below the gap); then the rows before the
// first one without a name (at most 16) must have a Num Variables of 1 to
// 256, and their sum must not pass 256.
// Returns the first failure, nothing when both grids pass.
[[nodiscard]] CheckResult checkGroupLists(const GroupLists& lists);

// Every text checkGroupLists of the groups may show.
std::vector<TextId> groupCheckTexts();

} // namespace cfq
