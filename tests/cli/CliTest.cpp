/*
 * End-to-end tests of the command-line tool, each running the real program through CliFixture on a
 * project copied into a temporary folder. They check exit codes (0 success, 1 data error, 2 wrong
 * usage), the exact stdout and stderr text, and what is or is not written on disk. Where possible
 * the tool's output is compared with the same library call made in-process, such as
 * compileDeviceImages or esiFileText, so the program and the library must agree.
 */
#include "CliFixture.h"
#include "deviceimage/DeviceImages.h"
#include "esi/EsiFile.h"
#include "i18n/TextTable.h"
#include "platform/PathText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq::cli::test {
namespace {

namespace fs = std::filesystem;

TEST_F(CliFixture, CompileWritesTheImagesOfUpdateDevice)
{
    const fs::path project = copyProject("Demo");
    // Compile prints each written image path on its own line, bank1 before bank2.
    const CliRun result = run({"compile", project.string()});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, (project / "bin" / "bank1.bin").string() + "\n" +
                              (project / "bin" / "bank2.bin").string() + "\n");

    // The in-process compile uses the English text table; the tool's files must equal its images
    // byte for byte.
    TextTable texts;
    texts.resetToEnglish();
    const auto images = compileDeviceImages(documentsOf(project), ".", texts);
    ASSERT_TRUE(images.ok()) << images.error();
    EXPECT_EQ(cfq::test::readFile(project / "bin" / "bank1.bin"), std::string(asText(images.value().bank1)));
    const std::string bank2 = cfq::test::readFile(project / "bin" / "bank2.bin");
    EXPECT_EQ(bank2, std::string(asText(images.value().bank2)));
    ASSERT_EQ(bank2.size(), 16662u) << "names, group names and initial values of the fixture";
    EXPECT_EQ(bank2[28], 6) << "enabled slave-to-master variables";
    EXPECT_EQ(bank2[30], 2) << "enabled master-to-slave variables";
}

TEST_F(CliFixture, EsiWritesTheFileOfStep4AndOverwrites)
{
    const fs::path project = copyProject("Demo");
    const fs::path target = m_dir / "Demo.xml";
    // A stale file at the target checks that esi replaces it rather than refusing.
    cfq::test::writeFile(target, "an older file");
    const CliRun result = run({"esi", project.string(), target.string()});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, target.string() + "\n");
    const std::string esi = cfq::test::readFile(target);
    const auto expected = esiFileText(documentsOf(project));
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(esi, expected.value());
    // Spot checks on the written text: ampersands escaped as &amp; and numbers in the #x hex form.
    EXPECT_NE(esi.find(R"(RevisionNo="#x1A">Line &amp; Press</Type>)"), std::string::npos);
    EXPECT_NE(esi.find("<DataType>STRING(10)</DataType>"), std::string::npos);
    EXPECT_NE(esi.find(R"(<Sm StartAddress="#x1044" ControlByte="#x64")"), std::string::npos);
    EXPECT_NE(esi.find("<Name>Start &amp; Go</Name>"), std::string::npos);
}

// A folder without any of the three documents is no project: nothing is
// written into it and it is no device image either. One document is enough.
TEST_F(CliFixture, AFolderWithoutProjectDocumentsIsRefused)
{
    const fs::path folder = m_dir / "Empty";
    fs::create_directories(folder);
    // Each command gives the same refusal, naming the three documents it looks for.
    for (const char* command : {"compile", "place", "dump"}) {
        const CliRun result = run({command, folder.string()});
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.err, "cfq4410-cli: Error! Project not Valid: \"" + folder.string() +
                                  "\" holds no project document (ParGen.xml, EtherCAT_Slave.xml, "
                                  "EtherCAT_Slave_Group.xml)\n")
            << command;
    }
    // The refused folder stays empty: not even a bin folder was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);

    // A single group document with an empty root is enough for compile to write both images.
    cfq::test::writeFile(folder / "EtherCAT_Slave_Group.xml", "<EtherCAT_Slave_Group/>");
    EXPECT_EQ(run({"compile", folder.string()}).exitCode, 0);
    // bank1 has the same 2048 bytes as with Demo, while bank2 comes out shorter than Demo's 16662.
    EXPECT_EQ(fs::file_size(folder / "bin" / "bank1.bin"), 2048u);
    EXPECT_EQ(fs::file_size(folder / "bin" / "bank2.bin"), 16557u);
}

TEST_F(CliFixture, MalformedDocumentIsADataErrorAndNothingIsWritten)
{
    const fs::path project = copyProject("Malformed");
    const fs::path target = m_dir / "out.xml";
    // Both runs are made before the loop; each must fail and name the broken document.
    for (const CliRun& result :
         {run({"compile", project.string()}), run({"esi", project.string(), target.string()})}) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("cfq4410-cli: ")) << result.err;
        EXPECT_NE(result.err.find("EtherCAT_Slave.xml"), std::string::npos) << result.err;
    }
    // Neither the bin folder nor the esi target may appear, so a failed run leaves no partial
    // output.
    EXPECT_FALSE(fs::exists(project / "bin"));
    EXPECT_FALSE(fs::exists(target));
}

// More variables than the device or a table holds: compile refuses them,
// and place and check refuse them with the same message rather than cut the
// tables at 256 rows.
TEST_F(CliFixture, ConfigurationBeyondTheDeviceMemoryIsADataError)
{
    struct Case
    {
        const char* name;
        int rows;
        const char* enable;
        const char* what;
    };
    // The second case enables none of its 300 rows, yet is refused on the row count alone: the
    // table limit holds for all rows, the device limit for enabled ones.
    const Case cases[] = {
        {"enabled", 257, "Y", "257 enabled variables"},
        {"mostly_disabled", 300, "N", "300 rows"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const fs::path project = m_dir / test.name;
        std::string rows;
        // Every row is the same one-byte Bool named b; only Enable differs between the cases.
        for (int i = 0; i < test.rows; ++i)
            rows += std::string("<row Enable=\"") + test.enable + R"(" Type="Bool" Length="1" Name="b"/>)";
        // Only the slave-to-master section is filled, which is why the refusal names Slave To
        // Master.
        const std::string document =
            "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + rows +
            "</EtherCAT_Slave_To_Master></EtherCAT_Slave_Variables></EtherCAT_Slave>";
        cfq::test::writeFile(project / "EtherCAT_Slave.xml", document);
        // The expected stderr joins built-in text 1106 with a line naming the section, the count
        // found and the limit.
        const std::string refusal =
            "cfq4410-cli: " + builtinText(1106) + "\nSlave To Master: " + test.what + " (at most 256)\n";
        for (const char* command : {"place", "check"}) {
            const CliRun result = run({command, project.string()});
            EXPECT_EQ(result.exitCode, 1) << command;
            EXPECT_EQ(result.err, refusal) << command;
            EXPECT_EQ(result.out, "") << command;
        }
        // A refused place must not rewrite the document.
        EXPECT_EQ(cfq::test::readFile(project / "EtherCAT_Slave.xml"), document);
    }
    // Compile is checked on the enabled case only and must leave no bank1 image.
    const CliRun compiled = run({"compile", (m_dir / "enabled").string()});
    EXPECT_EQ(compiled.exitCode, 1);
    EXPECT_EQ(compiled.err, "cfq4410-cli: " + builtinText(1106) +
                                "\nSlave To Master: 257 enabled variables (at most 256)\n");
    EXPECT_FALSE(fs::exists(m_dir / "enabled" / "bin" / "bank1.bin"));
}

TEST_F(CliFixture, MissingOrWrongProjectFolderIsADataError)
{
    // Three refusals follow: a missing folder, a plain file in the project's place, and an esi
    // target whose folder is missing.
    const fs::path missing = m_dir / "NoSuchProject";
    CliRun result = run({"compile", missing.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "cfq4410-cli: Error! Project not Valid: \"" + missing.string() + "\" does not exist\n");

    const fs::path file = m_dir / "file.txt";
    cfq::test::writeFile(file, "x");
    // A plain file in the project's place gets its own message.
    result = run({"esi", file.string(), (m_dir / "out.xml").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "cfq4410-cli: Error! Project not Valid: \"" + file.string() + "\" is no folder\n");

    const fs::path project = copyProject("Demo");
    // An output inside a folder that does not exist fails, and the message names the output file.
    result = run({"esi", project.string(), (m_dir / "no" / "folder.xml").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("folder.xml"), std::string::npos) << result.err;
}

TEST_F(CliFixture, WrongUsageExitsWith2)
{
    // No arguments, an unknown command, a missing or extra argument, and an unknown option all
    // count as wrong usage.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"frobnicate"}, {"compile"}, {"compile", "a", "b"}, {"esi", "a"}, {"compile", "--force", "a"}};
    for (const auto& arguments : cases) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
    }
}

TEST_F(CliFixture, HelpForTheToolAndEachCommand)
{
    // The tool's help lists each command with its arguments.
    CliRun result = run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("compile PROJECT_DIR"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("esi PROJECT_DIR OUT.xml"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");

    // Help after a command prints that command's usage line, with -h as the short form.
    result = run({"compile", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.starts_with("Usage: cfq4410-cli compile PROJECT_DIR\n")) << result.out;

    result = run({"esi", "-h"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.starts_with("Usage: cfq4410-cli esi PROJECT_DIR OUT.xml\n")) << result.out;
}

TEST_F(CliFixture, PlaceRecomputesPositionsStartBitsAndGroups)
{
    const fs::path project = m_dir / "Placed";
    // The group document gives the first two slave-to-master rows the group Status.
    cfq::test::writeFile(project / "EtherCAT_Slave_Group.xml",
                         "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
                         "<row Group_Name=\"Status\" Num_Variables=\"2\" Mnemonic=\"\"/></Slave_to_Master>"
                         "<Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>");
    // Every row carries Position and BitStart 9, which place must discard.
    cfq::test::writeFile(
        project / "EtherCAT_Slave.xml",
        "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
        "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"a\" Position=\"9\" BitStart=\"9\"/>"
        "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"b\" Position=\"9\" BitStart=\"9\"/>"
        "<row Enable=\"Y\" Type=\"Int16\" Length=\"2\" Name=\"c\" Position=\"9\" BitStart=\"9\"/>"
        "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    const CliRun result = run({"place", project.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string saved = cfq::test::readFile(project / "EtherCAT_Slave.xml");
    // The two Bools share byte 0 at bits 0 and 1; the Int16 begins at the next whole byte,
    // position 1 bit 0, and falls outside the two-row group, so its Group is empty.
    EXPECT_NE(saved.find("Name=\"a\" InitValue=\"\" Position=\"0\" BitStart=\"0\" Group=\"Status\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("Name=\"b\" InitValue=\"\" Position=\"0\" BitStart=\"1\" Group=\"Status\""),
              std::string::npos);
    EXPECT_NE(saved.find("Name=\"c\" InitValue=\"\" Position=\"1\" BitStart=\"0\" Group=\"\""),
              std::string::npos);
    // Saving also writes InitValue on each row and a version comment.
    EXPECT_NE(saved.find("<!--SW_VERSION = 1.001-->"), std::string::npos);
}

TEST_F(CliFixture, PlaceKeepsRowsAroundACommentAndRefusesWhatTheEditorsOkRefuses)
{
    const std::string typed = "<row Enable=\"Y\" Type=\"Int8\" Length=\"1\" Name=\"a\"/>";
    const std::string untyped = "<row Enable=\"Y\" Type=\"\" Length=\"\" Name=\"gap\"/>";
    // Wraps slave-to-master rows in a document with an empty master-to-slave section.
    const auto variables = [](const std::string& slaveToMaster) {
        return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + slaveToMaster +
               "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></"
               "EtherCAT_Slave>";
    };
    struct Case
    {
        const char* what;
        std::string document;
        std::string error; // empty: placed and saved
    };
    // A comment between rows is dropped and the second Int8 lands at Position 1; the untyped row
    // is refused even though a typed row follows it, and rows are counted from 1.
    const Case cases[] = {
        {"a comment between rows", variables(typed + "<!--by hand-->" + typed), ""},
        {"a row without a Type above a typed row", variables(typed + untyped + typed),
         "cfq4410-cli: Error row 2!! [Slave to Master] Select the Type of this row or delete it\n"},
        {"an Array too long", variables("<row Enable=\"Y\" Type=\"Array\" Length=\"300\"/>"),
         "cfq4410-cli: Error row 1!! [Slave to Master] Length must be beetween 1 and 255\n"},
        {"a root without variables", "<a><row Type=\"Int8\"/></a>", "no variable document"},
    };
    for (const Case& test : cases) {
        // Each case starts from a removed folder so no earlier document or output carries over.
        const fs::path project = m_dir / "Placed";
        fs::remove_all(project);
        cfq::test::writeFile(project / "EtherCAT_Slave.xml", test.document);
        const CliRun result = run({"place", project.string()});
        const std::string saved = cfq::test::readFile(project / "EtherCAT_Slave.xml");
        if (test.error.empty()) {
            EXPECT_EQ(result.exitCode, 0) << test.what << result.err;
            EXPECT_EQ(saved.find("<!--by hand-->"), std::string::npos) << test.what;
            EXPECT_NE(saved.find("Name=\"a\" InitValue=\"\" Position=\"1\""), std::string::npos) << test.what;
        } else {
            EXPECT_EQ(result.exitCode, 1) << test.what;
            EXPECT_NE(result.err.find(test.error), std::string::npos) << test.what << ": " << result.err;
            EXPECT_EQ(result.out, "") << test.what;
            // On any refusal the document stays as written.
            EXPECT_EQ(saved, test.document) << test.what;
        }
    }
}

TEST_F(CliFixture, CheckReportsEachEditorsFirstFailure)
{
    const fs::path project = copyProject("Demo");
    // Check prints one line per editor and a warning count, in the same order for success and
    // failure.
    CliRun result = run({"check", project.string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out,
              "Set Communication: OK\nEtherCAT Set Group: OK\nEtherCAT Set Access: OK\nWarnings: 0\n");

    // Each document now breaks one rule of its editor: node address 0, a non-numeric group size
    // and a String of length 300.
    cfq::test::writeFile(project / "ParGen.xml",
                         "<Par_Gen><EtherCAT_Slave_Node_Address>0</EtherCAT_Slave_Node_Address></Par_Gen>");
    cfq::test::writeFile(project / "EtherCAT_Slave_Group.xml",
                         "<R><Slave_to_Master><row Group_Name=\"g\" Num_Variables=\"abc\"/></Slave_to_Master>"
                         "<Master_to_Slave/></R>");
    cfq::test::writeFile(project / "EtherCAT_Slave.xml",
                         "<R><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/><EtherCAT_Master_To_Slave>"
                         "<row Enable=\"Y\" Type=\"String\" Length=\"300\"/></EtherCAT_Master_To_Slave>"
                         "</EtherCAT_Slave_Variables></R>");
    result = run({"check", project.string()});
    EXPECT_EQ(result.exitCode, 1);
    // The String of length 300 is both an access error and a warning; its 2408 bits, like the 256
    // bits for length 31 in the next test, equal (Length + 1) * 8.
    EXPECT_EQ(result.out,
              "Set Communication: Error EtherCAT Slave!! Node Address must be between 1 and 192\n"
              "EtherCAT Set Group: Error row 1!! [Slave to Master] Num Variables must be beetween 1 and 256\n"
              "EtherCAT Set Access: Error row 1!! [Master to Slave] Length must be beetween 1 and 255\n"
              "Warnings: 1\n"
              "  Master To Slave, row 1: an entry of 2408 bits; the EEPROM's PDO description and a CoE PDO "
              "mapping state at most 255 bits per entry. Use several shorter Strings or split the Array.\n");
}

TEST_F(CliFixture, CheckPrintsWarningsForTheMasterAndFailsOnThemOnlyWhenStrict)
{
    const fs::path project = copyProject("Demo");
    // The Demo fixture raises no warnings, so even --strict passes.
    EXPECT_EQ(run({"check", "--strict", project.string()}).exitCode, 0);

    // A 31-character String exceeds the 255-bit entry limit and raises the one warning.
    cfq::test::writeFile(project / "EtherCAT_Slave.xml",
                         "<R><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                         "<row Enable=\"Y\" Type=\"UInt8\" Name=\"a\"/><row Enable=\"Y\" Type=\"String\" "
                         "Name=\"s\" Length=\"31\"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
                         "</EtherCAT_Slave_Variables></R>");
    const CliRun lenient = run({"check", project.string()});
    EXPECT_EQ(lenient.exitCode, 0) << lenient.out << lenient.err;
    EXPECT_NE(lenient.out.find("Warnings: 1\n  Slave To Master, row 2: an entry of 256 bits;"),
              std::string::npos)
        << lenient.out;
    // --strict may also follow the project; it changes only the exit code, not the report.
    const CliRun strict = run({"check", project.string(), "--strict"});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.out, lenient.out);
    // An unknown option is wrong usage.
    EXPECT_EQ(run({"check", "--lenient", project.string()}).exitCode, 2);
}

TEST_F(CliFixture, DumpListsAndChecksImagesAndProjects)
{
    // Compile first, so the bin folder holds both images for dump to read.
    const fs::path project = copyProject("Demo");
    ASSERT_EQ(run({"compile", project.string()}).exitCode, 0);
    const fs::path bank1 = project / "bin" / "bank1.bin";
    const fs::path bank2 = project / "bin" / "bank2.bin";

    // dump takes a single image file or a project folder, which lists bank1 then bank2.
    CliRun result = run({"dump", bank2.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("bank2.bin (16662 bytes)\n")) << result.out;
    EXPECT_EQ(result.err, "");

    result = run({"dump", project.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("bank1.bin (2048 bytes)\n")) << result.out;
    EXPECT_NE(result.out.find("\nbank2.bin (16662 bytes)\n"), std::string::npos) << result.out;

    std::string corrupted = cfq::test::readFile(bank1);
    // Flipping one bit of bank1 must be caught by its checksum.
    corrupted[0x28] = static_cast<char>(corrupted[0x28] ^ 1);
    cfq::test::writeFile(bank1, corrupted);
    result = run({"dump", bank1.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(": checksum 0x"), std::string::npos) << result.err;

    // A project document and a missing file are both data errors for dump.
    for (const fs::path& other : {project / "ParGen.xml", m_dir / "missing.bin"}) {
        result = run({"dump", other.string()});
        EXPECT_EQ(result.exitCode, 1) << other;
        EXPECT_NE(result.err.find("cfq4410-cli: "), std::string::npos) << other;
    }
    EXPECT_EQ(run({"dump"}).exitCode, 2);
}

TEST_F(CliFixture, AProjectNamedBeyondAsciiCompilesAndItsOutputsKeepTheirNames)
{
    for (const char* name : {"Förderband_Ü1", "装置"}) {
        const fs::path project = m_dir.path() / pathFromUtf8(name);
        // copyProject leaves a Demo folder, which is copied under the non-ASCII name and removed
        // at the end of the round so the next copyProject starts fresh.
        fs::copy(copyProject("Demo"), project, fs::copy_options::recursive);
        const fs::path esi = project / pathFromUtf8(std::string(name) + ".xml");
        // Paths go to the tool as UTF-8, and its printed paths must keep the name.
        const CliRun compiled = run({"compile", utf8FromPath(project)});
        EXPECT_EQ(compiled.exitCode, 0) << name << compiled.err;
        EXPECT_NE(compiled.out.find(name), std::string::npos) << compiled.out;
        EXPECT_EQ(run({"esi", utf8FromPath(project), utf8FromPath(esi)}).exitCode, 0) << name;
        EXPECT_TRUE(fs::is_regular_file(project / "bin" / "bank2.bin")) << name;
        EXPECT_TRUE(fs::is_regular_file(esi)) << name;
        fs::remove_all(m_dir / "Demo");
    }
}

TEST_F(CliFixture, PlaceAndCheckStopAtAMalformedDocument)
{
    // Place and check must also fail with the tool's error prefix on the malformed fixture.
    const fs::path project = copyProject("Malformed");
    for (const char* command : {"place", "check"}) {
        const CliRun result = run({command, project.string()});
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.err.find("cfq4410-cli: "), std::string::npos) << command;
    }
}

} // namespace
} // namespace cfq::cli::test
