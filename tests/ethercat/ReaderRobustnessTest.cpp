/*
 * Fuzzes the readers of the variable and group XML documents. Mutator derives damaged variants of
 * two seed documents from a fixed-seed generator. Each variant that parses is read into tables or
 * lists, run through group filling, placement and the checks, then rebuilt, and the rebuilt text
 * must parse again. Further tests cut the seeds at every length in memory, and at steps of 37
 * bytes through the file loaders, where a failure must name the file.
 */
#include "ethercat/GroupDocument.h"
#include "ethercat/GroupValidation.h"
#include "ethercat/MemoryVariableTable.h"
#include "ethercat/Placement.h"
#include "ethercat/VariableDocument.h"
#include "ethercat/VariableValidation.h"
#include "files/Xml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <random>

namespace cfq {
namespace {

// The seed mixes an enabled placed Bool, a disabled Array with an escaped ampersand, a name with
// non-ASCII bytes, rows without Position or Name, and a negative Length, so mutations start from
// odd but readable content.
constexpr const char* kVariableDocument =
    "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
    "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"a\" InitValue=\"1\" Position=\"0\" BitStart=\"0\"/>"
    "<row Enable=\"N\" Type=\"Array\" Length=\"4\" Name=\"b&amp;\" InitValue=\"0a1b\"/>"
    "<row Enable=\"Y\" Type=\"String\" Length=\"255\" Name=\"Temp\xC2\xB0"
    "C\" InitValue=\"abc\"/>"
    "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
    "<row Enable=\"Y\" Type=\"Float32\" Length=\"4\" Name=\"c\"/><row Enable=\"Y\" Type=\"Word\" "
    "Length=\"-9\"/>"
    "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.001-->";

// Group seed with a count written in '$' form at the int maximum, an empty group name and a
// negative count.
constexpr const char* kGroupDocument =
    "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
    "<row Group_Name=\"A\" Num_Variables=\"2\" Mnemonic=\"x\"/><row Group_Name=\"B\" "
    "Num_Variables=\"$7FFFFFFF\"/>"
    "</Slave_to_Master><Master_to_Slave><row Group_Name=\"\" Num_Variables=\"-3\"/></Master_to_Slave>"
    "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.001-->";

// Variants of a document: cut short, with bytes replaced, inserted or
// removed (mostly from the characters that make up markup), or plain noise.
class Mutator
{
  public:
    // One variant in four is a cut copy and one in four is pure noise; the other half get 1 to 8
    // byte edits.
    std::string operator()(const std::string& seed)
    {
        std::string text = seed;
        switch (pick(4)) {
        case 0:
            // pick(size + 1) lets the cut length run from 0 up to the whole text.
            return text.substr(0, pick(text.size() + 1));
        case 1:
            return noise(pick(400));
        default:
            // The loop stops once erasing has emptied the text, because each later edit picks a
            // position inside it.
            for (std::size_t edits = 1 + pick(8); edits > 0 && !text.empty(); --edits) {
                const std::size_t at = pick(text.size());
                switch (pick(3)) {
                case 0:
                    text[at] = character();
                    break;
                case 1:
                    text.insert(at, std::string(1 + pick(3), character()));
                    break;
                default:
                    text.erase(at, 1 + pick(4));
                }
            }
            return text;
        }
    }

  private:
    // A bound of 0 returns 0 instead of taking a remainder by zero.
    std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : m_random() % bound; }
    char character()
    {
        static const std::string markup = "<>/=\"'&;!-?[] \txrow0aN\xC2\xB0";
        // One character in four is any byte at all; the rest come from the set of markup
        // characters.
        return pick(4) == 0 ? static_cast<char>(pick(256)) : markup[pick(markup.size())];
    }
    std::string noise(std::size_t length)
    {
        std::string text;
        while (text.size() < length)
            text += character();
        return text;
    }

    // A fixed seed makes every run produce the same variants, so a failure printed with its text
    // can be reproduced.
    std::mt19937 m_random{20240611};
};

TEST(ReaderRobustness, DamagedVariableDocumentsNeverBreakTheTables)
{
    Mutator mutate;
    MemoryVariableTable stm;
    MemoryVariableTable mts;
    // A snapshot with a count at the int maximum, a negative count and an empty name, to stress
    // fillGroupColumn.
    const GroupSnapshot groups{{{"A", 3}, {"B", 2147483647}}, {{"", 5}, {"C", -1}}};
    for (int round = 0; round < 3000; ++round) {
        const std::string text = mutate(kVariableDocument);
        auto document = xml::parse(text, "fuzz");
        // A variant the parser refuses must still carry an error message, and it goes no further.
        if (!document) {
            EXPECT_FALSE(document.error().empty());
            continue;
        }
        // Both tables are reset so each round starts from empty tables, whatever earlier rounds
        // left.
        resetTable(stm);
        resetTable(mts);
        readVariableDocument(*document.value(), {stm, mts});
        fillGroupColumn(stm, groups.Group_StoM);
        placeVariables(stm);
        fillGroupColumn(mts, groups.Group_MtoS);
        placeVariables(mts);
        (void)checkVariableTables(stm, mts);
        pugi::xml_document saved;
        buildVariableDocument(saved, stm, mts);
        // Streaming the variant makes a failing round print the exact text that caused it.
        EXPECT_TRUE(xml::parse(xml::toText(saved), "saved")) << text;
    }
}

TEST(ReaderRobustness, DamagedGroupDocumentsNeverBreakTheLists)
{
    Mutator mutate;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = mutate(kGroupDocument);
        auto document = xml::parse(text, "fuzz");
        if (!document)
            continue;
        // Lists from a damaged document are checked, turned into a snapshot that feeds a table,
        // and rebuilt.
        const GroupLists lists = readGroupLists(*document.value());
        (void)checkGroupLists(lists);
        MemoryVariableTable table;
        fillGroupColumn(table, toGroupSnapshot(lists).Group_StoM);
        pugi::xml_document saved;
        buildGroupDocument(saved, lists);
        EXPECT_TRUE(xml::parse(xml::toText(saved), "saved")) << text;
    }
}

TEST(ReaderRobustness, EveryTruncationReadsOrFailsCleanly)
{
    MemoryVariableTable stm;
    MemoryVariableTable mts;
    const std::string variables = kVariableDocument;
    // Runs every length from 0 to the whole text, so each point where the parser can stop is tried
    // once.
    for (std::size_t length = 0; length <= variables.size(); ++length) {
        if (auto document = xml::parse(variables.substr(0, length), "cut"))
            readVariableDocument(*document.value(), {stm, mts});
    }
    const std::string groups = kGroupDocument;
    for (std::size_t length = 0; length <= groups.size(); ++length) {
        if (auto document = xml::parse(groups.substr(0, length), "cut"))
            (void)readGroupLists(*document.value());
    }
}

TEST(ReaderRobustness, TruncatedFilesLoadOrGiveAnErrorNamingTheFile)
{
    test::TempDir dir;
    MemoryVariableTable stm;
    MemoryVariableTable mts;
    const std::string variables = kVariableDocument;
    const std::string groups = kGroupDocument;
    // A cut every few dozen bytes; the parser's own cases are covered above.
    for (std::size_t length = 1; length < groups.size(); length += 37) {
        test::writeFile(dir / "EtherCAT_Slave.xml", variables.substr(0, length));
        const Status status = loadVariables(dir / "EtherCAT_Slave.xml", {stm, mts}, {});
        // A cut file either loads or gives an error that names the file; the length is printed to
        // locate the failing cut.
        EXPECT_TRUE(status || status.error().find("EtherCAT_Slave.xml") != std::string::npos) << length;
        test::writeFile(dir / "EtherCAT_Slave_Group.xml", groups.substr(0, length));
        auto lists = loadGroupLists(dir / "EtherCAT_Slave_Group.xml");
        EXPECT_TRUE(lists || lists.error().find("EtherCAT_Slave_Group.xml") != std::string::npos) << length;
    }
}

} // namespace
} // namespace cfq
