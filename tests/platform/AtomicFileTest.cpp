/*
 * Checks the shared behaviour of the atomic file writes and of readWholeFile. Saving several files
 * together replaces all of them or none, and a save into a missing folder or over a folder fails
 * and names the target. Reads take only regular files of at most 16 bytes. The BoundedRead test
 * body here also runs the POSIX cases added elsewhere.
 */
#include "platform/AtomicFile.h"

#include "BoundedReadCase.h"
#include "platform/PathText.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

namespace fs = std::filesystem;

using test::BoundedRead;
using test::ReadCase;
using test::readFile;
using test::regularFile;
using test::TempDir;
using test::writeFile;

TEST(FilesTogether, AFailedSecondFileReplacesNoneAndLeavesNoTemporaryFile)
{
    TempDir dir;
    writeFile(dir / "a.bin", "old a");
    writeFile(dir / "b.bin", "old b");
    // Fails for b.bin only and passes every other file on to stageFile.
    const FileStager failOnB = [](const fs::path& target, std::string_view bytes) {
        if (target.filename() == "b.bin")
            return Result<StagedFile>::failure("Cannot write \"" + utf8FromPath(target) +
                                               "\": Input/output error");
        return stageFile(target, bytes);
    };
    const Status written = writeFilesTogether({{dir / "a.bin", "new a"}, {dir / "b.bin", "new b"}}, failOnB);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(readFile(dir / "a.bin"), "old a");
    EXPECT_EQ(readFile(dir / "b.bin"), "old b");
    // No staged copy is left; only the two original files remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);

    // With the default stager both files are replaced.
    ASSERT_TRUE(writeFilesTogether({{dir / "a.bin", "new a"}, {dir / "b.bin", "new b"}}).ok());
    EXPECT_EQ(readFile(dir / "a.bin"), "new a");
    EXPECT_EQ(readFile(dir / "b.bin"), "new b");
}

TEST(AtomicSave, IntoAMissingFolderFailsNamingTheTarget)
{
    TempDir dir;
    const Status written = writeFileAtomically(dir / "missing" / "Mavrel.xml", "x");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("Mavrel.xml"), std::string::npos) << written.error();
}

TEST(AtomicSave, AFolderAtTheTargetsPlaceIsRefusedAndKept)
{
    TempDir dir;
    writeFile(dir / "esi.xml" / "inside.txt", "kept");
    const Status written = writeFileAtomically(dir / "esi.xml", "x");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("esi.xml\": not a regular file"), std::string::npos) << written.error();
    EXPECT_EQ(readFile(dir / "esi.xml" / "inside.txt"), "kept");
    // The refused folder is the only entry, so nothing was staged beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_P(BoundedRead, TakesOnlyRegularFilesUpToTheLimit)
{
    TempDir dir;
    const fs::path file = GetParam().make(dir.path());
    const Result<std::string> read = readWholeFile(file, 16);
    // On a mismatch the message shows the content read or the error.
    ASSERT_EQ(read.ok(), GetParam().ok) << (read.ok() ? read.value() : read.error());
    if (read.ok()) {
        EXPECT_EQ(read.value(), GetParam().expected);
    } else {
        EXPECT_NE(read.error().find(GetParam().expected), std::string::npos) << read.error();
        // Every error also names the path it failed on.
        EXPECT_NE(read.error().find(utf8FromPath(file)), std::string::npos) << read.error();
    }
}

// Cases for the limit of 16 used above. Exactly 16 bytes and an empty file are read whole. 17
// bytes fail as larger than 16 bytes. A folder or a missing path is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedRead,
    testing::Values(
        ReadCase{"at_the_limit", [](const fs::path& f) { return regularFile(f, "0123456789abcdef"); },
                 "0123456789abcdef", true},
        ReadCase{"empty", [](const fs::path& f) { return regularFile(f, ""); }, "", true},
        ReadCase{"one_byte_more", [](const fs::path& f) { return regularFile(f, "0123456789abcdefg"); },
                 "larger than 16 bytes", false},
        ReadCase{"folder", [](const fs::path& f) { return f; }, "not a regular file", false},
        ReadCase{"missing", [](const fs::path& f) { return f / "missing"; }, "No such file", false}),
    cfq::test::DescribedCase());

} // namespace
} // namespace cfq
