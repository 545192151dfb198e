#pragma once

#include "i18n/CheckFailure.h"
#include "params/CommunicationParameters.h"

#include <vector>

namespace cfq {

// Tests the rules in their fixed order and reports the first failure:
// enabled DNS bytes, revision number 0..4294967295, slave name not blank,
// node address 1..192, two stop bits only without parity, IP address and
// subnet mask bytes, enabled gateway bytes.
[[nodiscard]] CheckResult checkParameters(const CommunicationParameters& values);

// Every text checkParameters may show.
std::vector<TextId> parameterCheckTexts();

} // namespace cfq
