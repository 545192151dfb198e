#include "projects/Projects.h"

#include "app/AppState.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cfq {
namespace {

// Linux takes "\" as part of a folder's name, Windows as a separator: the
// folder "a\b" that another system's user made exists only where it can.
// Windows also drops a blank at the end of a name, so "Plant " is refused
// there.
const bool kBackslashInNames = !std::filesystem::path("a\\b").has_parent_path();

class ProjectsTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        state.Projects_Dir = dir / "PROJECTS";
        std::filesystem::create_directory(state.Projects_Dir);
        std::filesystem::create_directory(state.Projects_Dir / "Existing");
        if (kBackslashInNames)
            std::filesystem::create_directory(state.Projects_Dir / "a\\b");
        test::writeFile(state.Projects_Dir / "Notes.txt", "not a project");
    }

    std::size_t entriesUnder(const std::filesystem::path& folder) const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::recursive_directory_iterator(folder), {}));
    }

    test::TempDir dir;
    AppState state;
};

struct NameCase
{
    const char* label;
    std::string name;
    int expectedText; // 0: created
};

void PrintTo(const NameCase& testCase, std::ostream* out)
{
    *out << testCase.label;
}

class CreateProjectNames : public ProjectsTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(CreateProjectNames, RefusesOrCreatesAsTyped)
{
    const NameCase& c = GetParam();
    const std::size_t before = entriesUnder(dir.path());
    const CheckResult failure = createProject(state, c.name);
    EXPECT_EQ(failure ? textIndex(failure->text) : 0, c.expectedText);
    if (c.expectedText != 0) {
        EXPECT_EQ(entriesUnder(dir.path()), before) << "nothing may be created";
        EXPECT_FALSE(state.projectOpen());
        return;
    }
    const auto folder = state.Projects_Dir / c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "bin"));
    EXPECT_EQ(entriesUnder(folder), 1u) << "only the empty bin folder";
    EXPECT_EQ(state.Project_Name, c.name);
    EXPECT_EQ(state.Project_Path, folder);
    EXPECT_EQ(state.ParGen_File, folder / "ParGen.xml");
    EXPECT_EQ(state.EtherCAT_Slave_File, folder / "EtherCAT_Slave.xml");
}

std::string describe(const NameCase& c)
{
    return c.label;
}

INSTANTIATE_TEST_SUITE_P(Names, CreateProjectNames,
                         testing::Values(NameCase{"empty", "", 107}, NameCase{"existing", "Existing", 106},
                                         NameCase{"trailing_blank", "Plant ", kBackslashInNames ? 0 : 105},
                                         NameCase{"slash", "a/b", 105}, NameCase{"backslash", "a\\b", 105},
                                         NameCase{"dot", ".", 105}, NameCase{"dot_dot", "..", 105},
                                         NameCase{"parent_path", "../x", 105},
                                         NameCase{"refused_by_file_system", std::string(300, 'n'), 105},
                                         NameCase{"valid", "Line 7", 0},
                                         NameCase{"a_file_of_that_name", "Notes.txt", 105},
                                         NameCase{"existing_folder_with_backslash", "a\\b", 105}),
                         cfq::test::DescribedCase());

TEST_F(ProjectsTest, ExistingNameDifferingInCaseFollowsTheFileSystem)
{
    const CheckResult failure = createProject(state, "EXISTING");
    // Linux file systems are case-sensitive: the name is a new project there.
    const bool caseInsensitive =
        std::filesystem::exists(state.Projects_Dir / "EXISTING") &&
        std::filesystem::equivalent(state.Projects_Dir / "EXISTING", state.Projects_Dir / "Existing");
    EXPECT_EQ(failure ? textIndex(failure->text) : 0, caseInsensitive ? 106 : 0);
}

TEST_F(ProjectsTest, ListingTakesFoldersOnly)
{
    std::filesystem::create_directory(state.Projects_Dir / "Second");
    test::writeFile(state.Projects_Dir / "notes.txt", "x");
    auto names = projectFolderNames(state.Projects_Dir);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"Existing", "Second"};
    if (kBackslashInNames)
        expected.push_back("a\\b");
    EXPECT_EQ(names, expected);
}

TEST_F(ProjectsTest, ListingOfAnEmptyOrMissingFolderIsEmpty)
{
    std::filesystem::remove_all(state.Projects_Dir);
    EXPECT_TRUE(projectFolderNames(state.Projects_Dir).empty());
    std::filesystem::create_directory(state.Projects_Dir);
    EXPECT_TRUE(projectFolderNames(state.Projects_Dir).empty());
}

TEST(SearchOpenConf, FindsTheFirstEntryIgnoringCase)
{
    const std::vector<std::string> names{"Alpha", "beta", "BETA"};
    EXPECT_EQ(indexIgnoringCase(names, "BeTa"), 1);
    EXPECT_EQ(indexIgnoringCase(names, "alpha"), 0);
    EXPECT_EQ(indexIgnoringCase(names, "gamma"), -1);
    EXPECT_EQ(indexIgnoringCase({}, ""), -1);
}

// Open and restore take any folder that PROJECTS lists; the rule for typed
// new names does not apply to them.
TEST_F(ProjectsTest, EveryListedFolderCanBeOpenedAndRestored)
{
    const std::vector<std::string> listed = projectFolderNames(state.Projects_Dir);
    if (kBackslashInNames) {
        ASSERT_NE(std::find(listed.begin(), listed.end(), "a\\b"), listed.end());
    }
    for (const std::string& name : listed) {
        openProjectNamed(state, name);
        EXPECT_EQ(state.Project_Path, state.Projects_Dir / name) << name;
        EXPECT_EQ(openProjectName(state), name);
        state.Project_Path.clear();
        restoreLastProject(state);
        EXPECT_EQ(state.Project_Path, state.Projects_Dir / name) << name;
    }
    for (const std::string name : {"../Existing", "Existing/bin", "..", "Notes.txt"}) {
        state.Project_Name = name;
        restoreLastProject(state);
        EXPECT_FALSE(state.projectOpen()) << name;
    }
}

TEST_F(ProjectsTest, OpeningWithAnEmptyNameLeavesNoProjectOpen)
{
    openProjectNamed(state, "Existing");
    EXPECT_TRUE(state.projectOpen());
    EXPECT_EQ(openProjectName(state), "Existing");
    openProjectNamed(state, "");
    EXPECT_FALSE(state.projectOpen());
    EXPECT_TRUE(state.ParGen_File.empty());
}

} // namespace
} // namespace cfq
