#include "platform/ExeDir.h"
#include "platform/PathText.h"

#include <shlobj.h>
#include <windows.h>

namespace cfq {
namespace {

// Whether files can be created in the folder: the only sure test under
// Windows' access lists (a folder in Program Files has no read-only flag and
// is still closed to an ordinary user).
bool canCreateFilesIn(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / L".cfq4410-write-test";
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

std::filesystem::path localAppDataFolder()
{
    wchar_t* folder = nullptr;
    std::filesystem::path path;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder) == S_OK)
        path = folder;
    CoTaskMemFree(folder);
    return path;
}

} // namespace

std::filesystem::path executableFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code error;
            return std::filesystem::current_path(error);
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

std::filesystem::path workingFolderFor(const std::filesystem::path& executableDir)
{
    if (canCreateFilesIn(executableDir))
        return executableDir;
    if (const std::filesystem::path appData = localAppDataFolder(); !appData.empty())
        return appData / "CFQ4410";
    return executableDir;
}

} // namespace cfq
