#pragma once

#include "CliProcess.h"
#include "projects/ProjectFiles.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace cfq::cli::test {

namespace fs = std::filesystem;

// A copy of a fixture project in a temporary folder, so the tool can write
// its bin folder.
class CliFixture : public testing::Test
{
  protected:
    fs::path copyProject(const std::string& name)
    {
        const char* testData = std::getenv("CFQ_TEST_DATA");
        if (!testData) {
            ADD_FAILURE() << "CFQ_TEST_DATA must name the tests' data folder";
            return m_dir / "missing-test-data";
        }
        const fs::path target = m_dir / name;
        fs::copy(fs::path(testData) / "projects" / name, target, fs::copy_options::recursive);
        return target;
    }

    CliRun run(const std::vector<std::string>& arguments) { return runCliProcess(arguments, m_dir.path()); }

    static ProjectFiles documentsOf(const fs::path& project) { return projectFiles(project); }

    cfq::test::TempDir m_dir;
};

} // namespace cfq::cli::test
