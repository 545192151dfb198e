/*
 * Checks that loadSettings reads each value of the settings file on its own and falls back to the
 * defaults when the file is missing, unreadable or not well formed, and that saveSettings writes
 * every element and reports a failed write. The parameterized suite writes each case's text as
 * Mavrel.xml in a fresh temporary folder, loads it back through settingsFile and compares all
 * seven fields. Cases are named from their own description through describe and DescribedCase.
 * kFull serves both as input to the reader and as the exact bytes the writer must produce, so both
 * directions are held to one text.
 */
#include "settings/Settings.h"

#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

// One settings file text and the seven values expected after loading it.
struct SettingsCase
{
    const char* name;
    std::optional<std::string> file; // nothing: no settings file
    std::string project;
    std::string address;
    std::string language;
    bool internet;
    bool update;
    bool jump;
    bool autoSize;
};

// Lets GoogleTest print a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const SettingsCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ReadSettings : public testing::TestWithParam<SettingsCase>
{
};

// Each case sets only some elements, so the fields it leaves out must still come out as defaults;
// a missing or odd element must not disturb its neighbours.
TEST_P(ReadSettings, TakesEachValueOnItsOwn)
{
    const SettingsCase& c = GetParam();
    test::TempDir dir;
    // Without text no file is written, so loadSettings meets a path that does not exist.
    if (c.file)
        test::writeFile(dir / "Mavrel.xml", *c.file);
    const Settings settings = loadSettings(settingsFile(dir.path()));
    EXPECT_EQ(settings.Project_Name, c.project);
    EXPECT_EQ(settings.Device_IP_Address, c.address);
    EXPECT_EQ(settings.options.Language_Name, c.language);
    EXPECT_EQ(settings.options.Enable_Internet, c.internet);
    EXPECT_EQ(settings.options.Enable_Update, c.update);
    EXPECT_EQ(settings.options.tables.Enable_Jump_Field_Tables, c.jump);
    EXPECT_EQ(settings.options.tables.Double_Click_Auto_Size, c.autoSize);
}

// Every element with a value, in the order saveSettings writes them; the save test below compares
// its output with this exact text, so spelling and order here bind the writer too.
const char* const kFull = "<Conf_Settings><lastproj><projectname>Plant 4</projectname></lastproj>"
                          "<lastipadd><ipaddress>10.1.1.7</ipaddress></lastipadd>"
                          "<lastlang><language>Italiano</language></lastlang>"
                          "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
                          "<enable_jump_field_tables>0</enable_jump_field_tables>"
                          "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

// Found by DescribedCase through argument-dependent lookup, since it sits in the same namespace as
// SettingsCase.
std::string describe(const SettingsCase& c)
{
    return c.name;
}

// What the cases pin down: only the text "1" sets a flag, so "true" and " 1" with a blank both
// give false. An empty element gives an empty string rather than the default. The root's name is
// not checked. A comment before the root, or a file that is not well formed, gives the defaults
// for every value.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettings,
    testing::Values(
        SettingsCase{"missing_file", std::nullopt, "", "192.168.2.205", "English", false, false, false,
                     false},
        SettingsCase{"only_language",
                     "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>", "",
                     "192.168.2.205", "Deutsch", false, false, false, false},
        SettingsCase{"flag_true_word",
                     "<Conf_Settings><lastinternet><enable_internet>true</enable_internet>"
                     "<enable_update>1</enable_update></lastinternet></Conf_Settings>",
                     "", "192.168.2.205", "English", false, true, false, false},
        SettingsCase{"flag_with_blank",
                     "<Conf_Settings><lastinternet><Double_Click_Auto_Size> 1</Double_Click_Auto_Size>"
                     "</lastinternet></Conf_Settings>",
                     "", "192.168.2.205", "English", false, false, false, false},
        SettingsCase{"missing_lastinternet",
                     "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>", "P",
                     "192.168.2.205", "English", false, false, false, false},
        SettingsCase{
            "empty_ipaddress_and_language",
            "<Conf_Settings><lastipadd><ipaddress/></lastipadd><lastlang><language></language></lastlang>"
            "</Conf_Settings>",
            "", "", "", false, false, false, false},
        SettingsCase{"root_with_other_name",
                     "<Other><lastproj><projectname>X</projectname></lastproj></Other>", "X", "192.168.2.205",
                     "English", false, false, false, false},
        SettingsCase{
            "comment_before_root",
            "<!--c--><Conf_Settings><lastproj><projectname>X</projectname></lastproj></Conf_Settings>", "",
            "192.168.2.205", "English", false, false, false, false},
        SettingsCase{"not_well_formed", "<Conf_Settings><lastproj><projectname>X</lastproj>", "",
                     "192.168.2.205", "English", false, false, false, false},
        SettingsCase{"full", kFull, "Plant 4", "10.1.1.7", "Italiano", true, true, false, true}),
    cfq::test::DescribedCase());

// A settings file that cannot be read is taken as a missing one: the
// configurator starts with the defaults.
TEST(ReadSettingsOfAnUnreadableFile, GivesTheDefaults)
{
    // A folder in place of the file gives a path that exists but cannot be read as a file.
    test::TempDir folderDir;
    std::filesystem::create_directory(folderDir / "Mavrel.xml");
    test::TempDir loopDir;
    std::error_code noLinks;
    // The link points at itself, so opening it fails; the error_code overload keeps a system that
    // cannot make links from throwing, and the file is then simply missing.
    std::filesystem::create_symlink("Mavrel.xml", loopDir / "Mavrel.xml", noLinks);
    for (const test::TempDir* dir : {&folderDir, &loopDir}) {
        const Settings settings = loadSettings(settingsFile(dir->path()));
        EXPECT_EQ(settings.Project_Name, "");
        EXPECT_EQ(settings.Device_IP_Address, "192.168.2.205");
        EXPECT_EQ(settings.options.Language_Name, "English");
    }
}

TEST(SaveSettings, WritesTheElevenElementsInOrder)
{
    test::TempDir dir;
    // Fields left unset keep their defaults; Enable_Jump_Field_Tables stays false, which matches
    // the 0 in kFull.
    Settings settings;
    settings.Project_Name = "Plant 4";
    settings.Device_IP_Address = "10.1.1.7";
    settings.options.Language_Name = "Italiano";
    settings.options.Enable_Internet = true;
    settings.options.Enable_Update = true;
    settings.options.tables.Double_Click_Auto_Size = true;
    ASSERT_TRUE(saveSettings(settings, settingsFile(dir.path())));
    // A byte-for-byte comparison, so a change in order, spacing or declaration breaks this test.
    EXPECT_EQ(test::readFile(dir / "Mavrel.xml"), kFull);

    // Reading the written file back checks that the writer's text is one the reader accepts.
    const Settings reread = loadSettings(settingsFile(dir.path()));
    EXPECT_EQ(reread.Project_Name, "Plant 4");
    EXPECT_TRUE(reread.options.tables.Double_Click_Auto_Size);
    EXPECT_FALSE(reread.options.tables.Enable_Jump_Field_Tables);
}

TEST(SaveSettings, EmptyValuesAreWrittenAsEmptyElements)
{
    test::TempDir dir;
    // saveSettings takes any path directly; here a default Settings is written.
    ASSERT_TRUE(saveSettings({}, dir / "Mavrel.xml"));
    const std::string text = test::readFile(dir / "Mavrel.xml");
    // Only the start of the tag is searched, so both the self-closing form and an empty pair
    // match.
    EXPECT_NE(text.find("<projectname"), std::string::npos);
    EXPECT_NE(text.find("<enable_internet>0</enable_internet>"), std::string::npos);
    EXPECT_NE(text.find("<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"), std::string::npos);
}

TEST(SaveSettings, FailedWriteIsReportedAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    // A folder where the file should be: the rename fails, even for root.
    std::filesystem::create_directory(dir / "Mavrel.xml");
    // The reported error must name the file so that a user can tell which path failed.
    const Status status = saveSettings({}, dir / "Mavrel.xml");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("Mavrel.xml"), std::string::npos);
    // The folder itself is the one entry left, so no temporary file remains next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A missing parent folder fails as well instead of creating it.
    EXPECT_FALSE(saveSettings({}, dir / "missing-folder" / "Mavrel.xml"));
}

} // namespace
} // namespace cfq
