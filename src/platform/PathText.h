#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Paths meet texts in UTF-8 everywhere: a project name typed by the user, a
// file named on the command line, a path shown in a message. The system's own
// encoding of names (UTF-16 on Windows, whose "ANSI" code page cannot hold
// every name) is never guessed, so "Förderband_Ü1" and "装置" name the same
// folder on every system.
namespace cfq {

// Neither conversion fails: what a system cannot convert becomes U+FFFD.
std::filesystem::path pathFromUtf8(std::string_view text);

std::string utf8FromPath(const std::filesystem::path& path);

// The path of one plain name of a file or folder, to be joined to the folder
// it must stay in; nothing for a name that could lead elsewhere: empty, "."
// or "..", with a folder separator of the system ("/", and "\\" too on
// Windows), a drive or a NUL.
std::optional<std::filesystem::path> plainName(std::string_view name);

} // namespace cfq
