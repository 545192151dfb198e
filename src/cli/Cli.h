#pragma once

#include "cli/CliCommand.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace cfq::cli {

// Runs the tool on its arguments (without the program name): picks the
// command from `commands`, answers --help, checks the number of arguments and
// returns the exit code.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           std::span<const CliCommand> commands);

} // namespace cfq::cli
