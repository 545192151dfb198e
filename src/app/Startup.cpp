/*
 * Fills the shared state before any window exists: folder paths under the working folder, the
 * three subfolders, the settings, the language, the last project, the project file paths and an
 * empty row clipboard. A folder failure does not stop the sequence; only the first one is
 * returned, worded in the language just loaded.
 */
#include "app/Startup.h"

#include "app/AppSettings.h"
#include "app/AppState.h"
#include "i18n/Language.h"
#include "model/ModelIdentity.h"
#include "platform/PathText.h"
#include "projects/Projects.h"

#include <optional>

namespace cfq {
namespace {

// The folder and what it lacks above it; the first failure is kept.
void createFolder(const std::filesystem::path& folder, std::optional<std::string>& failure)
{
    std::error_code error;
    // The error_code overload reports failure without throwing, so the start-up goes on.
    std::filesystem::create_directories(folder, error);
    // Later failures are dropped once one is kept.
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
    state.folders.Exe_Dir = workingFolder;
    state.folders.Master_Dir = workingFolder / "MASTER";
    state.folders.Projects_Dir = workingFolder / "PROJECTS";
    state.folders.Language_Dir = workingFolder / "LANGUAGE";
    // The per-user data folder may not exist yet: it is created with them.
    std::optional<std::string> notCreated;
    createFolder(state.folders.Master_Dir, notCreated);
    createFolder(state.folders.Projects_Dir, notCreated);
    createFolder(state.folders.Language_Dir, notCreated);

    state.project.Project_Name.clear();
    state.update.Read_Back = true;
    readSettings(state);

    // The language is loaded before the failure message is built, so that message appears in the
    // user's language.
    loadLanguage(state.Text_Table, state.folders.Language_Dir, state.options.Language_Name);
    restoreLastProject(state.project, state.folders.Projects_Dir);
    setProjectFiles(state.project);
    state.rowClipboard = {};
    if (notCreated)
        return Status::failure(state.text(TextId::FolderNotCreated) + *notCreated);
    return {};
}

} // namespace cfq
