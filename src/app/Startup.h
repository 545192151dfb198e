#pragma once

#include "base/Result.h"
#include "i18n/TextId.h"

#include <filesystem>
#include <vector>

namespace cfq {

struct AppState;

// The start-up work that needs no window, in its order: the working folder
// and its folders MASTER, PROJECTS and LANGUAGE (created when missing), the
// settings file, the fixed model texts, the language, the restore of the last
// project, the project document paths and an empty row clipboard.
// workingFolder is where the folders live (the executable's folder, or the
// per-user data folder when that one is not writable). A folder that cannot
// be created does not stop the start; the result names the first one with
// text 27 of the loaded language, for the main window to show.
[[nodiscard]] Status runStartup(AppState& state, const std::filesystem::path& workingFolder);

// Every text the start-up may show.
std::vector<TextId> startupTexts();

} // namespace cfq
