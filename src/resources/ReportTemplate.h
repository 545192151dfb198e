#pragma once

#include <string_view>

namespace cfq::resources {

// The HTML template of the configuration report (report/Report.html), built
// into the program.
std::string_view reportTemplate();

} // namespace cfq::resources
