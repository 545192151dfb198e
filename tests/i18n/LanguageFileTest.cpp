/*
 * Checks how language files are read into a TextTable. applyLanguageFile lays "STR<n> = text"
 * lines over a table reset to English, and loadLanguage picks a file by name from a folder,
 * falling back to English. One parameterised suite feeds single files through the line rules and
 * compares entry 13. Other tests cover unreadable, missing and out-of-folder files, and the
 * built-in English table itself.
 */
#include "i18n/Language.h"
#include "i18n/TextTable.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

// One language file and what entry 13 ("Options" in English) reads after it.
struct LineCase
{
    // The case's label, printed in place of the raw file bytes.
    const char* name;
    std::string content;
    // kEnglish13 wherever the line must be ignored.
    std::string expected13;
};

// gtest calls a PrintTo for the parameter type when it prints a failing case, so only the label
// appears.
void PrintTo(const LineCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// Entry 13 of the built-in English table, left in place by every ignored line.
const std::string kEnglish13 = "Options";

class LoadLangFile : public testing::TestWithParam<LineCase>
{
};

// Each case starts from a fresh English table. The table size must stay kTextTableSize whatever
// the file holds.
TEST_P(LoadLangFile, AppliesTheLineRules)
{
    test::TempDir dir;
    test::writeFile(dir / "x.lng", GetParam().content);
    TextTable table;
    table.resetToEnglish();
    // ASSERT ends the case if the file cannot be read, so the later checks never run on an
    // untouched table.
    ASSERT_TRUE(applyLanguageFile(table, dir / "x.lng"));
    EXPECT_EQ(table[13], GetParam().expected13);
    EXPECT_EQ(table.size(), kTextTableSize);
}

std::string describe(const LineCase& c)
{
    return c.name;
}

// A line counts only if it starts, after trimming, with upper-case STR, then an index in range,
// then "=". Text after "/#/" is dropped, and an empty result leaves the entry alone. Pilcrows keep
// inner blanks, and text after a second pilcrow is dropped. The table holds 5400 entries (0 to
// 5399), so STR5400 is skipped while later lines still apply. The UTF-16 literals pass explicit
// lengths 28 and 26 because they contain NUL bytes, where std::string would otherwise stop.
// Without a mark, one case is read as UTF-8 and the other as Windows-1252, and both come out as
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Lines, LoadLangFile,
    testing::Values(LineCase{"plain", "STR13 = Opzioni\n", "Opzioni"},
                    LineCase{"blanks_around", "   STR13    =    Opzioni   \r\n", "Opzioni"},
                    LineCase{"tabs_and_controls_trimmed", "\tSTR13 = Opzioni\t\n", "Opzioni"},
                    LineCase{"lower_case_str", "str13 = Opzioni\n", kEnglish13},
                    LineCase{"character_before_str", "#STR13 = Opzioni\n", kEnglish13},
                    LineCase{"no_equals", "STR13 Opzioni\n", kEnglish13},
                    LineCase{"index_5400", "STR5400 = Opzioni\nSTR13 = x\n", "x"},
                    LineCase{"negative_index", "STR-13 = Opzioni\n", kEnglish13},
                    LineCase{"index_not_a_number", "STRab = Opzioni\n", kEnglish13},
                    LineCase{"index_without_blank", "STR13= Opzioni\n", "Opzioni"},
                    LineCase{"comment_cut", "STR13 = Opzioni /#/ remark\n", "Opzioni"},
                    LineCase{"comment_only_leaves_entry", "STR13 = /#/ remark\n", kEnglish13},
                    LineCase{"pilcrows_keep_blanks", "STR13 = \xC2\xB6 Opzioni \xC2\xB6\n", " Opzioni "},
                    LineCase{"single_pilcrow_empties", "STR13 = \xC2\xB6\n", ""},
                    LineCase{"text_after_second_pilcrow_dropped", "STR13 = \xC2\xB6Op\xC2\xB6zioni\n", "Op"},
                    LineCase{"nothing_after_equals", "STR13 = \n", kEnglish13},
                    LineCase{"equals_inside_text", "STR13 = a = b\n", "a = b"},
                    LineCase{"later_line_wins", "STR13 = first\nSTR13 = second\n", "second"},
                    LineCase{"cr_only_line_ends", "STR12 = a\rSTR13 = Opzioni\rSTR14 = c", "Opzioni"},
                    LineCase{"utf8_bom", "\xEF\xBB\xBFSTR13 = Opci\xC3\xB3n\n", "Opci\xC3\xB3n"},
                    LineCase{"utf8_without_bom",
                             "STR13 = \xC3\x9C"
                             "bersicht\n",
                             "\xC3\x9C"
                             "bersicht"},
                    LineCase{"windows_1252_without_bom", "STR13 = Opci\xF3n \x80\n",
                             "Opci\xC3\xB3n \xE2\x82\xAC"},
                    LineCase{"windows_1252_pilcrow", "STR13 = \xB6 Opzioni \xB6\n", " Opzioni "},
                    LineCase{"utf16_le_bom",
                             std::string("\xFF\xFE"
                                         "S\0T\0R\0"
                                         "1\0"
                                         "3\0 \0=\0 \0\xE9\0t\0\xE9\0\r\0\n\0",
                                         28),
                             "\xC3\xA9t\xC3\xA9"},
                    LineCase{"utf16_be_bom",
                             std::string("\xFE\xFF\0S\0T\0R\0"
                                         "1\0"
                                         "3\0 \0=\0 \0\xE9\0t\0\xE9\0\n",
                                         26),
                             "\xC3\xA9t\xC3\xA9"}),
    cfq::test::DescribedCase());

// A file that cannot be opened makes applyLanguageFile return false and leaves the table as it
// was.
TEST(LoadLangFile, UnreadableFileChangesNothing)
{
    test::TempDir dir;
    TextTable table;
    table.resetToEnglish();
    EXPECT_FALSE(applyLanguageFile(table, dir / "missing.lng"));
    EXPECT_EQ(table[13], kEnglish13);
}

class LoadLanguage : public testing::Test
{
  protected:
    // languageName is passed by reference, and loadLanguage rewrites it to "English" when it falls
    // back.
    void load() { loadLanguage(texts, dir.path(), languageName); }

    test::TempDir dir;
    TextTable texts;
    std::string languageName;
};

// Italiano sets entries 13 and 0, Other only entry 0. After switching, entry 13 is English again,
// so each load starts from a fresh English table.
TEST_F(LoadLanguage, SwitchingLanguageStartsFromEnglish)
{
    test::writeFile(dir / "Italiano.lng", "STR13 = Opzioni\nSTR0 = Inizio\n");
    test::writeFile(dir / "Other.lng", "STR0 = Anfang\n");
    languageName = "Italiano";
    load();
    EXPECT_EQ(texts[13], "Opzioni");

    languageName = "Other";
    load();
    EXPECT_EQ(texts[13], kEnglish13);
    EXPECT_EQ(texts[0], "Anfang");
    EXPECT_EQ(languageName, "Other");
}

// Klingon.lng is missing, so English.lng from the same folder is read and the name becomes
// "English".
TEST_F(LoadLanguage, MissingFileFallsBackToEnglishFile)
{
    test::writeFile(dir / "English.lng", "STR0 = Start here\n");
    languageName = "Klingon";
    load();
    EXPECT_EQ(languageName, "English");
    EXPECT_EQ(texts[0], "Start here");
}

// With no file at all, including one called English, every name ends as "English" with the
// built-in texts at full size.
TEST_F(LoadLanguage, NoFilesKeepBuiltInTexts)
{
    for (const char* name : {"", "English", "Nowhere"}) {
        languageName = name;
        load();
        EXPECT_EQ(languageName, "English");
        EXPECT_EQ(texts[18], "Error! Project not Valid");
        EXPECT_EQ(texts[9], "None Configuration Opened ");
        EXPECT_EQ(texts.size(), kTextTableSize);
    }
}

TEST_F(LoadLanguage, UnreadableFileFallsBackAsAMissingOne)
{
    // A folder named Broken.lng cannot be read as a file, and it falls back exactly like a missing
    // file.
    std::filesystem::create_directory(dir / "Broken.lng");
    languageName = "Broken";
    load();
    EXPECT_EQ(languageName, "English");
    EXPECT_EQ(texts[13], kEnglish13);
}

// The language name comes from the settings file: only a file in the
// language folder is ever read, whatever the name says.
TEST_F(LoadLanguage, ANameLeadingOutOfTheLanguageFolderIsNoLanguage)
{
    test::writeFile(dir / "LANGUAGE" / "English.lng", "STR0 = Start here\n");
    test::writeFile(dir / "evil.lng", "STR0 = Evil\n");
    test::writeFile(dir / "LANGUAGE" / "sub" / "evil.lng", "STR0 = Evil\n");
    for (const std::string& name :
         {std::string("../evil"), std::string("sub/evil"), (dir / "evil").string()}) {
        languageName = name;
        loadLanguage(texts, dir / "LANGUAGE", languageName);
        EXPECT_EQ(languageName, "English") << name;
        EXPECT_EQ(texts[0], "Start here") << name;
    }
}

TEST(BuiltinTexts, TableHasEveryIndexAndBlankPlaceholders)
{
    TextTable table;
    table.resetToEnglish();
    // 5400 entries, indices 0 to 5399. The last one is a single-blank placeholder.
    ASSERT_EQ(table.size(), 5400);
    EXPECT_EQ(table[0], "Begin");
    EXPECT_EQ(table[5399], " ");
    EXPECT_EQ(table[1105], "File already exists. Do you want to overwrite?");
    EXPECT_EQ(table[5325], "Error row ");
}

TEST(BuiltinTexts, SettingATextLeavesOtherTablesBuiltIn)
{
    TextTable translated;
    TextTable english;
    translated.resetToEnglish();
    english.resetToEnglish();
    translated.set(13, "Opzioni");
    // Index kTextTableSize is one past the end. Setting it neither grows the table nor fails.
    translated.set(kTextTableSize, "past the end");

    EXPECT_EQ(translated[13], "Opzioni");
    EXPECT_EQ(translated[0], "Begin");
    EXPECT_EQ(translated.size(), kTextTableSize);
    // Changing one table leaves every other table and builtinText() with the English text.
    EXPECT_EQ(english[13], kEnglish13);
    EXPECT_EQ(builtinText(13), kEnglish13);
}

} // namespace
} // namespace cfq
