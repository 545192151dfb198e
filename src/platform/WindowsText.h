#pragma once

#include <string>
#include <string_view>

// Texts across the Windows API, which speaks UTF-16: the configurator's
// texts are UTF-8. Only the Windows sources of this folder use it.
namespace cfq::windows {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// One argument of a command line as the C runtime of the started program
// splits it again: quoted when it holds a blank or a quote (or is empty),
// with the backslashes before a quote doubled.
std::wstring commandLineArgument(const std::wstring& argument);

// The system's message for an error code of GetLastError, in UTF-8.
std::string errorText(unsigned long code);
// The message of the calling thread's last error.
std::string lastErrorText();

} // namespace cfq::windows
