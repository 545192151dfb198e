#include "projects/Projects.h"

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

void setProjectFiles(OpenProject& project)
{
    project.files = project.isOpen() ? projectFiles(project.Project_Path) : ProjectFiles{};
}

void restoreLastProject(OpenProject& project, const std::filesystem::path& projectsDir)
{
    std::error_code error;
    const auto folder = projectFolder(projectsDir, project.Project_Name);
    if (!project.Project_Name.empty() && folder && std::filesystem::is_directory(*folder, error))
        project.Project_Path = *folder;
    else
        project.Project_Path.clear();
}

std::optional<std::filesystem::path> projectFolder(const std::filesystem::path& projectsDir,
                                                   const std::string& name)
{
    // Nothing that climbs out of PROJECTS.
    const auto folder = plainName(name);
    if (!folder)
        return std::nullopt;
    return projectsDir / *folder;
}

CheckResult createProject(OpenProject& project, const std::filesystem::path& projectsDir,
                          const std::string& name)
{
    if (name.empty())
        return CheckFailure::plain(TextId::ProjectNameEmpty);
    const auto folder = isNewProjectName(name) ? projectFolder(projectsDir, name) : std::nullopt;
    std::error_code error;
    if (folder && std::filesystem::is_directory(*folder, error))
        return CheckFailure::plain(TextId::ProjectFolderExists);
    // A file of that name is no project: the folder cannot be created.
    if (!folder || !std::filesystem::create_directory(*folder, error) || error)
        return CheckFailure::plain(TextId::ProjectNameRefused);
    // Windows drops blanks and dots at the end of a name: a folder whose name
    // the file system changed would not be found again under the name typed.
    const std::vector<std::string> listed = projectFolderNames(projectsDir);
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
        std::filesystem::remove(*folder, error);
        return CheckFailure::plain(TextId::ProjectNameRefused);
    }
    std::filesystem::create_directories(*folder / "bin", error);
    project.Project_Name = name;
    project.Project_Path = *folder;
    setProjectFiles(project);
    return std::nullopt;
}

std::vector<TextId> createProjectTexts()
{
    return {TextId::ProjectNameRefused, TextId::ProjectFolderExists, TextId::ProjectNameEmpty};
}

void openProjectNamed(OpenProject& project, const std::filesystem::path& projectsDir, const std::string& name)
{
    project.Project_Name = name;
    const auto folder = projectFolder(projectsDir, name);
    project.Project_Path = folder ? *folder : std::filesystem::path();
    setProjectFiles(project);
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

std::string openProjectName(const OpenProject& project, const std::filesystem::path& projectsDir)
{
    if (!project.isOpen())
        return {};
    return utf8FromPath(project.Project_Path.lexically_relative(projectsDir));
}

} // namespace cfq
