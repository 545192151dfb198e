/*
 * Finds the running program's folder through the /proc/self/exe link, or the current folder when
 * that cannot be read, and picks where the configurator's files go.
 */
#include "platform/ExeDir.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace cfq {

std::filesystem::path executableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return exe.parent_path();
}

std::filesystem::path workingFolderFor(const std::filesystem::path& executableDir)
{
    // An empty XDG_DATA_HOME or HOME is skipped like a missing one.
    if (::access(executableDir.c_str(), W_OK) == 0)
        return executableDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "cfq4410";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cfq4410";
    return executableDir;
}

} // namespace cfq
