/*
 * Starts a program with CreateProcessW, with its standard output and error written to two files,
 * and waits for it to end. The command line is built from the program path and the UTF-8
 * arguments, each passed through windows::commandLineArgument. The two file handles are made
 * inheritable so the child receives them, and the parent closes its own copies once the process is
 * created.
 */
#include "ChildProcess.h"
#include "platform/WindowsText.h"

#include <windows.h>

namespace cfq::test {
namespace {

// The handle must be inheritable, because CreateProcessW with inheritance on passes only
// inheritable handles to the child; CREATE_ALWAYS truncates an existing file.
HANDLE inheritableFile(const std::filesystem::path& file)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

} // namespace

int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& outFile, const std::filesystem::path& errFile)
{
    // The program is also the first word of the command line, since the child reads its argument
    // list from that line.
    std::wstring commandLine = windows::commandLineArgument(program.native());
    for (const std::string& argument : arguments)
        commandLine += L" " + windows::commandLineArgument(windows::wideFromUtf8(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Makes the child use the three handles below; standard input gets no handle.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = inheritableFile(outFile);
    startup.hStdError = inheritableFile(errFile);
    PROCESS_INFORMATION started{};
    const bool ok = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   nullptr, &startup, &started);
    // The child holds its own inherited copies, so the parent's are closed whether or not the
    // start worked.
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!ok)
        return -1;
    // Only the process handle is needed for the wait and the exit code.
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    // The exit code is returned as an int, as the POSIX version does.
    return static_cast<int>(exitCode);
}

} // namespace cfq::test
