#pragma once

#include "base/Result.h"

#include <filesystem>

namespace cfq {

struct AppState;

// The settings file Mavrel.xml in Exe_Dir.
std::filesystem::path settingsFile(const AppState& state);

// Reads the settings file into the application record: the last project's
// name, the device address and the software options.
void readSettings(AppState& state);

// Writes those values from the application record into the settings file.
Status writeSettings(const AppState& state);

} // namespace cfq
