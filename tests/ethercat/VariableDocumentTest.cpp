/*
 * Tests the XML variable document. Saving writes every row's attributes in a fixed order plus a
 * version comment, leaving out InitValue for Master To Slave. Loading resets both tables, reads
 * Enable, Type, Length and the texts, recomputes placement and groups from the GroupSnapshot,
 * takes at most kVariableRows rows, and reports a malformed file by name. The fixture writes text
 * into a temporary file and loads it into stm and mts.
 */
#include "ethercat/VariableDocument.h"

#include "TableRows.h"
#include "ethercat/Placement.h"
#include "files/Xml.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::groupsOf;
using test::placesOf;
using test::tableOf;
using testing::ElementsAre;
using testing::HasSubstr;

std::string documentText(const VariableTable& slaveToMaster, const VariableTable& masterToSlave)
{
    // Builds the document in memory, so it can be compared with a saved file without writing one.
    pugi::xml_document document;
    buildVariableDocument(document, slaveToMaster, masterToSlave);
    return xml::toText(document);
}

class VariableDocument : public testing::Test
{
  protected:
    // Writes the document text and loads it into stm and mts.
    Status load(const std::string& text, const GroupSnapshot& groups = {})
    {
        test::writeFile(file, text);
        return loadVariables(file, {stm, mts}, groups);
    }
    std::string wrap(const std::string& slaveToMaster, const std::string& masterToSlave = "")
    {
        return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + slaveToMaster +
               "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + masterToSlave +
               "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";
    }

    test::TempDir dir;
    // dir is declared before file, so the folder exists when the path is built from it.
    std::filesystem::path file = dir / "EtherCAT_Slave.xml";
    MemoryVariableTable stm;
    MemoryVariableTable mts;
};

TEST_F(VariableDocument, SavesTheAttributesInOrderWithoutInitValueForMasterToSlave)
{
    // The disabled row still writes every attribute, with empty values.
    MemoryVariableTable slaveToMaster = tableOf({"Int16", "-Bool"});
    slaveToMaster.setCell(0, VarField::Name, "Temp");
    slaveToMaster.setCell(0, VarField::InitValue, "5");
    slaveToMaster.setCell(0, VarField::Position, "0");
    slaveToMaster.setCell(0, VarField::StartBit, "0");
    slaveToMaster.setCell(0, VarField::Group, "G1");
    slaveToMaster.setCell(0, VarField::Mnemonic, "Room");
    MemoryVariableTable masterToSlave = tableOf({"String:4"});
    // Set only to show that Master To Slave never writes InitValue.
    masterToSlave.setCell(0, VarField::InitValue, "never written");

    ASSERT_TRUE(saveVariables(file, slaveToMaster, masterToSlave));
    EXPECT_EQ(
        test::readFile(file),
        "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
        "<row Enable=\"Y\" Type=\"Int16\" Length=\"2\" Name=\"Temp\" InitValue=\"5\" Position=\"0\" "
        "BitStart=\"0\" Group=\"G1\" Mnemonic=\"Room\"/>"
        "<row Enable=\"N\" Type=\"Bool\" Length=\"1\" Name=\"\" InitValue=\"\" Position=\"\" BitStart=\"\" "
        "Group=\"\" Mnemonic=\"\"/>"
        "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
        "<row Enable=\"Y\" Type=\"String\" Length=\"4\" Name=\"\" Position=\"\" BitStart=\"\" Group=\"\" "
        "Mnemonic=\"\"/>"
        "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.001-->");
}

TEST_F(VariableDocument, EmptyTablesWriteBothDirectionElements)
{
    EXPECT_EQ(documentText(stm, mts),
              "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/>"
              "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>"
              "<!--SW_VERSION = 1.001-->");
}

TEST_F(VariableDocument, AnEmptyTypeEndsTheSavedTable)
{
    // A type of only a blank counts as empty, so the saved table stops after two rows and the last
    // two Int8 rows are not written.
    MemoryVariableTable slaveToMaster = tableOf({"Int8", "Int8", " ", "Int8", "Int8"});
    const std::string text = documentText(slaveToMaster, mts);
    auto parsed = xml::parse(text, "saved");
    ASSERT_TRUE(parsed);
    // From the root through the variables element down to the Slave To Master element, whose
    // children are the saved rows.
    const pugi::xml_node rows = parsed.value()->first_child().first_child().first_child();
    EXPECT_EQ(std::distance(rows.begin(), rows.end()), 2);
}

TEST_F(VariableDocument, RoundTripKeepsEveryTextAsTyped)
{
    // Spaces at both ends, markup characters, quotes and non-ASCII bytes must all come back
    // unchanged through escaping.
    const std::string name = " A&B <\"x\"> 'y' Temp\xC2\xB0"
                             "C ";
    MemoryVariableTable slaveToMaster = tableOf({"Array:3", "-Float32", "Word:2"});
    slaveToMaster.setCell(0, VarField::Name, name);
    slaveToMaster.setCell(0, VarField::InitValue, "0a1b2c");
    slaveToMaster.setCell(1, VarField::Mnemonic, "m\tn\nl\x01");
    MemoryVariableTable masterToSlave = tableOf({"String:7", "Bool"});
    masterToSlave.setCell(1, VarField::Name, name);
    placeVariables(slaveToMaster);
    placeVariables(masterToSlave);
    ASSERT_TRUE(saveVariables(file, slaveToMaster, masterToSlave));

    ASSERT_TRUE(loadVariables(file, {stm, mts}, {}));
    EXPECT_EQ(stm.cell(0, VarField::Name), name);
    EXPECT_EQ(stm.cell(0, VarField::InitValue), "0a1b2c");
    EXPECT_EQ(stm.cell(0, VarField::Length), "3");
    EXPECT_FALSE(stm.enabled(1));
    EXPECT_EQ(stm.cell(1, VarField::Mnemonic), "m\tn\nl\xEF\xBF\xBD") << "XML 1.0 has no character 1";
    EXPECT_EQ(stm.cell(2, VarField::Type), "Word");
    EXPECT_EQ(mts.cell(0, VarField::Length), "7");
    EXPECT_EQ(mts.cell(1, VarField::Name), name);
    // Saving the reloaded tables must give back the same text as the file.
    EXPECT_EQ(documentText(stm, mts), test::readFile(file));
}

TEST_F(VariableDocument, LoadReadsEnableTypeAndLengthByTheirRules)
{
    // Of these Enable values only "N" disables a row: "y", "n", an empty value and a missing
    // attribute all give enabled rows. The Int16 keeps the Length 5 it was given, and the Master
    // To Slave InitValue is ignored.
    ASSERT_TRUE(load(wrap("<row Enable=\"y\" Type=\"Int16\" Length=\"5\"/>"
                          "<row Enable=\"N\" Type=\"Array\"/>"
                          "<row Enable=\"\" Type=\"Word\" Length=\"3\"/>"
                          "<row Type=\"Bool\" Length=\"1\"/>",
                          "<row Enable=\"n\" Type=\"String\" Length=\"8\" InitValue=\"ignored\"/>")));
    EXPECT_TRUE(stm.enabled(0));
    EXPECT_EQ(stm.cell(0, VarField::Length), "5");
    EXPECT_FALSE(stm.lengthEditable(0));
    EXPECT_FALSE(stm.enabled(1));
    EXPECT_EQ(stm.cell(1, VarField::Length), "");
    EXPECT_TRUE(stm.lengthEditable(1));
    EXPECT_TRUE(stm.enabled(2));
    EXPECT_TRUE(stm.enabled(3));
    EXPECT_TRUE(mts.enabled(0));
    EXPECT_TRUE(mts.lengthEditable(0));
    EXPECT_EQ(mts.cell(0, VarField::InitValue), "");
}

TEST_F(VariableDocument, LoadRecomputesPositionsAndGroupsInsteadOfReadingThem)
{
    // The Position, BitStart and Group attributes are ignored. The Bool is placed at 0/0 and the
    // Int8 at 1/0, the one-row group S covers only the first row, and on the Master To Slave side
    // the UInt8 follows the Int32 at byte 4.
    ASSERT_TRUE(
        load(wrap("<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Position=\"9\" BitStart=\"4\" Group=\"X\"/>"
                  "<row Enable=\"Y\" Type=\"Int8\" Length=\"1\" Position=\"9\" BitStart=\"4\" Group=\"X\"/>",
                  "<row Enable=\"Y\" Type=\"Int32\" Length=\"4\" Group=\"X\"/><row Type=\"UInt8\"/>"),
             GroupSnapshot{{{"S", 1}}, {{"", 1}, {"M", 5}}}));
    EXPECT_THAT(placesOf(stm, 2), ElementsAre("0/0", "1/0"));
    EXPECT_THAT(groupsOf(stm, 3), ElementsAre("S", "", ""));
    EXPECT_THAT(placesOf(mts, 2), ElementsAre("0/0", "4/0"));
    EXPECT_THAT(groupsOf(mts, 2), ElementsAre("M", "M"));
}

TEST_F(VariableDocument, LoadResetsTheTablesFirst)
{
    // These cells are changed before loading to show that load clears them.
    stm.setEnabled(7, false);
    stm.setCell(7, VarField::Name, "old");
    mts.setCell(0, VarField::Type, "Int8");
    ASSERT_TRUE(load(wrap("<row Enable=\"Y\" Type=\"Int8\"/>")));
    EXPECT_TRUE(stm.enabled(7));
    EXPECT_EQ(stm.cell(7, VarField::Name), "");
    EXPECT_EQ(mts.cell(0, VarField::Type), "");
}

TEST_F(VariableDocument, LoadTakesAtMost256RowsAndEveryChildNode)
{
    // The first child is not a row element yet is still read as a row. Of 300 children only 256
    // are taken, and v255 lands at byte 255 because every row before it takes one byte.
    std::string rows = "<other Type=\"Int8\"/>";
    for (int i = 1; i < 300; ++i)
        rows += "<row Type=\"UInt8\" Name=\"v" + std::to_string(i) + "\"/>";
    ASSERT_TRUE(load(wrap(rows)));
    EXPECT_EQ(stm.cell(0, VarField::Type), "Int8");
    EXPECT_EQ(stm.cell(kVariableRows - 1, VarField::Name), "v255");
    EXPECT_EQ(stm.cell(kVariableRows - 1, VarField::Position), "255");
    EXPECT_EQ(tableLength(stm), kVariableRows);
}

TEST_F(VariableDocument, CommentsAndTextBetweenRowsAreNoRows)
{
    // The comment and the stray text are skipped, so b is the second row and is placed at byte 1
    // after a.
    ASSERT_TRUE(load(wrap(
        "\n  <row Type=\"Int8\" Name=\"a\"/>\n  <!--by hand-->stray<row Type=\"Int16\" Name=\"b\"/>", " ")));
    EXPECT_EQ(tableLength(stm), 2);
    EXPECT_EQ(stm.cell(1, VarField::Name), "b");
    EXPECT_EQ(stm.cell(1, VarField::Position), "1");
    EXPECT_EQ(tableLength(mts), 0) << "a direction holding only a blank has no row";
}

TEST_F(VariableDocument, MissingElementsLeaveTheirDirectionsEmpty)
{
    const std::string row = "<row Type=\"Int8\"/>";
    // The root name is not checked, but the direction elements are found only inside the variables
    // element, so the misplaced one in the next load is not read.
    ASSERT_TRUE(load("<Other><EtherCAT_Slave_Variables><EtherCAT_Master_To_Slave>" + row +
                     "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></Other>"));
    EXPECT_EQ(tableLength(stm), 0);
    EXPECT_EQ(tableLength(mts), 1);

    ASSERT_TRUE(load("<EtherCAT_Slave><EtherCAT_Slave_To_Master>" + row +
                     "</EtherCAT_Slave_To_Master></EtherCAT_Slave>"));
    EXPECT_EQ(tableLength(stm), 0);
    EXPECT_EQ(tableLength(mts), 0);

    // A comment before the root does not stop the load.
    ASSERT_TRUE(load("<!--first--><EtherCAT_Slave/>"));
    EXPECT_EQ(tableLength(stm), 0);
}

TEST_F(VariableDocument, NoFileGivesEmptyTables)
{
    stm.setCell(0, VarField::Type, "Int8");
    // A missing file is not an error; it leaves both tables reset.
    EXPECT_TRUE(loadVariables(file, {stm, mts}, {}));
    EXPECT_EQ(tableLength(stm), 0);
    EXPECT_TRUE(stm.enabled(0));
}

TEST_F(VariableDocument, ADocumentThatIsNotWellFormedIsAnError)
{
    stm.setCell(0, VarField::Type, "Int8");
    // The error names the file and the offset where parsing failed, and the tables are still
    // reset.
    const Status status = load("<EtherCAT_Slave><EtherCAT_Slave_Variables>");
    ASSERT_FALSE(status);
    EXPECT_THAT(status.error(), HasSubstr("EtherCAT_Slave.xml"));
    EXPECT_THAT(status.error(), HasSubstr("offset"));
    EXPECT_EQ(tableLength(stm), 0);
}

TEST_F(VariableDocument, SaveIntoAMissingFolderFailsWithoutWriting)
{
    // Saving creates no folders, so the missing folder stays missing.
    const Status status = saveVariables(dir / "missing" / "EtherCAT_Slave.xml", stm, mts);
    EXPECT_FALSE(status);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

} // namespace
} // namespace cfq
