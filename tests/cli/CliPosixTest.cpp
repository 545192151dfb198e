#include "CliFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Files only POSIX systems have at a document's or an output's place: a
// pipe, a link to an endless device; and the POSIX temporary folder.
namespace cfq::cli::test {
namespace {

TEST_F(CliFixture, HostileFilesAtADocumentsOrImagesPlaceAreRefusedWithoutReadingThem)
{
    const fs::path project = copyProject("Demo");
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zeros = m_dir / "zeros.bin";
    fs::create_symlink("/dev/zero", zeros);
    const fs::path huge = m_dir / "huge.bin";
    cfq::test::writeFile(huge, std::string(131073, '\0'));

    struct Case
    {
        std::vector<std::string> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"dump", zeros.string()}, "not a regular file"},
        {{"dump", fifo.string()}, "not a regular file"},
        {{"dump", huge.string()}, "larger than 131072 bytes"},
    };
    for (const Case& test : cases) {
        const CliRun result = run(test.arguments);
        EXPECT_EQ(result.exitCode, 1) << test.arguments[1];
        EXPECT_NE(result.err.find(test.error), std::string::npos) << result.err;
    }

    // A pipe named as a project document: check and compile stop at it.
    fs::remove(project / "ParGen.xml");
    ASSERT_EQ(::mkfifo((project / "ParGen.xml").c_str(), 0600), 0);
    for (const char* command : {"check", "compile", "esi"}) {
        std::vector<std::string> arguments = {command, project.string()};
        if (std::string(command) == "esi")
            arguments.push_back((m_dir / "out.xml").string());
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.err.find("ParGen.xml\": not a regular file"), std::string::npos)
            << command << result.err;
    }
    EXPECT_FALSE(fs::exists(project / "bin" / "bank1.bin"));
}

// Every output is written beside its target and replaces only a regular
// file: a pipe or a folder named as the output is refused and stays.
TEST_F(CliFixture, OutputsReplaceOnlyRegularFiles)
{
    const fs::path project = copyProject("Demo");
    const fs::path fifo = m_dir / "out.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = m_dir / "out.folder";
    fs::create_directories(folder);
    const std::vector<std::vector<std::string>> commands = {
        {"esi", project.string()},
        {"export-csv", project.string(), "s2m"},
        {"export-xlsx", project.string(), "s2m"},
    };
    for (const fs::path& target : {fifo, folder}) {
        for (std::vector<std::string> arguments : commands) {
            arguments.push_back(target.string());
            const CliRun result = run(arguments);
            EXPECT_EQ(result.exitCode, 1) << arguments[0];
            EXPECT_NE(result.err.find(target.string() + "\": not a regular file"), std::string::npos)
                << arguments[0] << ": " << result.err;
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(folder));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_dir.path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("stdout-") && !name.starts_with("stderr-"))
            left.push_back(name);
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Demo", "out.fifo", "out.folder"}))
        << "the project, the pipe and the folder beside the output captures only";
}

// The workbook export needs no temporary folder: it writes beside its
// target.
TEST_F(CliFixture, AWorkbookIsExportedWithoutATemporaryFolder)
{
    const fs::path project = copyProject("Demo");
    const char* const saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    ::setenv("TMPDIR", (m_dir / "nonexistent").c_str(), 1);
    const CliRun result = run({"export-xlsx", project.string(), "s2m", (m_dir / "table.xlsx").string()});
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run({"import-xlsx", project.string(), "s2m", (m_dir / "table.xlsx").string()}).exitCode, 0);
}

} // namespace
} // namespace cfq::cli::test
