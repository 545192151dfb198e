#pragma once

#include <filesystem>

namespace cfq {

// The folders the configurator works in, fixed at start.
struct ProgramFolders
{
    // Folder of the configurator's own files (settings, job file). It is the
    // executable's folder, or the per-user data folder when that one is not
    // writable.
    std::filesystem::path Exe_Dir;
    // Folder of the running executable, where the updater program lives.
    std::filesystem::path programDir;
    std::filesystem::path Master_Dir;
    std::filesystem::path Projects_Dir;
    std::filesystem::path Language_Dir;
};

} // namespace cfq
