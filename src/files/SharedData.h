#pragma once

#include "base/Result.h"

#include <filesystem>

// An installed configurator keeps what it ships (language files, the example
// project) read-only in <prefix>/share/cfq4410 beside <prefix>/bin, and works
// in the per-user data folder. That folder is seeded from the shared one.
namespace cfq {

// <prefix>/share/cfq4410 for an executable in <prefix>/bin.
std::filesystem::path sharedDataFolderFor(const std::filesystem::path& executableDir);

// Where the files that come with the program are: the shared folder of an
// installed program, else the executable's own folder (a program run where
// it was built keeps LANGUAGE and PROJECTS beside itself).
std::filesystem::path shippedFolderFor(const std::filesystem::path& executableDir);

// Seeds `working` with the files of LANGUAGE and PROJECTS in `shared`, once:
// a small manifest in `working` remembers the release and the checksum of
// every file shipped, so that what the user deletes or changes afterwards
// stays so. A newer release replaces only the shipped files the user left as
// they were shipped, and adds the files it ships for the first time; files
// the user deleted do not come back. A missing shared folder seeds nothing.
// `release` is the program's version as a whole number (1.001 is 1001).
Status seedWorkingFolder(const std::filesystem::path& shared, const std::filesystem::path& working,
                         int release);

} // namespace cfq
