#pragma once

#include "platform/Result.h"
#include "projects/ProjectFiles.h"

#include <filesystem>
#include <string>

namespace cfq {
class TextTable;
}

namespace cfq::cli {

// The project folder named on the command line and its document paths.
struct ProjectArgument
{
    std::filesystem::path folder;
    ProjectFiles files;
};

// Fails with text 18 and the reason when the folder does not exist or is no
// folder.
Result<ProjectArgument> openProjectArgument(const std::string& folder, const TextTable& texts);

} // namespace cfq::cli
