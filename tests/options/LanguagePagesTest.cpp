/*
 * Checks the plain helpers behind the language-choice pages. They list the usable .lng files of a
 * folder, split them into pages of six, find a flag picture with fallbacks, and compose label
 * texts from the TextTable.
 */
#include "options/LanguagePages.h"

#include "i18n/TextTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::TempDir;
using test::writeFile;

TEST(languageFiles, OffersWritableLanguageFilesSortedIgnoringCase)
{
    TempDir dir;
    // Only the three lower-case ".lng" files qualify. The upper-case extension, the extra suffix,
    // the .txt file, the folder and the read-only file below all stay out.
    for (const char* name :
         {"gamma.lng", "Beta.lng", "alpha.lng", "notes.txt", "English.lng.bak", "upper.LNG"})
        writeFile(dir / name, "STR0 = x\n");
    std::filesystem::create_directory(dir / "Folder.lng");
    writeFile(dir / "Locked.lng", "STR0 = x\n");
    // Read permission only, for everyone, so the file cannot be written and is not offered.
    std::filesystem::permissions(dir / "Locked.lng", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);

    // Sorted ignoring case: alpha, Beta, gamma.
    EXPECT_EQ(languageFiles(dir.path()), (std::vector<std::string>{"alpha.lng", "Beta.lng", "gamma.lng"}));
}

TEST(languageFiles, IsEmptyForAMissingFolder)
{
    TempDir dir;
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(languageFiles(dir / "LANGUAGE").empty());
}

TEST(LanguagePages, HoldSixLanguagesEach)
{
    EXPECT_EQ(languagePageCount(0), 0);
    // Seven languages make two pages, of 6 and 1. Pages count from 1, so languageIndex(2, 0) is (2
    // - 1) * 6 + 0 = 6.
    EXPECT_EQ(languagePageCount(6), 1);
    EXPECT_EQ(languagePageCount(7), 2);
    EXPECT_EQ(languagesOnPage(7, 1), 6);
    EXPECT_EQ(languagesOnPage(7, 2), 1);
    EXPECT_EQ(languagesOnPage(0, 1), 0);
    EXPECT_EQ(languageIndex(2, 0), 6u);
    EXPECT_EQ(languageNameOf("Italiano.lng"), "Italiano");
}

TEST(FlagPicture, FallsBackToTheDefaultFlagThenToNone)
{
    TempDir dir;
    // With no picture there is no path. DefaultFlag.bmp is used next, and the language's own
    // picture wins once it exists.
    EXPECT_EQ(flagPicture(dir.path(), "Italiano"), std::nullopt);
    writeFile(dir / "DefaultFlag.bmp", "BM");
    EXPECT_EQ(flagPicture(dir.path(), "Italiano"), dir / "DefaultFlag.bmp");
    writeFile(dir / "Italiano.bmp", "BM");
    EXPECT_EQ(flagPicture(dir.path(), "Italiano"), dir / "Italiano.bmp");
}

TEST(LanguageLabels, ComposeTheirTextsAndValues)
{
    TextTable texts;
    texts.resetToEnglish();
    EXPECT_EQ(selectedLanguageLabel(texts, "Deutsch"), "Selected Language : Deutsch");
    EXPECT_EQ(pageLabel(texts, 2, 2), "Page 2 / 2");
    // The label takes the numbers as given, even page 1 of 0.
    EXPECT_EQ(pageLabel(texts, 1, 0), "Page 1 / 0");
    EXPECT_EQ(languageChangeQuestion(texts, "English", "Italiano"),
              "Do you want to change the Language from English to Italiano?");
}

} // namespace
} // namespace cfq
