#pragma once

#include "base/Result.h"

#include <filesystem>
#include <optional>
#include <string>

// What the atomic save does the same way on every system; each system's
// source (AtomicFilePosix.cpp, AtomicFileWindows.cpp) opens, writes, flushes
// and renames with its own calls.
namespace cfq::atomic_file {

// How often a temporary name is drawn again when the one drawn is taken.
inline constexpr int kTemporaryNameTries = 100;

// Why a device, a pipe, a socket or a folder is neither read as a document
// nor replaced by a save.
inline constexpr const char* kNotARegularFile = "not a regular file";

// "Cannot write "<target>": <what>", the error of every failed save.
std::string cannotWrite(const std::filesystem::path& target, const std::string& what);
// "Cannot read "<source>": <what>".
std::string cannotRead(const std::filesystem::path& source, const std::string& what);

// The file a path finally names: the end of its symbolic links, which need
// not exist yet.
Result<std::filesystem::path> endOfLinks(std::filesystem::path path);

// Why a save must leave the file at this place (the end of the target's
// links) as it is: it is there and no regular file, or cannot be looked at.
// Nothing when it is a regular file or there is none.
std::optional<std::string> whyNotReplaceable(const std::filesystem::path& destination);

// A fresh name for the temporary file of a save, in the target's folder:
// hidden, and telling which file it will become.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

} // namespace cfq::atomic_file
