#include "platform/CommandLine.h"
#include "platform/WindowsText.h"

// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace cfq {

std::vector<std::string> programArguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words && i < count; ++i)
        arguments.push_back(windows::utf8FromWide(words[i]));
    LocalFree(words);
    return arguments;
}

} // namespace cfq
