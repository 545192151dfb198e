/*
 * Checks what runStartup does to a configurator folder and an AppState. On a fresh folder it
 * creates MASTER, PROJECTS and LANGUAGE and takes default settings and English texts. It reopens
 * the project named in Mavrel.xml only when that project's folder exists inside PROJECTS, and it
 * applies the stored language. When a folder cannot be created it reports that folder and still
 * fills the text table. Each test builds its own TempDir and AppState, so no state passes from one
 * test to another.
 */
#include "app/Startup.h"

#include "app/AppSettings.h"
#include "app/AppState.h"
#include "files/SharedData.h"
#include "i18n/Language.h"
#include "platform/ExeDir.h"
#include "projects/Projects.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

TEST(Startup, FirstStartCreatesTheFoldersAndTakesDefaults)
{
    test::TempDir dir;
    AppState state;
    // There is no Mavrel.xml in the folder, so every setting checked below must come from the
    // defaults.
    ASSERT_TRUE(runStartup(state, dir.path()).ok());
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / folder)) << folder;
    EXPECT_EQ(state.folders.Projects_Dir, dir / "PROJECTS");
    EXPECT_FALSE(state.project.isOpen());
    EXPECT_EQ(state.update.Device_IP_Address, "192.168.2.205");
    EXPECT_EQ(state.options.Language_Name, "English");
    EXPECT_TRUE(state.update.Read_Back);
    // Entry 18 holds English text although no LANGUAGE file exists, so a first start fills the
    // table without any .lng file.
    EXPECT_EQ(state.Text_Table[18], "Error! Project not Valid");
    // No project is open, so the project's file paths stay empty.
    EXPECT_TRUE(state.project.files.parameters.empty());
}

TEST(Startup, RestoresTheLastProjectWhenItsFolderExists)
{
    test::TempDir dir;
    test::writeFile(dir / "Mavrel.xml",
                    "<Conf_Settings><lastproj><projectname>Line 2</projectname></lastproj></Conf_Settings>");
    // The stored name is opened only because this folder exists; the next test leaves it out and
    // the project stays closed.
    std::filesystem::create_directories(dir / "PROJECTS" / "Line 2");
    AppState state;
    ASSERT_TRUE(runStartup(state, dir.path()).ok());
    EXPECT_TRUE(state.project.isOpen());
    EXPECT_EQ(state.project.Project_Path, dir / "PROJECTS" / "Line 2");
    // The project's file paths are built from its folder: ParGen.xml and EtherCAT_Slave_Group.xml
    // inside it.
    EXPECT_EQ(state.project.files.parameters, dir / "PROJECTS" / "Line 2" / "ParGen.xml");
    EXPECT_EQ(state.project.files.groups, dir / "PROJECTS" / "Line 2" / "EtherCAT_Slave_Group.xml");
}

TEST(Startup, KeepsTheNameOfAProjectWhoseFolderIsGone)
{
    test::TempDir dir;
    test::writeFile(dir / "Mavrel.xml",
                    "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj></Conf_Settings>");
    AppState state;
    ASSERT_TRUE(runStartup(state, dir.path()).ok());
    EXPECT_FALSE(state.project.isOpen());
    // The name is kept although the project is not opened, and writeSettings stores it back into
    // Mavrel.xml unchanged.
    EXPECT_EQ(state.project.Project_Name, "Gone");
    ASSERT_TRUE(writeSettings(state));
    EXPECT_NE(test::readFile(dir / "Mavrel.xml").find("<projectname>Gone</projectname>"), std::string::npos);
}

TEST(Startup, StoredNameThatLeavesProjectsIsNotOpened)
{
    test::TempDir dir;
    // ".." would resolve to the folder above PROJECTS, which does exist, so this shows that the
    // name alone decides and startup refuses it.
    test::writeFile(dir / "Mavrel.xml",
                    "<Conf_Settings><lastproj><projectname>..</projectname></lastproj></Conf_Settings>");
    AppState state;
    ASSERT_TRUE(runStartup(state, dir.path()).ok());
    EXPECT_FALSE(state.project.isOpen());
}

TEST(Startup, AppliesTheStoredLanguage)
{
    test::TempDir dir;
    test::writeFile(dir / "LANGUAGE" / "Italiano.lng", "STR0 = Inizio\n");
    test::writeFile(dir / "Mavrel.xml",
                    "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    AppState state;
    ASSERT_TRUE(runStartup(state, dir.path()).ok());
    EXPECT_EQ(state.options.Language_Name, "Italiano");
    // The STR0 line of the .lng file fills Text_Table entry 0.
    EXPECT_EQ(state.Text_Table[0], "Inizio");
}

TEST(Startup, AFolderThatCannotBeCreatedIsNamedWithText27AndTheStartGoesOn)
{
    test::TempDir dir;
    // A file where a folder belongs: no one, not even the superuser, can
    // create folders below it.
    test::writeFile(dir / "data", "a file");
    AppState state;
    // The configurator's folder lies below a plain file, so creating MASTER there fails.
    const Status started = runStartup(state, dir / "data" / "cfq4410");
    ASSERT_FALSE(started.ok());
    // The system's reason follows in brackets, in its own words.
    EXPECT_THAT(started.error(),
                testing::StartsWith("Error! This folder of the configurator cannot be created: " +
                                    (dir / "data" / "cfq4410" / "MASTER").string() + " ("));
    // The text table is filled even after the failure, so the caller still has texts to show.
    EXPECT_EQ(state.Text_Table[18], "Error! Project not Valid");
}

} // namespace
} // namespace cfq
