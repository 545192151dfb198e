/*
 * Checks the process data part of bank2. The first 16557 bytes (kStrings) are fixed: a header, two
 * tables of 32-byte entries, a group table of name addresses, the group counts at 0x40A8 and
 * 0x40A9, and a shared zero byte at 0x40AC. Names follow as zero-terminated UTF-8 in entry order,
 * slave-to-master before master-to-slave, then group names, then initial values. Every pointer
 * stored in the image is kBase plus a bank2 offset. stringAt follows such a pointer back into the
 * image, and entryAt locates an entry.
 */
#include "deviceimage/DeviceMemory.h"
#include "support/CaseNames.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace cfq::test {
namespace {

// Each table spans 0x2000 bytes, so it holds 256 entries of 32 bytes. The master-to-slave table
// starts right where the slave-to-master table ends.
constexpr std::size_t kSlaveToMasterTable = 0x28;
constexpr std::size_t kMasterToSlaveTable = 0x2028;
constexpr std::size_t kGroupTable = 0x4028;
constexpr std::size_t kStrings = 0x40AD;
// Stored addresses are bank2 offsets plus this base, matching the load address word that bank1
// holds at 0x6F0.
constexpr std::uint32_t kBase = 0x80000;
// The single zero byte just before the strings. Every empty name points here instead of taking new
// bytes.
constexpr std::uint32_t kEmptyString = kBase + 0x40AC;

// For example, entryAt(kSlaveToMasterTable, 1) is 0x28 + 32 = 0x48.
std::size_t entryAt(std::size_t table, std::size_t entry)
{
    return table + 32 * entry;
}

// Records a failure but still returns, with an empty vector, so the calling test goes on to its
// own checks.
Bytes compiledBank2(const ProjectFolder& project)
{
    const auto images = project.compile();
    EXPECT_TRUE(images.ok()) << (images.ok() ? "" : images.error());
    return images.ok() ? images.value().bank2 : Bytes();
}

// Turns a stored address into an offset by subtracting kBase and reads up to the first zero or the
// image end. An address below kBase wraps to a huge offset and yields empty text.
std::string stringAt(const Bytes& image, std::uint32_t address)
{
    std::string text;
    for (std::size_t k = address - kBase; k < image.size() && image[k] != 0; ++k)
        text.push_back(static_cast<char>(image[k]));
    return text;
}

// Besides the header words, the only non-zero bytes are the 0xFFFFFFFF group words at +16 of every
// entry. The counts, group table and empty-string byte stay zero.
TEST(ProcessDataImage, EmptyProjectIsTheFixedPartOnly)
{
    ProjectFolder project;
    project.writeVariables({}, {});
    const Bytes image = compiledBank2(project);

    Bytes expected(16557, 0);
    const auto put32 = [&](std::size_t offset, std::uint32_t value) {
        storeLittleEndian(&expected[offset], value, 4);
    };
    // The three pointers are kBase plus kGroupTable, kSlaveToMasterTable and kMasterToSlaveTable.
    put32(20, 0x84028);
    put32(32, 0x80028);
    put32(36, 0x82028);
    // 512 entries cover both 256-entry tables in one run, since they are contiguous.
    for (std::size_t entry = 0; entry < 512; ++entry)
        put32(kSlaveToMasterTable + 32 * entry + 16, 0xFFFFFFFF);
    EXPECT_EQ(image, expected);
}

TEST(ProcessDataImage, OneVariableTemp)
{
    ProjectFolder project;
    project.writeVariables({{.type = "Int16", .name = "Temp", .initValue = "5"}});
    const Bytes image = compiledBank2(project);

    // 16564 = 16557 + 5 for "Temp" and its zero + 2 for the Int16 initial value.
    ASSERT_EQ(image.size(), 16564u);
    EXPECT_EQ(le16(image, 28), 1) << "slave-to-master entries";
    EXPECT_EQ(le16(image, 30), 0) << "master-to-slave entries";
    // Byte 0 is the type code (3) and byte 1 the length (2). The word at +16 is the group, with
    // 0xFFFFFFFF meaning none. +20 points to the initial value at kBase + 0x40B2, +24 holds the
    // name length 4, and +28 points to the name at kBase + kStrings.
    EXPECT_EQ(slice(image, kSlaveToMasterTable, 32),
              (Bytes{0x03, 0x02, 0x01, 0x00, 0,    0,    0,    0,    0,    0,    0,
                     0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xB2, 0x40,
                     0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 0xAD, 0x40, 0x08, 0x00}));
    EXPECT_EQ(slice(image, kStrings, 5), (Bytes{'T', 'e', 'm', 'p', 0}));
    // The value lies right after "Temp" and its zero, since 0x40AD + 5 = 0x40B2.
    EXPECT_EQ(slice(image, 0x40B2, 2), (Bytes{0x05, 0x00}));
    EXPECT_EQ(slice(image, entryAt(kSlaveToMasterTable, 1), 32),
              slice(image, entryAt(kMasterToSlaveTable, 0), 32))
        << "unused entries are alike in both tables";
}

TEST(ProcessDataImage, EntriesFollowTheEnabledVariablesInDocumentOrder)
{
    ProjectFolder project;
    project.writeVariables({{.type = "Bool", .name = "A", .position = "0", .bitStart = "0"},
                            {.type = "Int32", .name = "Off", .enable = "N"},
                            {.type = "Bool", .name = "B", .enable = "y"},
                            {.type = "Bool", .name = "C", .position = "7", .bitStart = "1"}},
                           {{.type = "UInt8", .name = "Out", .initValue = "9", .position = "3"}});
    const Bytes image = compiledBank2(project);

    EXPECT_EQ(le16(image, 28), 2) << "only rows with Enable exactly Y";
    EXPECT_EQ(le16(image, 30), 1);
    const std::size_t second = entryAt(kSlaveToMasterTable, 1);
    // Bool gives type code 1 and length 1, and the table's access byte is 1.
    EXPECT_EQ(slice(image, second, 4), (Bytes{1, 1, 1, 1}));
    EXPECT_EQ(le32(image, second + 4), 7u) << "position";
    EXPECT_EQ(le32(image, second + 8), 1u) << "subindex";
    EXPECT_EQ(stringAt(image, le32(image, second + 28)), "C");

    const std::size_t out = entryAt(kMasterToSlaveTable, 0);
    EXPECT_EQ(slice(image, out, 4), (Bytes{5, 1, 0, 0})) << "access 0 in the master-to-slave table";
    EXPECT_EQ(le32(image, out + 4), 3u);
    EXPECT_EQ(le32(image, out + 20), 0u) << "master-to-slave variables carry no initial value";
    EXPECT_EQ(stringAt(image, le32(image, out + 28)), "Out");
    // The slave-to-master names "A" and "C" with their zeros take 4 bytes, so the first
    // master-to-slave name starts there.
    EXPECT_EQ(le32(image, out + 28), kBase + kStrings + 4) << "after the slave-to-master names";
    // The 8 bytes are "A", "C" and "Out" with terminators. The UInt8 initial value 9 is not
    // stored.
    EXPECT_EQ(image.size(), 16557u + 2 + 2 + 4) << "names only, no initial value";
}

// Groups claim enabled entries in order: First takes entries 0–1 as group 0 and Second takes 2–4
// as group 1. Entry 5 is left over and keeps 0xFFFFFFFF. Master-to-slave numbering starts again at
// 0.
TEST(ProcessDataImage, GroupsClaimTheEnabledVariablesInOrder)
{
    ProjectFolder project;
    std::vector<Variable> variables(6, Variable{.type = "UInt8", .name = "v"});
    project.writeVariables(variables, {{.type = "Int8", .name = "w"}});
    project.writeGroups({{"First", "2"}, {"Second", "3"}}, {{"Out", "1"}});
    const Bytes image = compiledBank2(project);

    const std::vector<std::uint32_t> expected = {0, 0, 1, 1, 1, 0xFFFFFFFF};
    for (std::size_t j = 0; j < expected.size(); ++j)
        EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, j) + 16), expected[j]) << "entry " << j;
    EXPECT_EQ(le32(image, entryAt(kMasterToSlaveTable, 0) + 16), 0u);

    EXPECT_EQ(image[0x40A8], 2) << "Num_In";
    EXPECT_EQ(image[0x40A9], 1) << "Num_Out";
    // Seven one-letter names with zeros take 14 bytes. Group names follow: "First" (6 bytes),
    // "Second" (7), then "Out".
    const std::uint32_t namesEnd = kBase + kStrings + 7 * 2;
    // Slave-to-master group name pointers start at kGroupTable. Master-to-slave ones start 64
    // bytes later, so each direction has 16 four-byte slots ending at 0x40A8.
    EXPECT_EQ(le32(image, kGroupTable), namesEnd);
    EXPECT_EQ(le32(image, kGroupTable + 4), namesEnd + 6);
    EXPECT_EQ(le32(image, kGroupTable + 8), 0u) << "slot without a group";
    EXPECT_EQ(le32(image, kGroupTable + 64), namesEnd + 6 + 7);
    EXPECT_EQ(stringAt(image, le32(image, kGroupTable + 4)), "Second");
    EXPECT_EQ(stringAt(image, le32(image, kGroupTable + 64)), "Out");
    EXPECT_EQ(image.size(), 16557u + 14 + 6 + 7 + 4);
}

// A is group 0 with two entries. The nameless row gets no number, so B becomes group 1. C with a
// count of −4 takes number 2 but claims nothing, and D as group 3 takes the last entry. The count
// is 4.
TEST(ProcessDataImage, NamelessGroupTakesNoNumberAndClaimsNothing)
{
    ProjectFolder project;
    project.writeVariables(std::vector<Variable>(5, Variable{.type = "UInt8", .name = "v"}));
    project.writeGroups({{"A", "2"}, {"", "3"}, {"B", "2"}, {"C", "-4"}, {"D", "1"}});
    const Bytes image = compiledBank2(project);

    const std::vector<std::uint32_t> expected = {0, 0, 1, 1, 3};
    for (std::size_t j = 0; j < expected.size(); ++j)
        EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, j) + 16), expected[j]) << "entry " << j;
    EXPECT_EQ(image[0x40A8], 4);
    EXPECT_EQ(stringAt(image, le32(image, kGroupTable + 4)), "B") << "group 1 of the table is B";
}

// The name length counts UTF-8 bytes: 4 + 2 + 1 = 7. With its zero the next name starts 8 bytes
// later. The empty name adds nothing, so the image grows only by 8 + 2.
TEST(ProcessDataImage, NamesAreStoredAsUtf8AndEmptyNamesShareTheEmptyString)
{
    ProjectFolder project;
    project.writeVariables({{.type = "Int8",
                             .name = "Temp\xC2\xB0"
                                     "C"},
                            {.type = "Int8", .name = ""},
                            {.type = "Int8", .name = "x"}});
    const Bytes image = compiledBank2(project);

    EXPECT_EQ(le32(image, kSlaveToMasterTable + 24), 7u) << "name_length in UTF-8 bytes";
    EXPECT_EQ(le32(image, kSlaveToMasterTable + 28), kBase + kStrings);
    EXPECT_EQ(slice(image, kStrings, 8), (Bytes{'T', 'e', 'm', 'p', 0xC2, 0xB0, 'C', 0}));
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 1) + 24), 0u);
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 1) + 28), kEmptyString);
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 2) + 28), kBase + kStrings + 8)
        << "8 bytes after Temp\u00B0C";
    EXPECT_EQ(image.size(), 16557u + 8 + 2);
    EXPECT_EQ(image[0x40AC], 0);
}

// Holds the Type and Length attribute texts as written, plus the first two bytes of the entry
// expected from them.
struct TypeCase
{
    const char* type;
    const char* length;
    Bytes expected; // Data_Type and length
};

class TypeTable : public testing::TestWithParam<TypeCase>
{
};

TEST_P(TypeTable, GivesTypeCodeAndLength)
{
    ProjectFolder project;
    project.writeVariables({{.type = GetParam().type, .name = "v", .length = GetParam().length}});
    EXPECT_EQ(slice(compiledBank2(project), kSlaveToMasterTable, 2), GetParam().expected);
}

std::string describe(const TypeCase& c)
{
    return std::string(c.type) + " " + c.length;
}

// Fixed-size types ignore Length; for example, Int16 with "7" still gives 2. String and Array take
// it, with 300 keeping its low 8 bits (44) and "ten" giving 1. Type names match case-sensitively,
// so "string" and "Word" get code 0 but keep their Length.
INSTANTIATE_TEST_SUITE_P(Table, TypeTable,
                         testing::Values(TypeCase{"Bool", "1", {1, 1}}, TypeCase{"Int8", "1", {2, 1}},
                                         TypeCase{"Int16", "7", {3, 2}}, TypeCase{"Int32", "4", {4, 4}},
                                         TypeCase{"UInt8", "1", {5, 1}}, TypeCase{"UInt16", "2", {6, 2}},
                                         TypeCase{"UInt32", "4", {7, 4}}, TypeCase{"Float32", "4", {8, 4}},
                                         TypeCase{"String", "7", {9, 7}}, TypeCase{"Array", "255", {10, 255}},
                                         TypeCase{"Array", "300", {10, 44}},
                                         TypeCase{"Array", "ten", {10, 1}}, TypeCase{"string", "5", {0, 5}},
                                         TypeCase{"Word", "3", {0, 3}}),
                         cfq::test::DescribedCase());

// Values follow the five two-byte names, in entry order, each taking its type's size. "AB" fills a
// 4-byte String with zeros, and 1.5 is 0x3FC00000 stored low byte first. "0A0B" fills a 3-byte
// Array, leaving a trailing zero. The empty value and the unknown type get address 0 and no bytes,
// so the 11 bytes end the image.
TEST(ProcessDataImage, InitialValuesFollowTheStringsInEntryOrder)
{
    ProjectFolder project;
    project.writeVariables({{.type = "String", .name = "s", .initValue = "AB", .length = "4"},
                            {.type = "Int16", .name = "n", .initValue = ""},
                            {.type = "Word", .name = "u", .initValue = "7", .length = "3"},
                            {.type = "Float32", .name = "f", .initValue = "1.5"},
                            {.type = "Array", .name = "a", .initValue = "0A0B", .length = "3"}});
    const Bytes image = compiledBank2(project);

    const std::uint32_t values = kBase + kStrings + 5 * 2;
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 0) + 20), values);
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 1) + 20), 0u) << "empty InitValue";
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 2) + 20), 0u) << "unknown type";
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 3) + 20), values + 4);
    EXPECT_EQ(le32(image, entryAt(kSlaveToMasterTable, 4) + 20), values + 8);
    EXPECT_EQ(slice(image, values - kBase, 11),
              (Bytes{0x41, 0x42, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x0A, 0x0B, 0x00}));
    EXPECT_EQ(image.size(), values - kBase + 11);
}

} // namespace
} // namespace cfq::test
