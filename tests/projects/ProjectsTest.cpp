/*
 * Exercises project folders under a PROJECTS folder in a temporary directory: creating one from a
 * typed name, listing, case-insensitive search, and opening and restoring by name. The fixture
 * seeds one project folder, a plain file and, where the file system allows, a folder whose name
 * holds a backslash, so each test starts from the same tree. Creation is checked both ways. A
 * refusal must leave the tree untouched with no project open. A success must leave only an empty
 * bin folder and set the project's name, path and file paths.
 */
#include "projects/Projects.h"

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
        // Runs before each test, so folders created in one test never reach another.
        std::filesystem::create_directory(projectsDir);
        std::filesystem::create_directory(projectsDir / "Existing");
        if (kBackslashInNames)
            std::filesystem::create_directory(projectsDir / "a\\b");
        test::writeFile(projectsDir / "Notes.txt", "not a project");
    }

    // Counts every entry at any depth, folders and files alike, so any stray creation changes the
    // count.
    std::size_t entriesUnder(const std::filesystem::path& folder) const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::recursive_directory_iterator(folder), {}));
    }

    test::TempDir dir;
    // Declared after dir so that dir is constructed first, since members are initialized in
    // declaration order.
    const std::filesystem::path projectsDir = dir / "PROJECTS";
    OpenProject project;
};

struct NameCase
{
    const char* label;
    std::string name;
    int expectedText; // 0: created
};

// Lets gtest print a case by its label instead of its bytes.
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
    // Counted over the whole temporary folder, so a creation outside PROJECTS would show as well.
    const std::size_t before = entriesUnder(dir.path());
    const CheckResult failure = createProject(project, projectsDir, c.name);
    // A created project gives no CheckResult, and so index 0.
    EXPECT_EQ(failure ? textIndex(failure->text) : 0, c.expectedText);
    if (c.expectedText != 0) {
        EXPECT_EQ(entriesUnder(dir.path()), before) << "nothing may be created";
        EXPECT_FALSE(project.isOpen());
        return;
    }
    const auto folder = projectsDir / c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "bin"));
    // The count covers bin alone: creation writes no document files, it only sets their paths.
    EXPECT_EQ(entriesUnder(folder), 1u) << "only the empty bin folder";
    EXPECT_EQ(project.Project_Name, c.name);
    EXPECT_EQ(project.Project_Path, folder);
    EXPECT_EQ(project.files.parameters, folder / "ParGen.xml");
    EXPECT_EQ(project.files.variables, folder / "EtherCAT_Slave.xml");
}

std::string describe(const NameCase& c)
{
    return c.label;
}

// On Linux "a\b" is both a valid name and an existing folder, yet it expects the same text as the
// other refused names rather than the existing-name text. The file Notes.txt does the same, so the
// name rule is applied before the existence check. The 300-character name is one the file system
// refuses.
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
    // The equivalence test runs after the create. On a case-sensitive system EXISTING now exists
    // as a new folder that is not the same as Existing, so 0 is expected there.
    const CheckResult failure = createProject(project, projectsDir, "EXISTING");
    // Linux file systems are case-sensitive: the name is a new project there.
    const bool caseInsensitive =
        std::filesystem::exists(projectsDir / "EXISTING") &&
        std::filesystem::equivalent(projectsDir / "EXISTING", projectsDir / "Existing");
    EXPECT_EQ(failure ? textIndex(failure->text) : 0, caseInsensitive ? 106 : 0);
}

TEST_F(ProjectsTest, ListingTakesFoldersOnly)
{
    std::filesystem::create_directory(projectsDir / "Second");
    test::writeFile(projectsDir / "notes.txt", "x");
    // Sorted because directory order is unspecified; the two plain files are left out of the list.
    auto names = projectFolderNames(projectsDir);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"Existing", "Second"};
    if (kBackslashInNames)
        expected.push_back("a\\b");
    EXPECT_EQ(names, expected);
}

TEST_F(ProjectsTest, ListingOfAnEmptyOrMissingFolderIsEmpty)
{
    // A missing folder lists as empty, just as an empty one does.
    std::filesystem::remove_all(projectsDir);
    EXPECT_TRUE(projectFolderNames(projectsDir).empty());
    std::filesystem::create_directory(projectsDir);
    EXPECT_TRUE(projectFolderNames(projectsDir).empty());
}

TEST(SearchOpenConf, FindsTheFirstEntryIgnoringCase)
{
    const std::vector<std::string> names{"Alpha", "beta", "BETA"};
    // Of the two entries that match ignoring case, the first, at index 1, is returned. No match,
    // even in an empty list, gives -1.
    EXPECT_EQ(indexIgnoringCase(names, "BeTa"), 1);
    EXPECT_EQ(indexIgnoringCase(names, "alpha"), 0);
    EXPECT_EQ(indexIgnoringCase(names, "gamma"), -1);
    EXPECT_EQ(indexIgnoringCase({}, ""), -1);
}

// Open and restore take any folder that PROJECTS lists; the rule for typed
// new names does not apply to them.
TEST_F(ProjectsTest, EveryListedFolderCanBeOpenedAndRestored)
{
    const std::vector<std::string> listed = projectFolderNames(projectsDir);
    if (kBackslashInNames) {
        ASSERT_NE(std::find(listed.begin(), listed.end(), "a\\b"), listed.end());
    }
    for (const std::string& name : listed) {
        // Clearing the path and then restoring checks that restore reopens the project from its
        // name alone.
        openProjectNamed(project, projectsDir, name);
        EXPECT_EQ(project.Project_Path, projectsDir / name) << name;
        EXPECT_EQ(openProjectName(project, projectsDir), name);
        project.Project_Path.clear();
        restoreLastProject(project, projectsDir);
        EXPECT_EQ(project.Project_Path, projectsDir / name) << name;
    }
    // Names that leave PROJECTS, point into a project, point at the parent, or name a file are not
    // restored.
    for (const std::string name : {"../Existing", "Existing/bin", "..", "Notes.txt"}) {
        project.Project_Name = name;
        restoreLastProject(project, projectsDir);
        EXPECT_FALSE(project.isOpen()) << name;
    }
}

TEST_F(ProjectsTest, OpeningWithAnEmptyNameLeavesNoProjectOpen)
{
    openProjectNamed(project, projectsDir, "Existing");
    EXPECT_TRUE(project.isOpen());
    EXPECT_EQ(openProjectName(project, projectsDir), "Existing");
    // An empty name closes the open project and clears its file paths.
    openProjectNamed(project, projectsDir, "");
    EXPECT_FALSE(project.isOpen());
    EXPECT_TRUE(project.files.parameters.empty());
}

} // namespace
} // namespace cfq
