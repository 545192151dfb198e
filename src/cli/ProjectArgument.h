#pragma once

#include "base/Result.h"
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

// As openProjectArgument, and fails as well when the folder holds none of
// the three documents: a command that writes into the project, or reads its
// documents as device images, takes no other folder for one.
Result<ProjectArgument> openProjectWithDocuments(const std::string& folder, const TextTable& texts);

} // namespace cfq::cli
