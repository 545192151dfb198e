#include "projects/Projects.h"

#include "app/AppState.h"
#include "base/TextTrim.h"
#include "platform/PathText.h"
#include "projects/ProjectFiles.h"

#include <algorithm>

namespace cfq {
namespace {

// A typed name for a new project: besides the rule of projectFolder, no "\",
// which another platform's file system would take as a separator.
bool isNewProjectName(const std::string& name)
{
    return name.find('\\') == std::string::npos;
}

} // namespace

void setProjectFiles(AppState& state)
{
    if (!state.projectOpen()) {
        state.ParGen_File.clear();
        state.EtherCAT_Slave_File.clear();
        state.EtherCAT_Slave_Group_File.clear();
        return;
    }
    const ProjectFiles files = projectFiles(state.Project_Path);
    state.ParGen_File = files.parameters;
    state.EtherCAT_Slave_File = files.variables;
    state.EtherCAT_Slave_Group_File = files.groups;
}

void restoreLastProject(AppState& state)
{
    std::error_code error;
    const auto folder = projectFolder(state, state.Project_Name);
    if (!state.Project_Name.empty() && folder && std::filesystem::is_directory(*folder, error))
        state.Project_Path = *folder;
    else
        state.Project_Path.clear();
}

std::optional<std::filesystem::path> projectFolder(const AppState& state, const std::string& name)
{
    // Nothing that climbs out of PROJECTS.
    const auto folder = plainName(name);
    if (!folder)
        return std::nullopt;
    return state.Projects_Dir / *folder;
}

CheckResult createProject(AppState& state, const std::string& name)
{
    if (name.empty())
        return CheckFailure::plain(TextId::ProjectNameEmpty);
    const auto folder = isNewProjectName(name) ? projectFolder(state, name) : std::nullopt;
    std::error_code error;
    if (folder && std::filesystem::is_directory(*folder, error))
        return CheckFailure::plain(TextId::ProjectFolderExists);
    // A file of that name is no project: the folder cannot be created.
    if (!folder || !std::filesystem::create_directory(*folder, error) || error)
        return CheckFailure::plain(TextId::ProjectNameRefused);
    // Windows drops blanks and dots at the end of a name: a folder whose name
    // the file system changed would not be found again under the name typed.
    const std::vector<std::string> listed = projectFolderNames(state.Projects_Dir);
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
        std::filesystem::remove(*folder, error);
        return CheckFailure::plain(TextId::ProjectNameRefused);
    }
    std::filesystem::create_directories(*folder / "bin", error);
    state.Project_Name = name;
    state.Project_Path = *folder;
    setProjectFiles(state);
    return std::nullopt;
}

std::vector<TextId> createProjectTexts()
{
    return {TextId::ProjectNameRefused, TextId::ProjectFolderExists, TextId::ProjectNameEmpty};
}

void openProjectNamed(AppState& state, const std::string& name)
{
    state.Project_Name = name;
    const auto folder = projectFolder(state, name);
    state.Project_Path = folder ? *folder : std::filesystem::path();
    setProjectFiles(state);
}

std::vector<std::string> projectFolderNames(const std::filesystem::path& projectsDir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(projectsDir, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            names.push_back(utf8FromPath(it->path().filename()));
    }
    return names;
}

int indexIgnoringCase(const std::vector<std::string>& names, const std::string& name)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (equalsIgnoringAsciiCase(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string openProjectName(const AppState& state)
{
    if (!state.projectOpen())
        return {};
    return utf8FromPath(state.Project_Path.lexically_relative(state.Projects_Dir));
}

} // namespace cfq
