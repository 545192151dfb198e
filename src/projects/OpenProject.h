#pragma once

#include "projects/ProjectFiles.h"

#include <filesystem>
#include <string>

namespace cfq {

// The project open in the configurator. A project is open exactly when
// Project_Path is not empty; Project_Name is also the name the settings keep
// when the last project could not be restored.
struct OpenProject
{
    std::string Project_Name;
    std::filesystem::path Project_Path;
    // The paths of the project's documents, set by setProjectFiles from
    // Project_Path (empty when no project is open).
    ProjectFiles files;

    bool isOpen() const { return !Project_Path.empty(); }
};

} // namespace cfq
