#include "platform/PathText.h"
#include "platform/ProcessReplace.h"
#include "platform/WindowsText.h"

#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace cfq {
namespace {

// The started program writes where the caller writes: its standard handles
// must be inheritable for that.
void shareStandardHandles(STARTUPINFOW& startup)
{
    const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE* fields[] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
    for (int i = 0; i < 3; ++i) {
        const HANDLE handle = GetStdHandle(streams[i]);
        if (handle && handle != INVALID_HANDLE_VALUE)
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        *fields[i] = handle;
    }
    startup.dwFlags |= STARTF_USESTDHANDLES;
}

} // namespace

// Windows cannot run another program in the caller's place: the caller
// starts it with its own standard streams, waits for its end and ends with
// its exit code, which comes to the same for whoever started the caller.
std::string replaceProcessWith(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments)
{
    std::wstring commandLine = windows::commandLineArgument(program.native());
    for (const std::string& argument : arguments)
        commandLine += L" " + windows::commandLineArgument(windows::wideFromUtf8(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    shareStandardHandles(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started))
        return utf8FromPath(program) + ": " + windows::lastErrorText();
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = EXIT_FAILURE;
    GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    std::fflush(nullptr);
    std::exit(static_cast<int>(exitCode));
}

} // namespace cfq
