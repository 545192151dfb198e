#include "app/Startup.h"

#include "app/AppState.h"
#include "i18n/Language.h"
#include "model/ModelIdentity.h"
#include "platform/PathText.h"
#include "projects/Projects.h"
#include "settings/Settings.h"

#include <optional>

namespace cfq {
namespace {

// The folder and what it lacks above it; the first failure is kept.
void createFolder(const std::filesystem::path& folder, std::optional<std::string>& failure)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error && !failure)
        failure = utf8FromPath(folder) + " (" + error.message() + ")";
}

} // namespace

std::vector<TextId> startupTexts()
{
    return {TextId::FolderNotCreated};
}

Status runStartup(AppState& state, const std::filesystem::path& workingFolder)
{
    state.Exe_Dir = workingFolder;
    state.Master_Dir = workingFolder / "MASTER";
    state.Projects_Dir = workingFolder / "PROJECTS";
    state.Language_Dir = workingFolder / "LANGUAGE";
    // The per-user data folder may not exist yet: it is created with them.
    std::optional<std::string> notCreated;
    createFolder(state.Master_Dir, notCreated);
    createFolder(state.Projects_Dir, notCreated);
    createFolder(state.Language_Dir, notCreated);

    state.Project_Name.clear();
    state.Read_Back = true;
    readSettings(state);

    state.Window_Title = model::kWindowTitle;
    state.SW_Code = model::kSoftwareCode;
    state.SW_Desc = model::kSoftwareDescription;

    loadLanguage(state.Text_Table, state.Language_Dir, state.Language_Name);
    restoreLastProject(state);
    setProjectFiles(state);
    state.rowClipboard = {};
    if (notCreated)
        return Status::failure(state.text(TextId::FolderNotCreated) + *notCreated);
    return {};
}

} // namespace cfq
