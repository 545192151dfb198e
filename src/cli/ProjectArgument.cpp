#include "cli/ProjectArgument.h"

#include "i18n/TextTable.h"
#include "platform/PathText.h"

#include <system_error>

namespace cfq::cli {
Result<ProjectArgument> openProjectArgument(const std::string& folder, const TextTable& texts)
{
    std::error_code error;
    const std::filesystem::path path = pathFromUtf8(folder);
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::is_directory(status)) {
        const char* reason = std::filesystem::exists(status) ? "is no folder" : "does not exist";
        return Result<ProjectArgument>::failure(texts[TextId::ProjectNotValid] + ": \"" + folder + "\" " +
                                                reason);
    }
    return ProjectArgument{path, projectFiles(path)};
}

} // namespace cfq::cli
