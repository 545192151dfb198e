/*
 * Does for export-xlsx and import-xlsx what the CSV tests do for text files. A workbook round trip
 * in either direction must keep the project's document byte for byte, and every refused import
 * must keep it too. Exit code 2 marks a wrong command line, such as a direction other than s2m or
 * m2s, and 1 marks a file that cannot be read. Files are judged by content, not by name: a text
 * file called text.xlsx is refused as not a workbook.
 */
#include "ExampleProjectFixture.h"

namespace cfq::cli::test {
namespace {

using cfq::test::readFile;
using cfq::test::writeFile;

class XlsxCommands : public ExampleProject
{
  protected:
    std::string document() const { return readFile(m_project / "EtherCAT_Slave.xml"); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
};

TEST_F(XlsxCommands, ExportThenImportOfBothDirectionsKeepsTheDocument)
{
    const std::string before = document();
    for (const char* direction : {"s2m", "m2s"}) {
        SCOPED_TRACE(direction);
        const std::string file = path(std::string(direction) + ".xlsx");
        const CliRun exported = run({"export-xlsx", m_project.string(), direction, file});
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_EQ(exported.out, file + "\n");
        // An .xlsx workbook is a ZIP archive, whose content starts with the two letters PK.
        EXPECT_EQ(readFile(file).substr(0, 2), "PK");

        const CliRun imported = run({"import-xlsx", m_project.string(), direction, file});
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_EQ(imported.out, (m_project / "EtherCAT_Slave.xml").string() + "\n");
        // The document is compared with the reading taken before the loop, so the second direction
        // also proves that the first left no change.
        EXPECT_EQ(document(), before);
    }
}

TEST_F(XlsxCommands, RefusedImportLeavesTheDocumentAndGivesTheExitCode)
{
    // Semicolon-separated text under an .xlsx name, which the CSV import would accept.
    writeFile(m_dir / "text.xlsx", "Type;Name\nInt8;A\n");
    struct Refused
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string error;
    } const cases[] = {
        {{"x2y", path("text.xlsx")}, 2, "the direction must be s2m or m2s"},
        {{"s2m"}, 2, "wrong number of arguments"},
        {{"s2m", path("text.xlsx")},
         1,
         "text.xlsx: The workbook was not imported: the file is not an Excel workbook (.xlsx)"},
        {{"s2m", path("missing.xlsx")}, 1, "missing.xlsx"},
    };
    const std::string before = document();
    for (const Refused& refused : cases) {
        std::vector<std::string> arguments = {"import-xlsx", m_project.string()};
        // Unlike the CSV cases, file arguments here are already full paths.
        arguments.insert(arguments.end(), refused.arguments.begin(), refused.arguments.end());
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, refused.exitCode) << result.err;
        EXPECT_NE(result.err.find(refused.error), std::string::npos) << result.err;
        // Checked after each case, so any partial write by a refused import fails here.
        EXPECT_EQ(document(), before);
    }
    // An export with a wrong direction must stop before it creates the workbook.
    const CliRun wrongExport = run({"export-xlsx", m_project.string(), "both", path("out.xlsx")});
    EXPECT_EQ(wrongExport.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.xlsx"));
}

} // namespace
} // namespace cfq::cli::test
