/*
 * Tests inspectImage, which reads a compiled image back into a text listing and reports the first
 * inconsistency it finds as a fault. compiledTemp compiles a small project into both images: bank1
 * holds the parameters and a checksum, and bank2 holds a header, entries, group tables and
 * strings. Names taken from the documents must be listed with control characters, quotes and
 * backslashes escaped. Corruptions applied to copies of the compiled images must each produce a
 * fault naming what is wrong. Files of the wrong size or content are refused as not a device
 * image.
 */
#include "deviceimage/ImageInspector.h"

#include "deviceimage/DeviceMemory.h"
#include "support/ProjectFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace cfq::test {
namespace {

// The "Temp" example: one Int16 variable with an initial value, completed
// with a command word, a string and a group per direction.
DeviceImages compiledTemp()
{
    ProjectFolder project;
    // The setting 4 for SERIAL_BAUDRATE appears in the listing as baud rate 19200.
    project.writeParameters({{"EtherCAT_Slave_Name", "Scale"}, {"SERIAL_BAUDRATE", "4"}});
    project.writeVariables({{.type = "Int16", .name = "Temp", .initValue = "5"},
                            {.type = "String", .name = "Serial", .initValue = "AB", .length = "4"}},
                           {{.type = "UInt16", .name = "Command"}});
    // Inputs claims the two slave-to-master variables and Outputs claims the one master-to-slave
    // variable.
    project.writeGroups({{"Inputs", "2"}}, {{"Outputs", "1"}});
    const auto images = project.compile();
    // On failure the test is marked as failed but empty images are returned, so callers go on and
    // fail their own checks.
    EXPECT_TRUE(images.ok()) << (images.ok() ? "" : images.error());
    return images.ok() ? images.value() : DeviceImages{};
}

void expectLines(const std::string& listing, const std::vector<std::string>& lines)
{
    // Each line is searched for anywhere in the listing, so order is not checked and a line may be
    // part of a longer one.
    for (const std::string& line : lines)
        EXPECT_NE(listing.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << listing;
}

TEST(ImageInspector, ParameterImageListsEveryField)
{
    const ImageReport report = inspectImage(compiledTemp().bank1);

    EXPECT_EQ(report.fault, std::nullopt);
    // The parameter image is 2048 bytes; "IP address: " is checked without a value.
    expectLines(report.listing,
                {"bank1.bin (2048 bytes)", "0x000  fixed number: 250000", "0x1BB  fixed number: 8",
                 "EtherCAT slave name: \"Scale\"", "baud rate: 19200",
                 "IP address: ", "subnet mask: 255.255.255.0", "configuration version: \"1.001\"",
                 "process-data image address: 0x00080000", "checksum: 0x"});
}

TEST(ImageInspector, ProcessDataImageListsHeaderEntriesAndGroups)
{
    const ImageReport report = inspectImage(compiledTemp().bank2);

    EXPECT_EQ(report.fault, std::nullopt);
    // The trailing newline after an init value makes sure nothing else follows on that line; Temp,
    // as the first slave-to-master entry, takes position 0 and group 0.
    expectLines(
        report.listing,
        {"slave-to-master entries: 2", "master-to-slave entries: 1", "group table address: 0x00084028",
         "slave-to-master entry 0 \"Temp\" Int16 length 2 access 1 position 0 bit 0 subindex 0 group 0 "
         "init 5\n",
         "slave-to-master entry 1 \"Serial\" String length 4", "init \"AB\"\n",
         "master-to-slave entry 0 \"Command\" UInt16 length 2 access 0", "slave-to-master groups (1)",
         "  0 \"Inputs\"", "master-to-slave groups (1)", "  0 \"Outputs\""});
}

TEST(ImageInspector, NamesAreListedEscapedSoTheyCannotDriveTheTerminal)
{
    // A hand-edited document: pugixml reads the references as the control
    // characters themselves, and the compiler copies them into the image.
    ProjectFolder project;
    // The names hold character references. &#155; becomes a two-byte UTF-8 sequence whose bytes
    // are listed one by one as \xC2\x9B, and the quote and backslash in the second name are
    // escaped with a backslash.
    project.writeDocument("EtherCAT_Slave.xml",
                          "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                          "<row Enable=\"Y\" Type=\"String\" Length=\"4\" Name=\"&#27;]0;owned&#7;\" "
                          "InitValue=\"a&#27;\"/><row Enable=\"Y\" Type=\"Int8\" Name=\"q&quot;\\&#155;\"/>"
                          "</EtherCAT_Slave_To_Master></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    project.writeDocument(
        "EtherCAT_Slave_Group.xml",
        "<R><Slave_to_Master><row Group_Name=\"&#27;[2J\" Num_Variables=\"1\"/></Slave_to_Master>"
        "</R>");
    const auto images = project.compile();
    ASSERT_TRUE(images.ok()) << images.error();
    const ImageReport report = inspectImage(images.value().bank2);

    EXPECT_EQ(report.fault, std::nullopt);
    expectLines(report.listing, {"entry 0 \"\\x1B]0;owned\\x07\" String", "init \"a\\x1B\"\n",
                                 "entry 1 \"q\\\"\\\\\\xC2\\x9B\" Int8", "  0 \"\\x1B[2J\"\n"});
    // Every character of the listing must be a newline or at least 0x20, so no raw control byte is
    // printed.
    for (const char c : report.listing)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20)
            << "raw control character in the listing";
}

// One corruption: a label, which image it applies to, the change made in place, and a part of the
// expected fault.
struct Corruption
{
    const char* what;
    bool parameterImage;
    std::function<void(Bytes&)> apply;
    const char* fault;
};

const std::vector<Corruption>& corruptions()
{
    using namespace device;
    // Each case changes one field. Flipping a bit of the IP address breaks the checksum. Cutting
    // the image short leaves a string without its terminator. A zero count or group count puts
    // entry 0 out of range. A length of 200 cannot be an Int16. A moved table address is reported
    // by its offset in the header.
    static const std::vector<Corruption> cases = {
        {"wrong checksum", true, [](Bytes& image) { image[bank1::kIpAddress] ^= 1; }, "checksum 0x"},
        {"name address outside the file", false,
         [](Bytes& image) {
             // 0x20000 is 131072, the largest bank2 size, so kProcessDataBase + 0x20000, listed as
             // 0x000A0000, lies beyond any image.
             storeLittleEndian(&image[kSlaveToMasterTableOffset + kEntryNameAddress],
                               kProcessDataBase + 0x20000, 4);
         },
         "slave-to-master entry 0 name: address 0x000A0000 lies outside the image"},
        {"initial value past the end", false,
         [](Bytes& image) {
             // The value starts at the image's last byte, so its two Int16 bytes run past the end.
             storeLittleEndian(&image[kSlaveToMasterTableOffset + kEntryInitValueAddress],
                               kProcessDataBase + static_cast<std::uint32_t>(image.size()) - 1, 4);
         },
         "slave-to-master entry 0: initial value at"},
        {"missing terminator", false, [](Bytes& image) { image.resize(kStringAreaOffset + 4); },
         "the string at 0x000840AD has no terminator"},
        {"count beyond the entries in use", false, [](Bytes& image) { image[kHeaderMasterToSlaveCount] = 0; },
         "master-to-slave entry 0 is in use beyond the count of 0"},
        {"group out of range", false, [](Bytes& image) { image[kGroupCountsOffset] = 0; },
         "slave-to-master entry 0: group 0 of 0 groups"},
        {"length of a fixed-size type", false,
         [](Bytes& image) { image[kSlaveToMasterTableOffset + kEntryLength] = 200; },
         "slave-to-master entry 0: length 200 for Int16"},
        {"table moved", false, [](Bytes& image) { image[kHeaderMasterToSlaveTable] += 32; },
         "header: the address at offset 36"},
    };
    return cases;
}

TEST(ImageInspector, CorruptedImagesNameTheFirstInconsistency)
{
    const DeviceImages images = compiledTemp();
    for (const Corruption& corruption : corruptions()) {
        // A fresh copy for each case keeps corruptions from adding up.
        Bytes image = corruption.parameterImage ? images.bank1 : images.bank2;
        corruption.apply(image);
        const ImageReport report = inspectImage(image);
        // ASSERT stops at the first case that gives no fault, since the fault text below could not
        // then be read.
        ASSERT_TRUE(report.fault.has_value()) << corruption.what;
        EXPECT_NE(report.fault->find(corruption.fault), std::string::npos)
            << corruption.what << ": " << *report.fault;
    }
}

TEST(ImageInspector, OtherFilesAreNoDeviceImage)
{
    // Zero bytes at the process-data image's fixed size: the right size alone does not make an
    // image.
    Bytes notAnImage(device::kFixedProcessDataSize, 0);
    // Empty, 100 bytes, 2049 bytes (one more than bank1's 2048) and the zero-filled image are all
    // refused, with their size in the text.
    for (const Bytes& image : {Bytes{}, Bytes(100, 0), Bytes(2049, 0), notAnImage}) {
        const ImageReport report = inspectImage(image);
        ASSERT_TRUE(report.fault.has_value());
        EXPECT_EQ(*report.fault, "not a device image: " + std::to_string(image.size()) + " bytes");
    }
}

} // namespace
} // namespace cfq::test
