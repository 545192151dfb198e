#pragma once

#include "i18n/CheckFailure.h"
#include "projects/OpenProject.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cfq {

// The project's document paths, derived from Project_Path (empty when no
// project is open).
void setProjectFiles(OpenProject& project);

// The folder of the project with this name, or nothing when the name would
// leave PROJECTS or reach into another project: a path separator ("/", and
// "\" on Windows), a drive, the names "." and "..", or an empty name. Any
// folder that PROJECTS lists can be opened and restored, "a\b" included where
// the file system takes it as a name.
std::optional<std::filesystem::path> projectFolder(const std::filesystem::path& projectsDir,
                                                   const std::string& name);

// Creates PROJECTS/<name> (projectsDir/<name>) and its bin subfolder, then opens it (Project_Name,
// Project_Path, setProjectFiles). The name is used exactly as typed; one holding
// "\" is refused, as another platform would take it as a separator. Fails
// for an empty name, a folder of that name that exists, and a name refused or
// a folder not created (also when a file has the name).
[[nodiscard]] CheckResult createProject(OpenProject& project, const std::filesystem::path& projectsDir,
                                        const std::string& name);

// Every text createProject may show.
std::vector<TextId> createProjectTexts();

// Opens the named project (Open_Project after the open dialog): an empty name
// leaves no project open.
void openProjectNamed(OpenProject& project, const std::filesystem::path& projectsDir,
                      const std::string& name);

// The names of the folders in PROJECTS (projectsDir), in the file system's
// order; files are never listed.
std::vector<std::string> projectFolderNames(const std::filesystem::path& projectsDir);

// Index of the first entry equal to name ignoring case, or -1.
int indexIgnoringCase(const std::vector<std::string>& names, const std::string& name);

// Opens the last project when its folder still exists; otherwise no project
// is open and Project_Name keeps the stored name.
void restoreLastProject(OpenProject& project, const std::filesystem::path& projectsDir);

// The name of the open project: the part of Project_Path after PROJECTS.
std::string openProjectName(const OpenProject& project, const std::filesystem::path& projectsDir);

} // namespace cfq
