/*
 * Checks the HTML report built by `reportHtml` by parsing it back as XML with pugixml and
 * comparing the headings, tables, titles and pictures against the example project. `ParsedReport`
 * finds a table by the text its heading starts with and flattens each cell to its text, so markup
 * inside cells does not matter. Further tests cover the escaping of document values, the cutting
 * of long values by `reportText`, the defaults of an empty project and translated headings. The
 * helpers `claimedVariables`, `reportDate` and `pngDataUri` are checked as well.
 */
#include "report/ReportHtml.h"

#include "i18n/TextTable.h"
#include "report/ReportText.h"
#include "support/ProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace cfq {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TextTable englishTexts()
{
    TextTable texts;
    texts.resetToEnglish();
    return texts;
}

// A failed read is recorded as a test failure together with its error text.
ConfigurationReport exampleReport()
{
    const std::filesystem::path folder = CFQ_EXAMPLE_PROJECT;
    auto report = readConfigurationReport(projectFiles(folder), "Weighing_Scale");
    EXPECT_TRUE(report) << report.error();
    return std::move(report).value();
}

// Three pictures with distinct URIs and heights, two in the first list and one in the second, so
// the test can see both the order in which they appear and that each height attribute comes from
// its own picture.
const ReportPictures kPictures{{ReportPicture{"data:image/png;base64,AAAA", 320, 200},
                                ReportPicture{"data:image/png;base64,CCCC", 320, 20}},
                               {ReportPicture{"data:image/png;base64,BBBB", 320, 120}}};

// The report as an XML tree: its template is well-formed XHTML.
class ParsedReport
{
  public:
    explicit ParsedReport(const std::string& html)
    {
        // `parse_doctype` keeps the DOCTYPE as a node. A parse failure is reported with pugixml's
        // description and the byte offset.
        const auto parsed = m_document.load_string(html.c_str(), pugi::parse_default | pugi::parse_doctype);
        EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    }

    // The text directly inside the first node the XPath finds, and an empty string when nothing
    // matches.
    std::string text(const char* xpath) const { return m_document.select_node(xpath).node().child_value(); }

    // The cells of the table that follows the heading whose text starts with
    // `heading`, one row per tr, header row included.
    Rows tableAfter(const std::string& heading) const
    {
        // Only direct children of body are searched, and any element whose name starts with "h"
        // counts as a heading. The match is on a prefix, and the first heading in document order
        // wins.
        for (pugi::xml_node node : m_document.child("html").child("body").children()) {
            if (std::string(node.name()).starts_with("h") && allText(node).starts_with(heading)) {
                // `next_sibling("table")` passes over paragraphs and pictures between the heading
                // and its table. A missing table gives a null node and so no rows.
                pugi::xml_node table = node.next_sibling("table");
                Rows rows;
                for (pugi::xml_node row : table.children("tr")) {
                    std::vector<std::string>& cells = rows.emplace_back();
                    // `children()` takes header cells and data cells alike, so the header row
                    // becomes `rows[0]`.
                    for (pugi::xml_node cell : row.children())
                        cells.push_back(allText(cell));
                }
                return rows;
            }
        }
        ADD_FAILURE() << "no heading " << heading;
        return {};
    }

    // One value per matching node, in document order; a node without the attribute gives an empty
    // string.
    std::vector<std::string> attributes(const char* xpath, const char* attribute) const
    {
        std::vector<std::string> values;
        for (const pugi::xpath_node& node : m_document.select_nodes(xpath))
            values.emplace_back(node.node().attribute(attribute).value());
        return values;
    }

    static std::string allText(pugi::xml_node node)
    {
        std::string text;
        for (pugi::xml_node part : node.children())
            text += part.type() == pugi::node_pcdata ? part.value() : allText(part);
        return text;
    }

  private:
    pugi::xml_document m_document;
};

TEST(ReportHtml, TheExampleProjectsReportShowsItsValues)
{
    // The date is passed as text and must appear unchanged in the header table.
    const auto html = reportHtml(exampleReport(), englishTexts(), "2025-03-14 09:30", kPictures);
    ASSERT_TRUE(html) << html.error();
    const ParsedReport report(html.value());

    EXPECT_EQ(report.text("/html/head/title"), "Configuration report – Weighing_Scale");
    EXPECT_EQ(report.tableAfter("Configuration report"), (Rows{{"Project", "Weighing_Scale"},
                                                               {"Date", "2025-03-14 09:30"},
                                                               {"Configurator version", "1.001"}}));

    EXPECT_EQ(report.tableAfter("2. EtherCAT Slave"), (Rows{{"Revision Number", "1"},
                                                            {"Slave Name", "Scale RS485"},
                                                            {"Node Address", "1"},
                                                            {"Clear Data on EtherCAT fault", "Yes"}}));
    EXPECT_EQ(
        report.tableAfter("3. Serial"),
        (Rows{{"Serial", "RS485"}, {"Baudrate", "19200"}, {"Parity", "EVEN"}, {"Stop Bits", "1 Stop Bits"}}));
    EXPECT_THAT(report.tableAfter("1. Ethernet Connection"),
                testing::Contains(std::vector<std::string>{"Device Name (Hostname)", "scale-line-1"}));
    EXPECT_THAT(report.tableAfter("4. Ethernet"),
                testing::ElementsAre(std::vector<std::string>{"IP Address", "192.168.0.5"},
                                     std::vector<std::string>{"SubNet Mask", "255.255.255.0"},
                                     std::vector<std::string>{"Gateway", "No, 192.168.0.1"}));

    const Rows slaveToMaster = report.tableAfter("Variables – Slave To Master");
    // A header row plus the example's ten Slave To Master variables.
    ASSERT_EQ(slaveToMaster.size(), 11u);
    EXPECT_EQ(slaveToMaster[0],
              (std::vector<std::string>{"N", "Enable", "Type", "Length", "Name", "Init Value", "Position",
                                        "Start Bit", "Group", "Mnemonic"}));
    EXPECT_EQ(slaveToMaster[2], (std::vector<std::string>{"2", "Yes", "Bool", "1", "Overload", "0", "0", "1",
                                                          "Status", "above the maximum capacity"}));
    EXPECT_EQ(slaveToMaster[9],
              (std::vector<std::string>{"9", "Yes", "Array", "4", "Raw_Counts", "00000000", "27", "0",
                                        "Measurement", "converter counts, little endian"}));
    // The disabled tenth variable is still listed; only its Enable cell reads "No".
    EXPECT_EQ(slaveToMaster[10][1], "No");
    const Rows masterToSlave = report.tableAfter("Variables – Master To Slave");
    ASSERT_EQ(masterToSlave.size(), 6u);
    // Master To Slave rows have nine cells: this direction has no Init Value column.
    EXPECT_EQ(masterToSlave[4], (std::vector<std::string>{"4", "Yes", "UInt32", "4", "Max_Capacity_g", "4",
                                                          "0", "Setup", "capacity in grams"}));

    // The prefix "Slave To Master" does not match the heading "Variables – Slave To Master", so
    // this finds the groups table.
    EXPECT_EQ(report.tableAfter("Slave To Master"),
              (Rows{{"N", "Group Name", "Num Variables", "Variables claimed", "Mnemonic"},
                    {"1", "Status", "4", "4", "state of the scale"},
                    {"2", "Measurement", "5", "5", "weights and identity"}}));

    EXPECT_EQ(report.tableAfter("Identity in the ESI file"), (Rows{{"Vendor id", "#x00000A3C (VarnicCo)"},
                                                                   {"Product code", "#x00000E00"},
                                                                   {"Revision", "#x01"},
                                                                   {"Slave Name", "Scale RS485"}}));
    // Inputs: 31 bytes of Slave To Master data from 0x1000 in three buffers;
    // outputs: 10 bytes at the next multiple of 4; what the file declares
    // beside them.
    EXPECT_EQ(report.tableAfter("Sync managers"),
              (Rows{{"N", "Name", "Start address", "Size in bytes, computed from the variables",
                     "DefaultSize declared in the file"},
                    {"0", "MBoxOut", "#x1FFF", "0", "0"},
                    {"1", "MBoxIn", "#x1FFF", "0", "0"},
                    {"2", "Outputs", "#x1060", "10", "1"},
                    {"3", "Inputs", "#x1000", "31", "1"}}));

    EXPECT_THAT(report.attributes("//img", "src"),
                testing::ElementsAre("data:image/png;base64,AAAA", "data:image/png;base64,CCCC",
                                     "data:image/png;base64,BBBB"));
    EXPECT_THAT(report.attributes("//img", "height"), testing::ElementsAre("200", "20", "120"));
    // The computed input size also appears as plain text elsewhere in the page.
    EXPECT_THAT(html.value(), testing::HasSubstr("Size in bytes: 31"));
}

TEST(ReportHtml, ValuesFromTheDocumentsAreEscaped)
{
    test::ProjectFolder project;
    // Markup, an entity, quotes and an apostrophe go in through the parameters, a variable name, a
    // group name and the project name.
    project.writeParameters({{"EtherCAT_Slave_Name", "<b>&amp;\"'"}});
    project.writeVariables({{"Int8", "</td><script>alert(1)</script>"}}, {});
    project.writeGroups({{"A & B", "1"}}, {});
    auto report = readConfigurationReport(project.documents(), "x<y>");
    ASSERT_TRUE(report) << report.error();

    const auto html = reportHtml(report.value(), englishTexts(), "today", kPictures);
    ASSERT_TRUE(html);
    // The raw page holds no literal script tag, yet the parsed text reads exactly as the original
    // values, so they were escaped rather than dropped; the `&amp;` in the parameter comes back as
    // those five characters.
    EXPECT_THAT(html.value(), testing::Not(testing::HasSubstr("<script>")));
    const ParsedReport parsed(html.value());
    EXPECT_EQ(parsed.text("/html/head/title"), "Configuration report – x<y>");
    EXPECT_EQ(parsed.tableAfter("Variables – Slave To Master")[1][4], "</td><script>alert(1)</script>");
    EXPECT_EQ(parsed.tableAfter("Slave To Master")[1][1], "A & B");
    EXPECT_EQ(parsed.tableAfter("Identity in the ESI file")[3][1], "<b>&amp;\"'");
}

TEST(ReportText, ShowsAtMostAThousandCharactersOfAValue)
{
    const TextTable texts = englishTexts();
    // 1001 characters of two UTF-8 bytes each, 2002 bytes in all.
    std::string thousandUmlauts;
    for (int i = 0; i < 1001; ++i)
        thousandUmlauts += "\xC3\xBC";
    struct Case
    {
        std::string value;
        std::string shown;
    };
    // The limit counts characters, not bytes: exactly 1000 characters are shown whole, while 1001
    // umlauts keep their first 2000 bytes, which is 1000 characters. A cut value gets an ellipsis
    // and the original character count; an empty value stays empty.
    const Case cases[] = {
        {"", ""},
        {"Gross_Weight", "Gross_Weight"},
        {std::string(1000, 'a'), std::string(1000, 'a')},
        {std::string(1001, 'a'), std::string(1000, 'a') + "\u2026 (1001 characters)"},
        {std::string(60000, 'a'), std::string(1000, 'a') + "\u2026 (60000 characters)"},
        {thousandUmlauts, thousandUmlauts.substr(0, 2000) + "\u2026 (1001 characters)"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(reportText(test.value, texts), test.shown) << test.value.size();
}

// A project whose names and mnemonics are tens of thousands of characters
// long gets a report of bounded size: every value is shown cut.
TEST(ReportHtml, LongValuesAreShownCut)
{
    const std::string longText(60000, 'N');
    test::ProjectFolder project;
    project.writeParameters({{"EtherCAT_Slave_Name", longText}});
    std::vector<test::Variable> rows;
    // Each name is 60000 characters plus one digit, 60001 in all. The 64 rows go into both
    // directions.
    for (int row = 0; row < 64; ++row)
        rows.push_back({"Int8", longText + std::to_string(row % 10)});
    project.writeVariables(rows, rows);
    project.writeGroups({{longText, "1"}}, {});
    auto report = readConfigurationReport(project.documents(), longText);
    ASSERT_TRUE(report) << report.error();

    const auto html = reportHtml(report.value(), englishTexts(), "today", kPictures);
    ASSERT_TRUE(html);
    // The raw values add up to about 7.7 million characters (128 names of 60001 each), yet the
    // page must stay under 1,000,000 bytes.
    EXPECT_LT(html.value().size(), 1000000u);
    const std::string shown = std::string(1000, 'N') + "\u2026 (60001 characters)";
    const ParsedReport parsed(html.value());
    EXPECT_EQ(parsed.tableAfter("Variables – Slave To Master")[1][4], shown);
    // Index 64 is the last variable, the header row being at index 0.
    EXPECT_EQ(parsed.tableAfter("Variables – Master To Slave")[64][4], shown);
    // The group name has no trailing digit, so its count is 60000.
    EXPECT_EQ(parsed.tableAfter("Slave To Master")[1][1],
              std::string(1000, 'N') + "\u2026 (60000 characters)");
}

TEST(ReportHtml, AnEmptyProjectShowsTheDefaultsAndNoRows)
{
    test::ProjectFolder project;
    // A folder with no documents written at all.
    auto report = readConfigurationReport(project.documents(), "New");
    ASSERT_TRUE(report);
    const auto html = reportHtml(report.value(), englishTexts(), "today", kPictures);
    ASSERT_TRUE(html);
    const ParsedReport parsed(html.value());
    // Index 1 is the second row of the slave table, after Revision Number, where the default name
    // is shown.
    EXPECT_EQ(parsed.tableAfter("2. EtherCAT Slave")[1],
              (std::vector<std::string>{"Slave Name", "devicename1"}));
    // With no variables, the first paragraph after the first Variables heading reads "none" in
    // place of a table.
    EXPECT_EQ(parsed.text("//h2[starts-with(., 'Variables')]/following-sibling::p[1]"), "none");
    // Index 3 is the Outputs row: with no variables both sizes are 0, so the outputs start at
    // #x1000.
    EXPECT_EQ(parsed.tableAfter("Sync managers")[3],
              (std::vector<std::string>{"2", "Outputs", "#x1000", "0", "1"}));
}

TEST(ReportHtml, HeadingsFollowTheTextTable)
{
    TextTable texts = englishTexts();
    texts.set(textIndex(TextId::ReportTitle), "Rapporto di configurazione");
    texts.set(textIndex(TextId::SlaveToMaster), "Da slave a master");
    texts.set(textIndex(TextId::ReportYes), "Sì");
    const auto html = reportHtml(exampleReport(), texts, "oggi", kPictures);
    ASSERT_TRUE(html);
    const ParsedReport parsed(html.value());
    EXPECT_EQ(parsed.text("/html/body/h1"), "Rapporto di configurazione");
    // Only the direction name is translated; the expected heading shows it joined to the
    // "Variables – " prefix.
    EXPECT_EQ(parsed.tableAfter("Variables – Da slave a master")[1][1], "Sì");
}

TEST(ReportHtml, ClaimedVariablesFollowTheMembershipRule)
{
    // Six enabled Int8 rows except row 1, which is disabled.
    MemoryVariableTable table;
    for (int index = 0; index < 6; ++index) {
        table.setCell(index, VarField::Type, "Int8");
        table.setEnabled(index, index != 1);
    }
    // "A" claims 2 enabled rows. The group without a name and the one with a count of "abc" claim
    // none and use up none, so "C" asks for 9 but gets only the 3 rows left: 5 enabled rows − 2 =
    // 3. The disabled row is never claimed; otherwise "C" would get 4.
    EXPECT_THAT(claimedVariables(table, {{"A", "2", ""}, {"", "3", ""}, {"B", "abc", ""}, {"C", "9", ""}}),
                testing::ElementsAre(2, 0, 0, 3));
}

TEST(ReportHtml, TheDateIsLocalTimeToTheMinute)
{
    std::tm moment{};
    // `std::tm` counts years from 1900 and months from 0, so 2 is March. `tm_isdst = -1` lets
    // `mktime` decide on daylight saving, and the local time comes back zero-padded to the minute.
    moment.tm_year = 2025 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 4;
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_isdst = -1;
    EXPECT_EQ(reportDate(std::mktime(&moment)), "2025-03-04 09:05");
}

TEST(ReportHtml, PicturesGoInAsBase64DataUris)
{
    // Standard base64 with padding: no bytes give an empty payload, one byte gives two characters
    // and "==", two bytes give three characters and "=", and the four-byte PNG signature, whose
    // first byte is above 0x7F, gives "iVBORw==".
    EXPECT_EQ(pngDataUri(""), "data:image/png;base64,");
    EXPECT_EQ(pngDataUri("M"), "data:image/png;base64,TQ==");
    EXPECT_EQ(pngDataUri("Ma"), "data:image/png;base64,TWE=");
    EXPECT_EQ(pngDataUri(std::string("\x89PNG", 4)), "data:image/png;base64,iVBORw==");
}

} // namespace
} // namespace cfq
