/*
 * Tests where shipped files are looked up and how seedWorkingFolder copies them into a user's
 * working folder. Each Seeding test writes a release into one temporary folder with ship, seeds
 * the cfq4410 folder inside a second one with seed, and checks the result through at. Seeding
 * records a release number. A same or older release changes nothing. A newer one refreshes only
 * files the user left as shipped and adds newly shipped ones. Files the user deleted or edited
 * stay so in every case.
 */
#include "files/SharedData.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRelease = 1001;

TEST(SharedData, SharedFolderLiesBesideTheProgramsFolder)
{
    // The shared folder is the program folder's parent plus share/cfq4410: /opt/cfq/bin gives
    // /opt/cfq/share/cfq4410.
    EXPECT_EQ(sharedDataFolderFor("/opt/cfq/bin"), fs::path("/opt/cfq/share/cfq4410"));
    TempDir dir;
    fs::create_directories(dir / "bin");
    EXPECT_EQ(shippedFolderFor(dir / "bin"), dir / "bin")
        << "a program in its build folder ships beside itself";
    // Once share/cfq4410 exists beside bin, shippedFolderFor prefers it to the program's own
    // folder.
    fs::create_directories(dir / "share/cfq4410");
    EXPECT_EQ(shippedFolderFor(dir / "bin"), dir / "share/cfq4410");
}

// A release of shipped files and a working folder seeded from it.
class Seeding : public testing::Test
{
  protected:
    void ship(const std::string& file, const std::string& bytes) { writeFile(shared / file, bytes); }
    // Seeds into working/cfq4410, so the working folder itself does not exist before the first
    // seed.
    Status seed(int release = kRelease)
    {
        return seedWorkingFolder(shared.path(), working / "cfq4410", release);
    }
    fs::path at(const std::string& file) const { return working / "cfq4410" / file; }

    TempDir shared;
    TempDir working;
};

TEST_F(Seeding, FirstStartCreatesTheWorkingFolderWithLanguagesAndExampleProject)
{
    ship("LANGUAGE/English.lng", "english");
    ship("LANGUAGE/Italiano.lng", "italiano");
    ship("PROJECTS/Scale/ParGen.xml", "<Par_Gen/>");
    // An empty shipped directory is created in the working folder too.
    fs::create_directories(shared / "PROJECTS/Scale/bin");

    ASSERT_TRUE(seed().ok());

    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "english");
    EXPECT_EQ(readFile(at("LANGUAGE/Italiano.lng")), "italiano");
    EXPECT_EQ(readFile(at("PROJECTS/Scale/ParGen.xml")), "<Par_Gen/>");
    EXPECT_TRUE(fs::is_directory(at("PROJECTS/Scale/bin")));
}

TEST_F(Seeding, WhatTheUserDeletesOrChangesStaysSoAtEveryStartOfTheSameRelease)
{
    ship("LANGUAGE/English.lng", "english");
    ship("LANGUAGE/Deutsch.lng", "deutsch");
    ship("PROJECTS/Scale/ParGen.xml", "shipped");
    ASSERT_TRUE(seed().ok());
    // The user deletes one language and the whole example project, and edits another language,
    // between two starts of release 1001.
    fs::remove(at("LANGUAGE/Deutsch.lng"));
    fs::remove_all(at("PROJECTS/Scale"));
    writeFile(at("LANGUAGE/English.lng"), "edited");

    ASSERT_TRUE(seed().ok());

    EXPECT_FALSE(fs::exists(at("LANGUAGE/Deutsch.lng")));
    EXPECT_FALSE(fs::exists(at("PROJECTS/Scale")));
    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "edited");
}

TEST_F(Seeding, ANewerReleaseRefreshesOnlyWhatTheUserLeftAsShipped)
{
    ship("LANGUAGE/English.lng", "english 1");
    ship("LANGUAGE/Italiano.lng", "italiano 1");
    ship("LANGUAGE/Deutsch.lng", "deutsch 1");
    ship("PROJECTS/Scale/ParGen.xml", "scale 1");
    ASSERT_TRUE(seed(1001).ok());
    // After this, English is as shipped, Italiano is edited and Deutsch is deleted, so a newer
    // release must treat each differently.
    writeFile(at("LANGUAGE/Italiano.lng"), "edited by the user");
    fs::remove(at("LANGUAGE/Deutsch.lng"));

    ship("LANGUAGE/English.lng", "english 2");
    ship("LANGUAGE/Italiano.lng", "italiano 2");
    ship("LANGUAGE/Deutsch.lng", "deutsch 2");
    ship("LANGUAGE/Francais.lng", "francais 2");
    ship("PROJECTS/Scale/ParGen.xml", "scale 2");
    // Every shipped file changed, but the release number did not, so nothing is copied.
    ASSERT_TRUE(seed(1001).ok());
    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "english 1") << "the same release refreshes nothing";

    // Release 1002: English and the project are refreshed, Italiano and the missing Deutsch are
    // left as the user has them, and Francais is new.
    ASSERT_TRUE(seed(1002).ok());
    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "english 2");
    EXPECT_EQ(readFile(at("PROJECTS/Scale/ParGen.xml")), "scale 2");
    EXPECT_EQ(readFile(at("LANGUAGE/Italiano.lng")), "edited by the user");
    EXPECT_FALSE(fs::exists(at("LANGUAGE/Deutsch.lng")));
    EXPECT_EQ(readFile(at("LANGUAGE/Francais.lng")), "francais 2") << "shipped for the first time";

    // The user's change survives the next release too; an older program
    // touches nothing.
    ship("LANGUAGE/Italiano.lng", "italiano 3");
    ship("LANGUAGE/English.lng", "english 3");
    // Seeding an older release after 1002 leaves English at its 1002 text, even though the shipped
    // file now reads english 3.
    ASSERT_TRUE(seed(1001).ok());
    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "english 2");
    ASSERT_TRUE(seed(1003).ok());
    EXPECT_EQ(readFile(at("LANGUAGE/Italiano.lng")), "edited by the user");
    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "english 3");
}

// The working folder already holds an edited English and has never been seeded: its file is kept,
// and Deutsch, which it lacks, is added.
TEST_F(Seeding, AWorkingFolderFromBeforeTheManifestKeepsWhatTheUserHas)
{
    ship("LANGUAGE/English.lng", "shipped");
    ship("LANGUAGE/Deutsch.lng", "deutsch");
    writeFile(at("LANGUAGE/English.lng"), "edited");

    ASSERT_TRUE(seed().ok());

    EXPECT_EQ(readFile(at("LANGUAGE/English.lng")), "edited");
    EXPECT_EQ(readFile(at("LANGUAGE/Deutsch.lng")), "deutsch");
}

TEST_F(Seeding, NoSharedFolderSeedsNothing)
{
    // The shared folder does not exist, and the working path is the temporary folder itself.
    // Seeding still succeeds and leaves that folder empty.
    EXPECT_TRUE(seedWorkingFolder(working / "missing", working.path(), kRelease).ok());
    EXPECT_TRUE(fs::is_empty(working.path()));
}

} // namespace
} // namespace cfq::test
