#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Reading a whole file within a limit: a table of files, each made in a
// fresh folder. Each system adds the kinds of file only it has.
namespace cfq::test {

struct ReadCase
{
    const char* name;
    // Makes the file to read in the folder and gives its path.
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    const char* expected; // the content, or a part of the error
    bool ok;
};

class BoundedRead : public testing::TestWithParam<ReadCase>
{
};

inline std::filesystem::path regularFile(const std::filesystem::path& folder, const std::string& bytes)
{
    writeFile(folder / "file", bytes);
    return folder / "file";
}

inline std::string describe(const ReadCase& c)
{
    return c.name;
}

} // namespace cfq::test
