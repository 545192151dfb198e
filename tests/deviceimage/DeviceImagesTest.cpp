/*
 * Tests compiling a project folder into the two device images, bank1.bin and bank2.bin, and
 * writing them into the project's bin folder. Projects that exceed a limit are refused with text
 * 1106 followed by a line naming the limit, and nothing is written. The limits are 256 enabled
 * variables and 16 groups per direction, 14 SII bytes, and 131072 bytes for bank2, and projects
 * exactly at those limits must still compile. A malformed document or a failed write must leave
 * the old images in place, and two compiles of the same project must give the same bytes.
 * compile() returns the images in memory, while compileAndWrite also writes them to disk.
 */
#include "i18n/TextTable.h"
#include "projects/ProjectFiles.h"
#include "support/CaseNames.h"
#include "support/ProjectFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cfq::test {
namespace {

// Every overflow error starts with this line, and the first test ties it to entry 1106 of the
// English table.
const std::string kDoesNotFit = "Error! The configuration does not fit in the device memory\n";

// Makes count Bool variables that all share one name; TheLimitsThemselvesFit shows that duplicate
// names still compile.
std::vector<Variable> variables(std::size_t count, const std::string& name = "v")
{
    return std::vector<Variable>(count, Variable{.type = "Bool", .name = name});
}

std::vector<Group> groups(std::size_t count)
{
    // Makes count groups, each named g with "1" as its second field.
    return std::vector<Group>(count, Group{"g", "1"});
}

// Compiles and writes the project's images as Update Device does.
Status compileAndWrite(const ProjectFolder& project)
{
    // The table is reset to English so that error texts can be compared with kDoesNotFit.
    TextTable texts;
    texts.resetToEnglish();
    return compileAndWriteDeviceImages(projectFiles(project.folder()), project.folder(), ".", texts);
}

bool binIsEmpty(const ProjectFolder& project)
{
    // This overload of std::filesystem::is_empty throws when bin does not exist, so the check
    // needs the folder to be present.
    return std::filesystem::is_empty(project.folder() / "bin");
}

TEST(DeviceImages, TheOverflowTextIsTheTextTableEntry)
{
    EXPECT_EQ(englishText(1106) + "\n", kDoesNotFit);
}

// One overflowing project: a label, a function that writes the project's documents, and the line
// expected after kDoesNotFit.
struct OverflowCase
{
    const char* what;
    void (*prepare)(const ProjectFolder&);
    const char* reported;
};

class Overflowing : public testing::TestWithParam<OverflowCase>
{
};

TEST_P(Overflowing, StopsWithText1106AndWritesNothing)
{
    ProjectFolder project;
    GetParam().prepare(project);
    const Status status = compileAndWrite(project);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), kDoesNotFit + GetParam().reported);
    // The refusal comes before any file is written, so bin stays empty.
    EXPECT_TRUE(binIsEmpty(project));
}

std::string describe(const OverflowCase& c)
{
    // Gives the text each instantiated case is named by.
    return c.what;
}

// Worked size for the long-names case: 16557 fixed bytes plus 256 names of 500 characters, each
// with its terminator (256 × 501 = 128256), gives 144813 bytes. The 257-variable cases exceed the
// limit in one direction only.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overflowing,
    testing::Values(
        OverflowCase{"257 enabled variables",
                     [](const ProjectFolder& p) { p.writeVariables(variables(257)); },
                     "Slave To Master: 257 enabled variables (at most 256)"},
        OverflowCase{"257 enabled outputs",
                     [](const ProjectFolder& p) { p.writeVariables({}, variables(257)); },
                     "Master To Slave: 257 enabled variables (at most 256)"},
        OverflowCase{"17 named groups", [](const ProjectFolder& p) { p.writeGroups({}, groups(17)); },
                     "Master To Slave: 17 groups (at most 16)"},
        OverflowCase{
            "15 SII bytes",
            [](const ProjectFolder& p) {
                // Thirty hex digits make 15 bytes, one over the 14 that the 28-digit value in
                // TheLimitsThemselvesFit reaches.
                p.writeParameters({{"EtherCAT_Slave_Eeprom_Config", "0102030405060708090A0B0C0D0E0F"}});
            },
            "EtherCAT_Slave_Eeprom_Config: 15 bytes (at most 14)"},
        OverflowCase{"long names",
                     [](const ProjectFolder& p) { p.writeVariables(variables(256, std::string(500, 'n'))); },
                     "bank2.bin: 144813 bytes (at most 131072)"}),
    cfq::test::DescribedCase());

std::string generatedRows(const char* row, int count)
{
    // Concatenates count copies of row with no separator.
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += row;
    return rows;
}

struct LargeDocumentCase
{
    const char* what;
    int variables;
    int groups;
    const char* reported;
};

class LargeGeneratedDocument : public testing::TestWithParam<LargeDocumentCase>
{
};

// Every enabled variable would be looked up in every group: the limits are
// checked on the documents before any entry is built.
TEST_P(LargeGeneratedDocument, IsRefusedByItsLimits)
{
    ProjectFolder project;
    // The rows carry no Name, so they add no name bytes, and the same rows fill both directions.
    const std::string rows = generatedRows("<row Enable=\"Y\" Type=\"Bool\"/>", GetParam().variables);
    const std::string groupRows =
        generatedRows("<row Group_Name=\"g\" Num_Variables=\"0\"/>", GetParam().groups);
    project.writeDocument("EtherCAT_Slave.xml",
                          "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + rows +
                              "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + rows +
                              "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // The same group rows go into both directions, and a Num_Variables of 0 claims no variable.
    project.writeDocument("EtherCAT_Slave_Group.xml", "<R><Slave_to_Master>" + groupRows +
                                                          "</Slave_to_Master><Master_to_Slave>" + groupRows +
                                                          "</Master_to_Slave></R>");
    const auto images = project.compile();
    ASSERT_FALSE(images.ok());
    // With 60000 variables and 60000 groups the variable count is reported, so it is checked
    // before the groups. With 256 variables, which is within the limit, the group count is
    // reported instead. Both messages name Slave To Master, the direction checked first.
    EXPECT_EQ(images.error(), kDoesNotFit + GetParam().reported);
}

std::string describe(const LargeDocumentCase& c)
{
    return c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeGeneratedDocument,
    testing::Values(LargeDocumentCase{"variables", 60000, 60000,
                                      "Slave To Master: 60000 enabled variables (at most 256)"},
                    LargeDocumentCase{"groups", 256, 60000, "Slave To Master: 60000 groups (at most 16)"}),
    cfq::test::DescribedCase());

TEST(DeviceImages, TheLimitsThemselvesFit)
{
    ProjectFolder project;
    // Every limit at once, each at its maximum: 256 variables and 16 groups per direction, plus 14
    // SII bytes.
    project.writeVariables(variables(256), variables(256));
    project.writeGroups(groups(16), groups(16));
    project.writeParameters({{"EtherCAT_Slave_Eeprom_Config", "0102030405060708090A0B0C0D0E"}});
    const auto images = project.compile();
    ASSERT_TRUE(images.ok()) << images.error();
    // Each name "v" or "g" takes 2 bytes with its terminator: 512 variables add 1024 bytes and 32
    // groups add 64, so bank2 is 17645 bytes.
    EXPECT_EQ(images.value().bank2.size(), 16557u + 512 * 2 + 32 * 2);
}

TEST(DeviceImages, ImageOfExactly131072BytesFitsOneByteMoreDoesNot)
{
    // 16557 fixed bytes + 114515 bytes of names: 229 names of 499 characters
    // and one of 14, each with its terminator.
    std::vector<Variable> rows = variables(229, std::string(499, 'n'));
    rows.push_back({.type = "Bool", .name = std::string(14, 'n')});
    ProjectFolder project;
    project.writeVariables(rows);
    const auto images = project.compile();
    ASSERT_TRUE(images.ok()) << images.error();
    EXPECT_EQ(images.value().bank2.size(), 131072u);

    // One more character makes the image 131073 bytes, one over the limit.
    rows.back().name.push_back('n');
    project.writeVariables(rows);
    const auto tooLong = project.compile();
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error(), kDoesNotFit + "bank2.bin: 131073 bytes (at most 131072)");
}

class MalformedDocument : public testing::TestWithParam<const char*>
{
};

TEST_P(MalformedDocument, StopsTheCompileNamingTheFileAndWritesNothing)
{
    ProjectFolder project;
    // Starts from three valid documents, then breaks one of them.
    project.writeParameters({});
    project.writeVariables(variables(1));
    project.writeGroups(groups(1));
    // An old image is placed in bin to show that a refused compile keeps it.
    cfq::test::writeFile(project.folder() / "bin" / "bank1.bin", "old");
    // EtherCAT_Slave_Variables is closed by the root's end tag, so the parser reports a mismatch.
    // The same content is written under each of the three file names in turn.
    project.writeDocument(GetParam(), "<EtherCAT_Slave><EtherCAT_Slave_Variables></EtherCAT_Slave>");

    const Status status = compileAndWrite(project);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(GetParam()), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("mismatch"), std::string::npos)
        << "the parser's message: " << status.error();
    EXPECT_EQ(cfq::test::readFile(project.folder() / "bin" / "bank1.bin"), "old");
    // No bank2.bin existed beforehand, so its absence shows that nothing was written.
    EXPECT_FALSE(std::filesystem::exists(project.folder() / "bin" / "bank2.bin"));
}

INSTANTIATE_TEST_SUITE_P(EachDocument, MalformedDocument,
                         testing::Values("ParGen.xml", "EtherCAT_Slave.xml", "EtherCAT_Slave_Group.xml"),
                         cfq::test::DescribedCase());

TEST(DeviceImages, MissingContainersReadAsEmptyDirections)
{
    ProjectFolder project;
    project.writeDocument(
        "EtherCAT_Slave.xml",
        "<!-- before the root --><EtherCAT_Slave><EtherCAT_Slave_Variables>"
        "<EtherCAT_Slave_To_Master><row Enable=\"Y\" Type=\"Bool\"/></EtherCAT_Slave_To_Master>"
        "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // The group document has only a Slave_to_Master container, under a root with another name.
    project.writeDocument(
        "EtherCAT_Slave_Group.xml",
        "<Other><Slave_to_Master><row Group_Name=\"G\" Num_Variables=\"1\"/></Slave_to_Master></Other>");
    // A missing container is read as an empty direction rather than as an error, so the compile
    // succeeds.
    const auto images = project.compile();
    ASSERT_TRUE(images.ok()) << images.error();
    const Bytes& image = images.value().bank2;
    EXPECT_EQ(le16(image, 28), 0) << "a comment before the root is the root: nothing found under it";
    EXPECT_EQ(image[0x40A8], 1) << "the group document's root may have any name";
    EXPECT_EQ(image[0x40A9], 0) << "missing Master_to_Slave: no group";
}

TEST(DeviceImages, WritesBothImagesIntoBinAndTwoCompilesGiveTheSameFiles)
{
    ProjectFolder project;
    project.writeParameters({{"EtherCAT_Slave_Name", "Conv"}});
    // A name parameter, an initial value and variables in both directions give both images content
    // of their own.
    project.writeVariables({{.type = "Int16", .name = "Temp", .initValue = "5"}}, variables(3));
    project.writeGroups(groups(2));
    // Without bin, the write must create the folder itself.
    std::filesystem::remove(project.folder() / "bin");

    ASSERT_TRUE(compileAndWrite(project).ok());
    const std::string bank1 = cfq::test::readFile(project.folder() / "bin" / "bank1.bin");
    const std::string bank2 = cfq::test::readFile(project.folder() / "bin" / "bank2.bin");
    const auto images = project.compile();
    ASSERT_TRUE(images.ok());
    EXPECT_EQ(bank1, std::string(asText(images.value().bank1)));
    EXPECT_EQ(bank2, std::string(asText(images.value().bank2)));

    // A second write over the existing files gives the same bytes, so nothing in the output
    // changes between runs.
    ASSERT_TRUE(compileAndWrite(project).ok());
    EXPECT_EQ(cfq::test::readFile(project.folder() / "bin" / "bank1.bin"), bank1);
    EXPECT_EQ(cfq::test::readFile(project.folder() / "bin" / "bank2.bin"), bank2);
}

TEST(DeviceImages, AFailedWriteIsReported)
{
    ProjectFolder project;
    std::filesystem::remove(project.folder() / "bin");
    // A file named bin blocks the folder, so the write fails and its error names the path.
    cfq::test::writeFile(project.folder() / "bin", "a file where the folder belongs");
    const Status status = compileAndWrite(project);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("bin"), std::string::npos) << status.error();
}

TEST(DeviceImages, AFailedSecondImageLeavesBothOldImagesAndNoTemporaryFile)
{
    ProjectFolder project;
    project.writeVariables(variables(3));
    const std::filesystem::path bin = project.folder() / "bin";
    cfq::test::writeFile(bin / "bank1.bin", "old parameters");
    cfq::test::writeFile(bin / "bank2.bin", "old process data");
    const auto images = project.compile();
    ASSERT_TRUE(images.ok()) << images.error();

    // The disk fills up while bank2.bin is written, after bank1.bin was.
    std::vector<std::filesystem::path> staged;
    // Records each target, fails for bank2.bin with a disk-full error, and stages any other file
    // through stageFile.
    const FileStager fullDisk = [&](const std::filesystem::path& target, std::string_view bytes) {
        staged.push_back(target);
        if (target.filename() == "bank2.bin")
            return Result<StagedFile>::failure("Cannot write \"" + target.string() +
                                               "\": No space left on device");
        return stageFile(target, bytes);
    };
    const Status written = writeDeviceImages(images.value(), project.folder(), fullDisk);

    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("No space left on device"), std::string::npos) << written.error();
    EXPECT_EQ(staged.size(), 2u) << "bank1.bin was written in full before bank2.bin";
    EXPECT_EQ(cfq::test::readFile(bin / "bank1.bin"), "old parameters");
    // Both old files survive, so a staged bank1.bin is not put in place before bank2.bin is also
    // staged.
    EXPECT_EQ(cfq::test::readFile(bin / "bank2.bin"), "old process data");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(bin))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the two image names remain, so no staged copy is left behind after the failure.
    EXPECT_EQ(left, (std::vector<std::string>{"bank1.bin", "bank2.bin"}));
}

} // namespace
} // namespace cfq::test
