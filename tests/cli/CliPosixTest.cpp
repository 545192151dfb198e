#include "CliFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

// Files only POSIX systems have at a document's place: a pipe, a link to an
// endless device.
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

} // namespace
} // namespace cfq::cli::test
