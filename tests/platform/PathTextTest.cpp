#include "platform/PathText.h"

#include "files/Xml.h"
#include "platform/AtomicFile.h"
#include "platform/ExeDir.h"
#include "platform/ProcessRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

namespace fs = std::filesystem;

// Names of projects and files beyond ASCII, and beyond any one "ANSI" code
// page: the last two need UTF-16 on Windows.
const char* const kNames[] = {"Förderband_Ü1", "Ligne d'emballage", "装置", "Привод-3"};

TEST(NonAsciiPaths, FoldersAndFilesKeepTheirUtf8NamesThroughSaveReadAndListing)
{
    test::TempDir dir;
    for (const char* name : kNames) {
        const fs::path folder = dir.path() / pathFromUtf8(name);
        ASSERT_TRUE(fs::create_directory(folder)) << name;
        const fs::path document = folder / pathFromUtf8(std::string(name) + ".xml");
        const Status saved = writeFileAtomically(document, "<ParGen/>");
        ASSERT_TRUE(saved.ok()) << saved.error();
        const Result<std::string> read = readWholeFile(document, 1024);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value(), "<ParGen/>");
        EXPECT_TRUE(xml::load(document).ok()) << name;
        EXPECT_EQ(utf8FromPath(document.filename()), std::string(name) + ".xml");
    }
    std::vector<std::string> listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        listed.push_back(utf8FromPath(entry.path().filename()));
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected(std::begin(kNames), std::end(kNames));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST(NonAsciiPaths, AnErrorNamesTheFileInUtf8)
{
    test::TempDir dir;
    const Status saved = writeFileAtomically(dir.path() / pathFromUtf8("装置") / "ParGen.xml", "x");
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("装置"), std::string::npos) << saved.error();
}

// Broken UTF-8 (a damaged settings file's project name) still names a
// file: the same bytes where names are bytes, U+FFFD where they are UTF-16.
TEST(NonAsciiPaths, BrokenUtf8NamesAFileAllTheSame)
{
    const std::string broken = "Plant\xFF\xC3";
    const std::string converted = utf8FromPath(pathFromUtf8(broken));
    EXPECT_TRUE(converted == broken || converted == "Plant\uFFFD\uFFFD") << converted;
    test::TempDir dir;
    EXPECT_TRUE(writeFileAtomically(dir.path() / pathFromUtf8(broken), "x").ok());
}

TEST(ProgramFolders, TheExecutableFolderHoldsTheRunningProgram)
{
    const fs::path folder = executableFolder();
    EXPECT_TRUE(fs::is_regular_file(folder / ("platform_tests" + std::string(kExecutableSuffix))))
        << utf8FromPath(folder);
}

TEST(ProgramFolders, AWritableFolderIsItsOwnWorkingFolderAndAClosedOneGivesThePerUserFolder)
{
    test::TempDir dir;
    EXPECT_EQ(workingFolderFor(dir.path()), dir.path());
    // A folder that cannot take files: one that does not exist stands in for
    // Program Files, which a test cannot close.
    const fs::path perUser = workingFolderFor(dir / "missing");
    EXPECT_NE(perUser, dir / "missing");
    std::string name = utf8FromPath(perUser.filename());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(name, "cfq4410") << utf8FromPath(perUser);
}

} // namespace
} // namespace cfq
