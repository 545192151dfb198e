#pragma once

#include "base/Result.h"
#include "settings/Options.h"

#include <filesystem>
#include <string>

namespace cfq {

// What the settings file Mavrel.xml keeps between runs.
struct Settings
{
    std::string Project_Name;
    std::string Device_IP_Address;
    Options options;
};

// The settings file in the configurator's folder (Exe_Dir).
std::filesystem::path settingsFile(const std::filesystem::path& configuratorFolder);

// Reads a settings file value by value: a missing file, a missing element or
// a file that is not well-formed gives that value's default; a present but
// empty element gives empty text; a flag is set only by exactly "1".
Settings loadSettings(const std::filesystem::path& file);

// Writes the eleven elements of a settings file.
Status saveSettings(const Settings& settings, const std::filesystem::path& file);

} // namespace cfq
