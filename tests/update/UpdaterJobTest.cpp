/*
 * Verifies the updater job document that buildUpdaterJob produces and writeUpdaterJob saves. It
 * checks the root's fixed children in order and one Operation per file of the chosen option, with
 * that file's start address, bank and flags. A parameterised suite covers each option with read
 * back on and off. Separate tests check that the device address is kept as typed, that the start
 * addresses equal the device memory constants, how the file looks on disk, and that a folder that
 * cannot take the file gives an error naming it.
 */
#include "update/UpdaterJob.h"

#include "deviceimage/DeviceMemory.h"
#include "files/Xml.h"
#include "platform/PathText.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace cfq {
namespace {

// These paths only build the expected file names and are never touched on disk.
const std::filesystem::path kMaster = std::filesystem::path("/opt") / "cfq" / "MASTER";
const std::filesystem::path kProject = std::filesystem::path("/opt") / "cfq" / "PROJECTS" / "Line 4";

// Comparing childNames with this list checks the order and also rejects extra or missing elements.
const std::vector<std::string> kRootElements = {
    "Version",   "Title",         "IP_Address_Dev",     "Application_Port",
    "Boot_Port", "Boot_Port_Sec", "Address_Protection", "Protections",
    "Operations"};

// Every operation must carry all twenty elements in this order, whatever the option.
const std::vector<std::string> kOperationElements = {"Ope_Protection_Enabled",
                                                     "Ope_GoToBoot_Before",
                                                     "Ope_GoToApp_Before",
                                                     "Ope_IP_Address",
                                                     "Ope_Port",
                                                     "Ope_Port_Sec",
                                                     "Ope_Erase_Memory",
                                                     "Ope_FileName",
                                                     "Ope_Start_Address",
                                                     "Ope_Memory_Type",
                                                     "Ope_Bank_Type",
                                                     "Ope_Read_Back",
                                                     "Ope_Write_CSS",
                                                     "Ope_Address_CSS",
                                                     "Ope_Command_CSS",
                                                     "Ope_Write_Internal_Data",
                                                     "Ope_WID_Address",
                                                     "Ope_WID_Command",
                                                     "Ope_WID_Data",
                                                     "Ope_GoToApp_After"};

std::vector<std::string> childNames(pugi::xml_node parent)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : parent.children())
        names.emplace_back(child.name());
    return names;
}

std::string text(pugi::xml_node parent, const char* name)
{
    // A missing element reads as "<missing>", so an absent child cannot pass where an empty text
    // is expected.
    return xml::childText(parent, name).value_or("<missing>");
}

// What distinguishes one operation from another.
struct ExpectedOperation
{
    std::string file;
    std::string startAddress;
    std::string bankType;
    std::string writeCss;
    std::string goToAppAfter;
};

// The job file names a file with the system's own separator ("\\" on Windows).
std::string jobPath(std::filesystem::path path)
{
    // make_preferred changes the path, which is why it is taken by value.
    return utf8FromPath(path.make_preferred());
}

// The firmware operation differs only in GoToApp_After. It is "0" when banks follow (option 0) and
// "1" when it is the only operation (option 1), so in every job only the last operation goes to
// the application.
const ExpectedOperation kFirmwareThenMore{jobPath(kMaster / "SimQ4410.sim"), "0x8000", "1", "1", "0"};
const ExpectedOperation kFirmwareLast{jobPath(kMaster / "SimQ4410.sim"), "0x8000", "1", "1", "1"};
// The bank start addresses are checked against the device memory constants in a test below.
const ExpectedOperation kBank1{jobPath(kProject / "bin" / "bank1.bin"), "0x07000", "2", "0", "0"};
const ExpectedOperation kBank2{jobPath(kProject / "bin" / "bank2.bin"), "0x80000", "2", "0", "1"};

struct JobCase
{
    int option;
    bool readBack;
    std::vector<ExpectedOperation> operations;
};

class UpdaterJobOperations : public testing::TestWithParam<JobCase>
{
};

TEST_P(UpdaterJobOperations, ListTheFilesOfTheOptionInOrderWithTheirDeviceValues)
{
    const JobCase& job = GetParam();
    // Fields in order are device address, option, read back, master folder and project folder.
    const xml::Document document = buildUpdaterJob({"10.1.2.3", job.option, job.readBack, kMaster, kProject});
    const pugi::xml_node operations = document->child("Ethernet_Update").child("Operations");

    std::vector<pugi::xml_node> found(operations.children().begin(), operations.children().end());
    // ASSERT stops the test before job.operations is indexed past its end when the counts differ.
    ASSERT_EQ(found.size(), job.operations.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Failure messages number operations from 1.
        SCOPED_TRACE("operation " + std::to_string(i + 1));
        const pugi::xml_node operation = found[i];
        const ExpectedOperation& expected = job.operations[i];
        EXPECT_STREQ(operation.name(), "Operation");
        EXPECT_EQ(childNames(operation), kOperationElements);
        EXPECT_EQ(text(operation, "Ope_FileName"), expected.file);
        EXPECT_EQ(text(operation, "Ope_Start_Address"), expected.startAddress);
        EXPECT_EQ(text(operation, "Ope_Bank_Type"), expected.bankType);
        EXPECT_EQ(text(operation, "Ope_Write_CSS"), expected.writeCss);
        EXPECT_EQ(text(operation, "Ope_GoToApp_After"), expected.goToAppAfter);
        // Read back is the only per-job setting repeated in every operation.
        EXPECT_EQ(text(operation, "Ope_Read_Back"), job.readBack ? "1" : "0");

        // The values below are the same for every operation and option; Ope_Protection_Enabled is
        // empty, not "0".
        EXPECT_EQ(text(operation, "Ope_Protection_Enabled"), "");
        EXPECT_EQ(text(operation, "Ope_GoToBoot_Before"), "0");
        EXPECT_EQ(text(operation, "Ope_GoToApp_Before"), "0");
        EXPECT_EQ(text(operation, "Ope_IP_Address"), "");
        EXPECT_EQ(text(operation, "Ope_Port"), "2008");
        EXPECT_EQ(text(operation, "Ope_Port_Sec"), "2007");
        EXPECT_EQ(text(operation, "Ope_Erase_Memory"), "0");
        EXPECT_EQ(text(operation, "Ope_Memory_Type"), "0");
        EXPECT_EQ(text(operation, "Ope_Address_CSS"), "0x07A00");
        EXPECT_EQ(text(operation, "Ope_Command_CSS"), "0x02");
        EXPECT_EQ(text(operation, "Ope_Write_Internal_Data"), "0");
        EXPECT_EQ(text(operation, "Ope_WID_Address"), "0x07810");
        EXPECT_EQ(text(operation, "Ope_WID_Command"), "0x02");
        EXPECT_EQ(text(operation, "Ope_WID_Data"), "0x00, 0x00, 0x00, 0x01");
    }
}

std::string describe(const JobCase& c)
{
    return "option " + std::to_string(c.option) + (c.readBack ? " read back" : " not read back");
}

// Option 0 sends firmware then both banks, option 1 only the firmware, and option 2 only the
// banks.
INSTANTIATE_TEST_SUITE_P(EveryOptionAndReadBack, UpdaterJobOperations,
                         testing::Values(JobCase{0, true, {kFirmwareThenMore, kBank1, kBank2}},
                                         JobCase{0, false, {kFirmwareThenMore, kBank1, kBank2}},
                                         JobCase{1, true, {kFirmwareLast}},
                                         JobCase{1, false, {kFirmwareLast}},
                                         JobCase{2, true, {kBank1, kBank2}},
                                         JobCase{2, false, {kBank1, kBank2}}),
                         cfq::test::DescribedCase());

TEST(UpdaterJob, StartsWithTheDeviceAddressAsTypedAndTheFixedValuesInOrder)
{
    // A leading space and a non-numeric part show that the address is copied verbatim, without
    // checking.
    const xml::Document document = buildUpdaterJob({" 192.168.02.x", 2, true, kMaster, kProject});
    // The document has exactly one child node, so no declaration or comment node stands beside the
    // root.
    ASSERT_EQ(childNames(*document), std::vector<std::string>{"Ethernet_Update"});
    const pugi::xml_node root = document->child("Ethernet_Update");
    EXPECT_EQ(childNames(root), kRootElements);
    EXPECT_EQ(text(root, "Version"), "1000");
    EXPECT_EQ(text(root, "Title"), "VarnicCo - CFQ4410 Ethernet Update");
    EXPECT_EQ(text(root, "IP_Address_Dev"), " 192.168.02.x");
    EXPECT_EQ(text(root, "Application_Port"), "10000");
    EXPECT_EQ(text(root, "Boot_Port"), "2008");
    EXPECT_EQ(text(root, "Boot_Port_Sec"), "2007");
    EXPECT_EQ(text(root, "Address_Protection"), "0x07800");
    const pugi::xml_node protections = root.child("Protections");
    EXPECT_EQ(childNames(protections), std::vector<std::string>{"Protection"});
    EXPECT_EQ(text(protections, "Protection"), "0x2E3");
}

TEST(UpdaterJob, LoadAddressesOfTheImagesAreTheDeviceMemoryConstants)
{
    // The images are built for these addresses; a job naming others would
    // leave every address stored inside bank2.bin pointing elsewhere.
    EXPECT_EQ(device::kParameterImageAddress, 0x07000u);
    EXPECT_EQ(device::kProcessDataBase, 0x80000u);
    const xml::Document document = buildUpdaterJob({"1.2.3.4", 2, false, kMaster, kProject});
    const pugi::xml_node operations = document->child("Ethernet_Update").child("Operations");
    // stoul with base 16 accepts the "0x" prefix, so "0x07000" reads as 0x7000.
    EXPECT_EQ(std::stoul(text(operations.first_child(), "Ope_Start_Address"), nullptr, 16),
              device::kParameterImageAddress);
    EXPECT_EQ(std::stoul(text(operations.last_child(), "Ope_Start_Address"), nullptr, 16),
              device::kProcessDataBase);
}

TEST(UpdaterJob, IsWrittenWholeIntoTheProgramFolderWithoutDeclaration)
{
    test::TempDir exeDir;
    // An older file is already there, so the write must replace it whole.
    test::writeFile(updaterJobFile(exeDir.path()), "an older job");
    const UpdaterJob job{"127.0.0.1", 1, false, kMaster, kProject};

    ASSERT_TRUE(writeUpdaterJob(job, exeDir.path()).ok());

    EXPECT_EQ(updaterJobFile(exeDir.path()), exeDir / "Ethernet_Update.xml");
    const std::string written = test::readFile(exeDir / "Ethernet_Update.xml");
    // The saved text must equal the serialised document exactly. The prefix check shows there is
    // no XML declaration and no indentation between the root and Version.
    EXPECT_EQ(written, xml::toText(*buildUpdaterJob(job)));
    EXPECT_EQ(written.rfind("<Ethernet_Update><Version>1000</Version>", 0), 0u) << written;
    // The empty Ope_Protection_Enabled is saved as a self-closing element.
    EXPECT_NE(written.find("<Ope_Protection_Enabled/>"), std::string::npos) << written;
    // Only the job file is left in the folder, with no temporary or backup file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(exeDir.path()), {}), 1);
}

TEST(UpdaterJob, FolderThatCannotTakeTheFileIsAnErrorNamingIt)
{
    test::TempDir root;
    // The folder "missing" does not exist, and writeUpdaterJob must fail rather than create it.
    const Status written = writeUpdaterJob({"127.0.0.1", 0, true, kMaster, kProject}, root / "missing");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find("Ethernet_Update.xml"), std::string::npos) << written.error();
}

} // namespace
} // namespace cfq
