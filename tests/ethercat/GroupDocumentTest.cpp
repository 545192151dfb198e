/*
 * Checks saveGroupLists and loadGroupLists, which write the two group lists as XML rows and read
 * them back, and toGroupSnapshot, which turns the typed texts into TGroup values. Saving keeps
 * each text as typed but ends a direction at its first blank name and after sixteen rows. Loading
 * takes the first top-level node as the root, accepts any element names and skips all nodes but
 * elements. A missing file gives empty lists; a malformed one gives an error naming the file and
 * an offset.
 */
#include "ethercat/GroupDocument.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class GroupDocument : public testing::Test
{
  protected:
    // Writes the text and loads it, failing the test on an error; it then returns empty lists so
    // that the test can go on.
    GroupLists loaded(const std::string& text)
    {
        test::writeFile(file, text);
        auto lists = loadGroupLists(file);
        EXPECT_TRUE(lists) << (lists ? "" : lists.error());
        return lists ? lists.value() : GroupLists{};
    }

    // dir is declared before file, so the directory exists before the path inside it is built.
    test::TempDir dir;
    std::filesystem::path file = dir / "EtherCAT_Slave_Group.xml";
};

TEST_F(GroupDocument, WritesTheRowsAsTypedUpToTheFirstEmptyName)
{
    // The third name holds only spaces, so it ends Slave_to_Master and the After row is never
    // written, while " B " and "007" are written unchanged.
    const GroupLists lists{{{"Inputs", "007", " m "}, {" B ", "3", ""}, {"  ", "9", "x"}, {"After", "1", ""}},
                           {}};
    ASSERT_TRUE(saveGroupLists(file, lists));
    EXPECT_EQ(test::readFile(file),
              "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
              "<row Group_Name=\"Inputs\" Num_Variables=\"007\" Mnemonic=\" m \"/>"
              "<row Group_Name=\" B \" Num_Variables=\"3\" Mnemonic=\"\"/>"
              "</Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>"
              "<!--SW_VERSION = 1.001-->");
}

TEST_F(GroupDocument, WritesAtMostSixteenGroupsAndKeepsEveryTextOnTheWayBack)
{
    GroupLists lists;
    // Each name mixes XML special characters with non-ASCII bytes, so the escaping must survive
    // the round trip.
    for (int i = 0; i < 20; ++i)
        lists.masterToSlave.push_back(
            {"G&<\"" + std::to_string(i) + "\"\xC2\xB0", std::to_string(i), "m" + std::to_string(i)});
    // An empty first name leaves Slave_to_Master with no rows, so the Later row is dropped too.
    lists.slaveToMaster = {{"", "5", "lost"}, {"Later", "1", ""}};
    ASSERT_TRUE(saveGroupLists(file, lists));

    auto read = loadGroupLists(file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read.value().slaveToMaster.empty());
    ASSERT_EQ(read.value().masterToSlave.size(), 16u);
    // Only the first sixteen groups were written, so the expectation is cut to match them.
    lists.masterToSlave.resize(16);
    EXPECT_EQ(read.value().masterToSlave, lists.masterToSlave);
}

TEST_F(GroupDocument, ReadsEveryChildOfADirectionWhateverTheNames)
{
    const GroupLists lists =
        loaded("<!--made by hand--><Other><Master_to_Slave><g Group_Name=\"M\"/></Master_to_Slave>"
               "<Slave_to_Master><row Group_Name=\"A\" Num_Variables=\"2\" Mnemonic=\"x\"/>"
               "<group Num_Variables=\"abc\"/></Slave_to_Master></Other>");
    EXPECT_TRUE(lists.slaveToMaster.empty()) << "the comment is the first top-level node, so it is the root";

    // Missing attributes read as empty texts, and Num_Variables keeps text that is no number, so
    // the group element gives an empty name with abc.
    const GroupLists named =
        loaded("<Other><Master_to_Slave><g Group_Name=\"M\"/></Master_to_Slave>"
               "<Slave_to_Master><row Group_Name=\"A\" Num_Variables=\"2\" Mnemonic=\"x\"/>"
               "<group Num_Variables=\"abc\"/></Slave_to_Master></Other><!--SW_VERSION = 1.001-->");
    EXPECT_THAT(named.slaveToMaster, ElementsAre(GroupRow{"A", "2", "x"}, GroupRow{"", "abc", ""}));
    EXPECT_THAT(named.masterToSlave, ElementsAre(GroupRow{"M", "", ""}));
}

TEST_F(GroupDocument, CommentsAndTextBetweenRowsAreNoGroups)
{
    // The line breaks, the comment, the stray text and the CDATA section between rows are dropped;
    // only the two row elements count.
    const GroupLists lists =
        loaded("<Other><Slave_to_Master>\n  <row Group_Name=\"A\" Num_Variables=\"2\"/>\n  <!--by hand-->\n"
               "  <row Group_Name=\"B\" Num_Variables=\"3\"/>stray text<![CDATA[x]]></Slave_to_Master>"
               "<Master_to_Slave> </Master_to_Slave></Other>");
    EXPECT_THAT(lists.slaveToMaster, ElementsAre(GroupRow{"A", "2", ""}, GroupRow{"B", "3", ""}));
    EXPECT_TRUE(lists.masterToSlave.empty()) << "a direction holding only a blank has no group";
}

TEST_F(GroupDocument, AMissingDirectionIsEmpty)
{
    const GroupLists lists = loaded("<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
                                    "<row Group_Name=\"A\" Num_Variables=\"2\"/></Slave_to_Master>"
                                    "</PROFINET_Master_to_Modbus_TCP_Master>");
    EXPECT_EQ(lists.slaveToMaster.size(), 1u);
    EXPECT_TRUE(lists.masterToSlave.empty());
}

TEST_F(GroupDocument, NoFileGivesNoGroups)
{
    // No file was written, so the load succeeds with two empty lists rather than failing.
    auto lists = loadGroupLists(file);
    ASSERT_TRUE(lists);
    EXPECT_TRUE(lists.value().slaveToMaster.empty());
    EXPECT_TRUE(lists.value().masterToSlave.empty());
}

TEST_F(GroupDocument, ADocumentThatIsNotWellFormedIsAnError)
{
    // The elements are left unclosed, so the document is not well formed.
    test::writeFile(file, "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>");
    auto lists = loadGroupLists(file);
    ASSERT_FALSE(lists);
    EXPECT_THAT(lists.error(), HasSubstr("EtherCAT_Slave_Group.xml"));
    EXPECT_THAT(lists.error(), HasSubstr("offset"));
}

TEST(GroupSnapshotOf, ReadsTheNumberOfVariablesAsAWholeNumber)
{
    // Num_Variables is read as a whole number: 007 gives 7, a leading blank is skipped, text or
    // nothing gives 0 and $10 gives 16. A blank name passes through unchanged.
    const GroupLists lists{{{"A", "007", ""}, {"B", "abc", ""}, {"", "$10", ""}},
                           {{"M", " 3", ""}, {"N", "", ""}}};
    const GroupSnapshot snapshot = toGroupSnapshot(lists);
    EXPECT_THAT(snapshot.Group_StoM, ElementsAre(TGroup{"A", 7}, TGroup{"B", 0}, TGroup{"", 16}));
    EXPECT_THAT(snapshot.Group_MtoS, ElementsAre(TGroup{"M", 3}, TGroup{"N", 0}));
}

} // namespace
} // namespace cfq
