// What a commissioning record needs from the report's content: the images in
// bin/ with their sizes and CRC-32s, and a plain word when the parameters
// were never set.
#include "report/ReportContent.h"

#include "deviceimage/ImageFileFacts.h"
#include "i18n/TextTable.h"
#include "support/ProjectFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

namespace cfq {
namespace {

// English texts, so expected headings and notes can be written as literal English strings.
TextTable englishTexts()
{
    TextTable texts;
    texts.resetToEnglish();
    return texts;
}

// The rows of the first table after the heading `heading`.
std::vector<std::vector<std::string>> tableAfter(const ReportContent& content, const std::string& heading)
{
    // `found` is set afresh at every heading, so the table must sit under that heading and not
    // under a later one. The first matching table wins; if there is none, a failure is recorded
    // and the empty result makes the comparison fail as well.
    bool found = false;
    for (const ReportBlock& block : content.blocks) {
        if (block.kind == ReportBlock::Kind::Heading)
            found = block.text == heading;
        else if (found && block.kind == ReportBlock::Kind::Table)
            return block.table.rows;
    }
    ADD_FAILURE() << "no table after " << heading;
    return {};
}

// Looks at every block of the content, whatever section it is in.
bool hasNote(const ReportContent& content, const std::string& text)
{
    for (const ReportBlock& block : content.blocks)
        if (block.kind == ReportBlock::Kind::Note && block.text == text)
            return true;
    return false;
}

// CRC-32 of the file's bytes computed with zlib from an initial value of 0, formatted by
// `crc32Text` in the same way the report shows it.
std::string fileCrc(const std::filesystem::path& file)
{
    const std::string bytes = cfq::test::readFile(file);
    return crc32Text(static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()))));
}

TEST(ReportContent, ImagesInBinAreListedWithTheirSizeAndCrc32)
{
    // The example project, compiled as Update Device compiles it.
    test::ProjectFolder project;
    // The three example documents are copied into a fresh folder, so compiling writes its bin/
    // there and leaves the example project untouched.
    for (const char* document : {"ParGen.xml", "EtherCAT_Slave.xml", "EtherCAT_Slave_Group.xml"})
        std::filesystem::copy_file(std::filesystem::path(CFQ_EXAMPLE_PROJECT) / document,
                                   project.folder() / document);
    const TextTable texts = englishTexts();
    ASSERT_TRUE(compileAndWriteDeviceImages(project.documents(), project.folder(), ".", texts));
    const std::filesystem::path bin = project.folder() / "bin";

    auto report = readConfigurationReport(project.documents(), "Weighing_Scale");
    ASSERT_TRUE(report) << report.error();
    const ReportContent content = buildReportContent(report.value(), texts, "today");
    // The expected sizes and CRCs are read from the files just written, so the test holds whatever
    // bytes the compiler produces; rows come in the order bank1, bank2.
    EXPECT_EQ(tableAfter(content, "Device images"),
              (std::vector<std::vector<std::string>>{
                  {"bank1.bin", std::to_string(std::filesystem::file_size(bin / "bank1.bin")),
                   fileCrc(bin / "bank1.bin")},
                  {"bank2.bin", std::to_string(std::filesystem::file_size(bin / "bank2.bin")),
                   fileCrc(bin / "bank2.bin")}}));
    // The example project has its communication parameters set, so the defaults note must be
    // absent.
    EXPECT_FALSE(hasNote(content, texts[TextId::ReportParametersNotSet]));
}

TEST(ReportContent, ANewProjectSaysItsParametersAreDefaultsAndItsImagesMissing)
{
    test::ProjectFolder project;
    // Only a variables document is written: no parameters and nothing compiled, hence the defaults
    // note and a size cell reading "not compiled yet" with an empty CRC cell.
    project.writeVariables({{"Int8", "Level"}});
    auto report = readConfigurationReport(project.documents(), "New");
    ASSERT_TRUE(report);
    const TextTable texts = englishTexts();
    const ReportContent content = buildReportContent(report.value(), texts, "today");
    EXPECT_TRUE(hasNote(content, "Communication parameters not set; the values shown are the defaults"));
    EXPECT_EQ(tableAfter(content, "Device images"),
              (std::vector<std::vector<std::string>>{{"bank1.bin", "not compiled yet", ""},
                                                     {"bank2.bin", "not compiled yet", ""}}));
}

// The notes of the section under `heading`, up to the next heading.
std::vector<std::string> notesUnder(const ReportContent& content, const std::string& heading)
{
    // Unlike `tableAfter`, this collects every note of the section and records no failure; a
    // missing heading simply gives an empty list.
    std::vector<std::string> notes;
    bool found = false;
    for (const ReportBlock& block : content.blocks) {
        if (block.kind == ReportBlock::Kind::Heading)
            found = block.text == heading;
        else if (found && block.kind == ReportBlock::Kind::Note)
            notes.push_back(block.text);
    }
    return notes;
}

TEST(ReportContent, WarningsForTheMasterHaveASectionOfTheirOwn)
{
    const TextTable texts = englishTexts();
    test::ProjectFolder project;
    project.writeVariables({{"Int8", "Level"}});
    auto report = readConfigurationReport(project.documents(), "Fine");
    ASSERT_TRUE(report);
    // With nothing to warn about, the section still exists and holds the single note "none".
    EXPECT_EQ(
        notesUnder(buildReportContent(report.value(), texts, "today"), "Warnings for the EtherCAT master"),
        std::vector<std::string>{"none"});

    // A second row of type String with length 31; the expected warning names it as row 2 of Slave
    // To Master and gives the entry's size in bits.
    project.writeVariables({{"Int8", "Level"}, {.type = "String", .name = "Text", .length = "31"}});
    report = readConfigurationReport(project.documents(), "Long");
    ASSERT_TRUE(report);
    const std::vector<std::string> notes =
        notesUnder(buildReportContent(report.value(), texts, "today"), "Warnings for the EtherCAT master");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes[0], testing::StartsWith("Slave To Master, row 2: an entry of 256 bits;"));
}

TEST(ImageFileFacts, SizeAndCrc32OfTheBytesAsTheyAre)
{
    const cfq::test::TempDir dir;
    std::filesystem::create_directory(dir / "bin");
    cfq::test::writeFile(dir / "bin" / "bank1.bin", "123456789");
    cfq::test::writeFile(dir / "bin" / "bank2.bin", "");
    // `readImageFileFacts` takes the project folder and looks in its bin/; it gives one entry per
    // image name, in the order bank1, bank2.
    const std::vector<ImageFileFacts> facts = readImageFileFacts(dir.path());
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].fileName, "bank1.bin");
    EXPECT_EQ(facts[0].bytes, 9u);
    // The check value of CRC-32.
    EXPECT_EQ(crc32Text(facts[0].crc32), "0xCBF43926");
    // An empty file is an image of 0 bytes whose CRC is 0, unlike a missing image, whose `bytes`
    // holds no value.
    EXPECT_EQ(facts[1].bytes, 0u);
    EXPECT_EQ(crc32Text(facts[1].crc32), "0x00000000");

    // A folder in place of an image is no image.
    std::filesystem::remove(dir / "bin" / "bank2.bin");
    std::filesystem::create_directory(dir / "bin" / "bank2.bin");
    // The entry for bank2 is still present, but its size has no value.
    EXPECT_FALSE(readImageFileFacts(dir.path())[1].bytes.has_value());
}

TEST(ReportContent, PageNumbersFollowTheTextTable)
{
    TextTable texts = englishTexts();
    // The page word, the number, the "of" word and the total, joined by spaces.
    EXPECT_EQ(pageNumberText(texts, 3, 12), "Page 3 of 12");
    // `textIndex` turns a TextId into the table position that `set` replaces, so a translated
    // table changes the footer words.
    texts.set(textIndex(TextId::ReportPage), "Seite");
    texts.set(textIndex(TextId::ReportPageOf), "von");
    EXPECT_EQ(pageNumberText(texts, 1, 1), "Seite 1 von 1");
}

} // namespace
} // namespace cfq
