/*
 * Turns the project folder argument into a ProjectArgument. openProjectArgument requires an
 * existing folder and derives the document paths with projectFiles. openProjectWithDocuments
 * further requires that at least one of the parameter, variable and group documents is present.
 */
#include "cli/ProjectArgument.h"

#include "i18n/TextTable.h"
#include "platform/PathText.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace cfq::cli {
namespace {

bool isThere(const std::filesystem::path& file)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as a present document;
    // a failed query yields no status and counts as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

} // namespace

Result<ProjectArgument> openProjectArgument(const std::string& folder, const TextTable& texts)
{
    std::error_code error;
    const std::filesystem::path path = pathFromUtf8(folder);
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::is_directory(status)) {
        // A failed status query leaves a status for which exists is false, so it is reported as
        // "does not exist".
        const char* reason = std::filesystem::exists(status) ? "is no folder" : "does not exist";
        return Result<ProjectArgument>::failure(texts[TextId::ProjectNotValid] + ": \"" + folder + "\" " +
                                                reason);
    }
    return ProjectArgument{path, projectFiles(path)};
}

Result<ProjectArgument> openProjectWithDocuments(const std::string& folder, const TextTable& texts)
{
    auto project = openProjectArgument(folder, texts);
    if (!project)
        return project;
    const ProjectFiles& files = project.value().files;
    const std::array documents = {&files.parameters, &files.variables, &files.groups};
    // One present document is enough: a folder holding only the group document passes.
    if (std::ranges::none_of(documents, [](const std::filesystem::path* file) { return isThere(*file); }))
        return Result<ProjectArgument>::failure(
            texts[TextId::ProjectNotValid] + ": \"" + folder + "\" holds no project document (" +
            utf8FromPath(files.parameters.filename()) + ", " + utf8FromPath(files.variables.filename()) +
            ", " + utf8FromPath(files.groups.filename()) + ")");
    return project;
}

} // namespace cfq::cli
