/*
 * Runs the export-csv and import-csv commands against a fresh copy of the example project and
 * compares the project's EtherCAT_Slave.xml byte for byte. A round trip through a CSV file in
 * either direction must leave the document unchanged. An import of hand-written rows must replace
 * one direction, and a later export must show the rows placed and grouped. Refused imports must
 * keep the document and give exit code 2 for a wrong command line or 1 for a file that cannot be
 * used. Each test reads the document before it runs a command, because the fixture makes a new
 * copy of the project for every test.
 */
#include "ExampleProjectFixture.h"

namespace cfq::cli::test {
namespace {

using cfq::test::readFile;
using cfq::test::writeFile;

class CsvCommands : public ExampleProject
{
  protected:
    // Reads the whole document, so a comparison catches any change, even to whitespace or
    // attribute order.
    std::string document() const { return readFile(m_project / "EtherCAT_Slave.xml"); }
    // Places CSV files in the temporary folder beside the project, not inside it.
    std::string csvPath(const std::string& name) const { return (m_dir / name).string(); }
};

TEST_F(CsvCommands, ExportThenImportOfBothDirectionsKeepsTheDocument)
{
    const std::string before = document();
    // Each direction is exported and re-imported on its own, and the document is compared with the
    // first reading after each pass, so a change made by the first pass also fails the second.
    for (const char* direction : {"s2m", "m2s"}) {
        SCOPED_TRACE(direction);
        const std::string file = csvPath(std::string(direction) + ".csv");
        const CliRun exported = run({"export-csv", m_project.string(), direction, file});
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        // Standard output holds only the written path and a newline.
        EXPECT_EQ(exported.out, file + "\n");

        const CliRun imported = run({"import-csv", m_project.string(), direction, file});
        EXPECT_EQ(imported.exitCode, 0) << imported.err;
        // The import prints the path of the document it wrote, not the path of the CSV file.
        EXPECT_EQ(imported.out, (m_project / "EtherCAT_Slave.xml").string() + "\n");
        EXPECT_EQ(document(), before);
    }
}

TEST_F(CsvCommands, ImportReplacesOneDirectionPlacesItAndAssignsItsGroups)
{
    // The input uses commas, CRLF endings, a quoted name holding a comma, doubled quotes inside a
    // quoted mnemonic, 1 and 0 for Enable, and type names in any case. The export shows
    // semicolons, Y and N, canonical type names, and "Tare, zero" written without quotes once the
    // separator is a semicolon.
    writeFile(m_dir / "in.csv", "\xEF\xBB\xBF"
                                "Enable,Type,Length,Name,Mnemonic\r\n"
                                "1,uint16,2,\"Tare, zero\",\"word \"\"T\"\"\"\r\n"
                                "1,bool,1,Start,\r\n"
                                "0,Int8,1,Unused,\r\n"
                                "1,Bool,1,Stop,\r\n");
    // Position, StartBit and Group are not in the input, so the import must compute them.
    ASSERT_EQ(run({"import-csv", m_project.string(), "m2s", csvPath("in.csv")}).exitCode, 0);
    // Worked placement: Tare takes bytes 0 and 1, Start takes bit 0 of byte 2 and Stop takes its
    // bit 1. The disabled Unused row keeps 0, 0 and no group. Stop falls to Setup because Command
    // is full after Tare and Start.
    ASSERT_EQ(run({"export-csv", m_project.string(), "m2s", csvPath("out.csv")}).exitCode, 0);

    // The example's Master To Slave groups claim 2 then 3 variables.
    EXPECT_EQ(readFile(m_dir / "out.csv"), "\xEF\xBB\xBF"
                                           "Enable;Type;Length;Name;Mnemonic;Position;StartBit;Group\r\n"
                                           "Y;UInt16;2;Tare, zero;\"word \"\"T\"\"\";0;0;Command\r\n"
                                           "Y;Bool;1;Start;;2;0;Command\r\n"
                                           "N;Int8;1;Unused;;0;0;\r\n"
                                           "Y;Bool;1;Stop;;2;1;Setup\r\n");
    // The imported rows must also pass the check command.
    EXPECT_EQ(run({"check", m_project.string()}).exitCode, 0);
}

// One refused import: a label for the trace, the CSV text written to in.csv, the expected exit
// code and a part of the expected standard error.
struct RefusedImport
{
    const char* what;
    std::vector<std::string> arguments; // after "import-csv PROJECT_DIR"
    std::string csv;
    int exitCode;
    std::string error;
};

TEST_F(CsvCommands, RefusedImportLeavesTheDocumentAndGivesTheExitCode)
{
    const RefusedImport cases[] = {
        {"unknown direction",
         {"x2y", "in.csv"},
         "Type;Name\nInt8;A\n",
         2,
         "the direction must be s2m or m2s"},
        {"missing argument", {"s2m"}, "", 2, "wrong number of arguments"},
        {"malformed file",
         {"s2m", "in.csv"},
         "Type;Name\nInt8;A\nInt64;B\n",
         1,
         "in.csv: The CSV file was not imported. Line 3: unknown type \"Int64\""},
        {"file missing", {"s2m", "missing.csv"}, "", 1, "missing.csv"},
        {"validation of OK fails",
         {"s2m", "in.csv"},
         "Type;Length;Name;InitValue\nString;4;Id;TOO LONG\n",
         1,
         "Error row 1!! [Slave to Master] Init Value the dimension of string must be equal or minor of "
         "Length"},
    };
    const std::string before = document();
    for (const RefusedImport& refused : cases) {
        SCOPED_TRACE(refused.what);
        // in.csv is rewritten for every case, left empty where the case does not read it, so no
        // case sees the previous case's file.
        writeFile(m_dir / "in.csv", refused.csv);
        std::vector<std::string> arguments = {"import-csv", m_project.string()};
        for (const std::string& argument : refused.arguments)
            arguments.push_back(argument.ends_with(".csv") ? csvPath(argument) : argument);

        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, refused.exitCode);
        // The error is matched as a substring, so surrounding text such as the file's full path
        // does not matter.
        EXPECT_NE(result.err.find(refused.error), std::string::npos) << result.err;
        // Every refusal, including one raised by validation after the file was read, must leave
        // the document as it was read before the loop.
        EXPECT_EQ(document(), before);
    }
}

TEST_F(CsvCommands, ExportOfAWrongDirectionIsAUsageError)
{
    // "both" is not a direction for export either, and the usage error must come before any file
    // is created.
    const CliRun result = run({"export-csv", m_project.string(), "both", csvPath("out.csv")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.csv"));
}

} // namespace
} // namespace cfq::cli::test
