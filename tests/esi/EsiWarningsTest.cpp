#include "esi/EsiWarnings.h"

#include "projects/ProjectDocuments.h"
#include "support/CaseNames.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace cfq::test {
namespace {

EsiDescription descriptionOf(const ProjectFolder& project)
{
    const ProjectFiles files = project.documents();
    const auto parameters = loadIfPresent(files.parameters);
    const auto variables = loadIfPresent(files.variables);
    return readEsiDescription(documentRoot(parameters.value()), documentRoot(variables.value()));
}

std::vector<Variable> bytes(int count)
{
    return std::vector<Variable>(static_cast<std::size_t>(count), Variable{"UInt8", "B"});
}

std::vector<Variable> bools(int count)
{
    return std::vector<Variable>(static_cast<std::size_t>(count), Variable{"Bool", "F"});
}

std::vector<Variable> operator+(std::vector<Variable> first, const std::vector<Variable>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct EntryCase
{
    const char* name;
    Variable variable;
    std::int64_t bits; // 0: no warning
};

std::string describe(const EntryCase& c)
{
    return c.name;
}

class EsiEntryLength : public testing::TestWithParam<EntryCase>
{
};

TEST_P(EsiEntryLength, AnEntryOfMoreThan255BitsIsNamedWithItsRowAndBits)
{
    ProjectFolder project;
    // A disabled row before it still counts: rows are those of the table.
    project.writeVariables({Variable{.type = "UInt8", .name = "Off", .enable = "N"}, GetParam().variable});
    const std::vector<EsiWarning> warnings = esiWarnings(descriptionOf(project));
    if (GetParam().bits == 0) {
        EXPECT_TRUE(warnings.empty());
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, EsiWarning::Kind::EntryTooLong);
    EXPECT_EQ(warnings[0].direction, Direction::SlaveToMaster);
    EXPECT_EQ(warnings[0].row, 2);
    EXPECT_EQ(warnings[0].pdo, 0);
    EXPECT_EQ(warnings[0].bits, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EsiEntryLength,
    testing::Values(EntryCase{"String30", {.type = "String", .name = "S", .length = "30"}, 0},
                    EntryCase{"String31", {.type = "String", .name = "S", .length = "31"}, 256},
                    EntryCase{"Array31", {.type = "Array", .name = "A", .length = "31"}, 0},
                    EntryCase{"Array32", {.type = "Array", .name = "A", .length = "32"}, 256},
                    EntryCase{"Array255", {.type = "Array", .name = "A", .length = "255"}, 2040}),
    cfq::test::DescribedCase());

struct PdoCase
{
    const char* name;
    std::vector<Variable> variables;
    std::vector<std::pair<int, std::int64_t>> pdoBits; // the PDOs warned about, with their bits
};

std::string describe(const PdoCase& c)
{
    return c.name;
}

class EsiPdoBytes : public testing::TestWithParam<PdoCase>
{
};

TEST_P(EsiPdoBytes, APdoWhoseEntriesAreNoWholeBytesIsNamed)
{
    ProjectFolder project;
    project.writeVariables({}, GetParam().variables);
    std::vector<std::pair<int, std::int64_t>> warned;
    for (const EsiWarning& warning : esiWarnings(descriptionOf(project))) {
        EXPECT_EQ(warning.kind, EsiWarning::Kind::PdoNotWholeBytes);
        EXPECT_EQ(warning.direction, Direction::MasterToSlave);
        warned.emplace_back(warning.pdo, warning.bits);
    }
    EXPECT_EQ(warned, GetParam().pdoBits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EsiPdoBytes,
    testing::Values(
        // Entries 15 and 16 are the run's bits; its filler closes the first PDO.
        PdoCase{"BitRunEndingOnTheBoundary", bytes(14) + bools(2) + bytes(3), {}},
        // The run's third bit and its filler of 5 bits fall into the second PDO.
        PdoCase{
            "BitRunAcrossTheBoundary", bytes(15) + bools(3) + bytes(1), {{0, 15 * 8 + 1}, {1, 2 + 5 + 8}}},
        PdoCase{"WholeByteOfBitsAcrossTheBoundary", bytes(12) + bools(8), {{0, 12 * 8 + 4}, {1, 4}}},
        PdoCase{"BitsInsideOnePdo", bools(3) + bytes(20) + bools(9), {}}),
    cfq::test::DescribedCase());

// The EEPROM description of one UInt8 variable named "A" on an unnamed device,
// counted by hand: the fixed area 128; Strings 4 + 46 (a count byte and
// "VarnicCo Slaves", "EtherCAT Slave", "A", "Inputs_000" each with its length
// byte: 45, padded to 46); General 4 + 32; FMMU 4 + 2; SyncManager 4 + 32;
// the PDO 4 + 8 + 8; the end word 2.
TEST(EsiEeprom, CountsTheStandardLayoutOfTheDescription)
{
    ProjectFolder project;
    project.writeVariables({Variable{"UInt8", "A"}});
    EXPECT_EQ(eepromDescriptionBytes(descriptionOf(project)), 278);
}

// Eight UInt8 variables with distinct names of 200 characters in one PDO: Strings take
// 1 + 16 + 11 + 8 * 201 bytes and the device name's; the rest 128 + 36 + 6 +
// 36 + 76 + 2. A name of 122 or 123 characters makes exactly 2048 bytes (the
// Strings category is padded to whole words), one of 124 makes 2050.
TEST(EsiEeprom, WarnsWhenTheDescriptionExceedsTheEeprom)
{
    std::vector<Variable> variables;
    for (char letter = 'a'; letter < 'a' + 8; ++letter)
        variables.push_back(Variable{"UInt8", std::string(200, letter)});
    for (const auto& [nameLength, bytes] : {std::pair{122, 2048}, {123, 2048}, {124, 2050}}) {
        ProjectFolder project;
        project.writeParameters(
            {{"EtherCAT_Slave_Name", std::string(static_cast<std::size_t>(nameLength), 'N')}});
        project.writeVariables(variables);
        const EsiDescription esi = descriptionOf(project);
        EXPECT_EQ(eepromDescriptionBytes(esi), bytes) << nameLength;
        const std::vector<EsiWarning> warnings = esiWarnings(esi);
        if (bytes <= kEepromBytes) {
            EXPECT_TRUE(warnings.empty()) << nameLength;
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].kind, EsiWarning::Kind::EepromTooSmall);
            EXPECT_EQ(warnings[0].bytes, bytes);
        }
    }
}

TEST(EsiWarnings, TheExampleProjectHasNone)
{
    ProjectFolder project;
    for (const char* document : {"ParGen.xml", "EtherCAT_Slave.xml", "EtherCAT_Slave_Group.xml"})
        std::filesystem::copy_file(std::filesystem::path(CFQ_EXAMPLE_PROJECT) / document,
                                   project.folder() / document);
    EXPECT_TRUE(esiWarnings(descriptionOf(project)).empty());
}

TEST(EsiWarnings, TextsNameWhereAndWhatInTheWindowsLanguage)
{
    TextTable texts;
    texts.resetToEnglish();
    EXPECT_EQ(
        warningText({EsiWarning::Kind::EntryTooLong, Direction::MasterToSlave, 7, 0, 256, 0}, texts),
        "Master To Slave, row 7: an entry of 256 bits; the EEPROM's PDO description and a CoE PDO mapping "
        "state at most 255 bits per entry. Use several shorter Strings or split the Array.");
    EXPECT_TRUE(
        warningText({EsiWarning::Kind::PdoNotWholeBytes, Direction::SlaveToMaster, 0, 2, 121, 0}, texts)
            .starts_with("Slave To Master, PDO Inputs_002: its entries take 121 bits,"));
    EXPECT_TRUE(
        warningText({EsiWarning::Kind::EepromTooSmall, Direction::SlaveToMaster, 0, 0, 0, 15114}, texts)
            .starts_with("The EEPROM description built from the ESI file takes 15114 bytes,"));
}

} // namespace
} // namespace cfq::test
