#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cfq {

// Runs `program` in place of the calling process, with these arguments after
// its name, the same standard streams and the same environment, so that its
// output and exit code are the caller's. Returns only when the program cannot
// be started, with the reason.
std::string replaceProcessWith(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments);

} // namespace cfq
