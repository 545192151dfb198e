#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cfq::test {

// Runs a program with these arguments (UTF-8), its standard output and
// error into the two files, and waits for its end. Its exit code, or -1 when
// it could not be started or did not end normally.
int runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& outFile, const std::filesystem::path& errFile);

} // namespace cfq::test
