/*
 * Checks how readParGen and writeParGen turn CommunicationParameters into the ParGen.xml document
 * and back. A fixture gives each test a file path inside a fresh temporary folder. It also gives a
 * readBack() helper that reads that file and falls back to defaults on error. The tests pin the
 * exact bytes of a default document, round trips of every field including markup characters, how
 * each odd stored element is read, and which top-level node counts as the root. They also pin that
 * foreign content is dropped on rewrite and that malformed input and failed writes are reported
 * with the file's path.
 */
#include "params/ParameterDocument.h"

#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace cfq {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// The document of a new project, byte for byte.
const std::string kDefaultDocument = "<Par_Gen>"
                                     "<Eth_Conn_Device_Name/>"
                                     "<Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable>"
                                     "<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"
                                     "<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"
                                     "<Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1>"
                                     "<Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>"
                                     "<Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3>"
                                     "<Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>"
                                     "<Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1>"
                                     "<Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>"
                                     "<Eth_Conn_Secondary_DNS3>4</Eth_Conn_Secondary_DNS3>"
                                     "<Eth_Conn_Secondary_DNS4>4</Eth_Conn_Secondary_DNS4>"
                                     "<EtherCAT_Slave_Revision_Number>0</EtherCAT_Slave_Revision_Number>"
                                     "<EtherCAT_Slave_Name>devicename1</EtherCAT_Slave_Name>"
                                     "<EtherCAT_Slave_Node_Address>1</EtherCAT_Slave_Node_Address>"
                                     "<EtherCAT_Slave_Clear_Data>0</EtherCAT_Slave_Clear_Data>"
                                     "<SERIAL_SERIAL>0</SERIAL_SERIAL>"
                                     "<SERIAL_BAUDRATE>7</SERIAL_BAUDRATE>"
                                     "<SERIAL_PARITY>0</SERIAL_PARITY>"
                                     "<SERIAL_STOPBITS>0</SERIAL_STOPBITS>"
                                     "<Ethernet_IP1>192</Ethernet_IP1>"
                                     "<Ethernet_IP2>168</Ethernet_IP2>"
                                     "<Ethernet_IP3>0</Ethernet_IP3>"
                                     "<Ethernet_IP4>5</Ethernet_IP4>"
                                     "<Ethernet_SM1>255</Ethernet_SM1>"
                                     "<Ethernet_SM2>255</Ethernet_SM2>"
                                     "<Ethernet_SM3>255</Ethernet_SM3>"
                                     "<Ethernet_SM4>0</Ethernet_SM4>"
                                     "<Ethernet_GAT1>192</Ethernet_GAT1>"
                                     "<Ethernet_GAT2>168</Ethernet_GAT2>"
                                     "<Ethernet_GAT3>0</Ethernet_GAT3>"
                                     "<Ethernet_GAT4>1</Ethernet_GAT4>"
                                     "<Ethernet_EN_GAT>0</Ethernet_EN_GAT>"
                                     "</Par_Gen>"
                                     "<!--SW_VERSION = 1.001-->";

class ParameterDocument : public testing::Test
{
  protected:
    CommunicationParameters readBack() const
    {
        // A read error is recorded as a non-fatal failure with its message. Defaults are then
        // returned, so the test's own comparisons still run.
        auto values = readParGen(m_file);
        EXPECT_TRUE(values.ok()) << values.error();
        return values.ok() ? values.value() : CommunicationParameters{};
    }

    // Declared before m_file, whose initializer uses it; members are built in declaration order.
    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "ParGen.xml";
};

TEST_F(ParameterDocument, MissingFileGivesEveryDefault)
{
    // A file that does not exist is not an error: every field keeps its default.
    EXPECT_EQ(readBack(), CommunicationParameters{});
}

TEST_F(ParameterDocument, NewProjectWritesTheDefaultsInOrderWithTheCommentAfterTheRoot)
{
    ASSERT_TRUE(writeParGen(CommunicationParameters{}, m_file));
    // The output is compared byte for byte. The document has one root and every field in a fixed
    // order without whitespace, followed by the version comment after the root. An empty text
    // field is written as a self-closing element.
    EXPECT_EQ(readFile(m_file), kDefaultDocument);
    EXPECT_EQ(readBack(), CommunicationParameters{});
}

TEST_F(ParameterDocument, EveryValueRoundTripsIncludingMarkupCharacters)
{
    CommunicationParameters values;
    // Markup characters must be escaped on write and restored on read.
    values.Eth_Conn_Device_Name = "host&<name>";
    values.Eth_Conn_DHCP_Cable = true;
    values.Eth_Conn_Enable_DNS = true;
    values.Eth_Conn_Primary_DNS = {"1", "2", "3", "4"};
    values.Eth_Conn_Secondary_DNS = {"5", "6", "7", "abc"};
    values.EtherCAT_Slave_Revision_Number = "010";
    values.EtherCAT_Slave_Name = "a < b & c";
    values.EtherCAT_Slave_Node_Address = " 7";
    values.EtherCAT_Slave_Clear_Data = true;
    values.SERIAL_SERIAL = 1;
    values.SERIAL_BAUDRATE = 3;
    values.SERIAL_PARITY = 2;
    values.SERIAL_STOPBITS = 1;
    // Out-of-range or empty texts are stored as given, because writing does no checking.
    values.Ethernet_IP = {"10", "0", "0", "300"};
    values.Ethernet_SM = {"255", "255", "0", "0"};
    values.Ethernet_GAT = {"10", "0", "0", ""};
    values.Ethernet_EN_GAT = true;

    ASSERT_TRUE(writeParGen(values, m_file));
    const std::string text = readFile(m_file);
    EXPECT_NE(text.find("<Eth_Conn_Device_Name>host&amp;&lt;name&gt;</Eth_Conn_Device_Name>"),
              std::string::npos);
    EXPECT_NE(text.find("<SERIAL_BAUDRATE>3</SERIAL_BAUDRATE>"), std::string::npos);
    EXPECT_EQ(readBack(), values);
}

// One stored element and how the values read differ from the defaults.
struct StoredCase
{
    // XML placed inside the root, as one or more elements.
    const char* elements;
    // The changes to the defaults that reading those elements must give.
    std::function<void(CommunicationParameters&)> expect;
};

class OddStoredValues : public ParameterDocument, public testing::WithParamInterface<StoredCase>
{
};

TEST_P(OddStoredValues, ReadAsTheDialogShowsThem)
{
    // Wraps the elements in a Par_Gen root followed by the version comment, as written documents
    // have.
    writeFile(m_file, std::string("<Par_Gen>") + GetParam().elements + "</Par_Gen><!--SW_VERSION = 1.001-->");
    CommunicationParameters expected;
    GetParam().expect(expected);
    EXPECT_EQ(readBack(), expected) << GetParam().elements;
}

// The stored elements as their names and values.
std::string describe(const StoredCase& stored)
{
    std::string text;
    std::string_view rest = stored.elements;
    while (!rest.empty()) {
        // A closing tag is skipped up to its >, so "<SERIAL_BAUDRATE>3</SERIAL_BAUDRATE>" becomes
        // " SERIAL_BAUDRATE 3".
        if (rest.starts_with("</")) {
            rest.remove_prefix(rest.find('>') + 1);
            continue;
        }
        const char c = rest.front();
        rest.remove_prefix(1);
        // <, > and / (the last from a self-closing tag) turn into blanks; every other character is
        // kept.
        text += c == '<' || c == '>' || c == '/' ? ' ' : c;
    }
    return text;
}

// Numbers a field does not accept (abc, 9 and -1 for the baud rate, 3 for parity, 2 for
// SERIAL_SERIAL) leave the default, while $2 is read as 2. Each element is judged alone, so a
// rejected parity does not stop the stop bits being read. Element names match case-sensitively, a
// flag is set only by exactly 1, and a 1 stored for Eth_Conn_DHCP_WiFi is not taken. Text fields
// keep leading zeros and blanks, and an element with a child element is ignored. Unstored gateway
// bytes keep their defaults, and of two equal elements the first counts.
INSTANTIATE_TEST_SUITE_P(
    Table, OddStoredValues,
    testing::Values(StoredCase{"<SERIAL_BAUDRATE>abc</SERIAL_BAUDRATE>", [](CommunicationParameters&) {}},
                    StoredCase{"<SERIAL_BAUDRATE>3</SERIAL_BAUDRATE>",
                               [](CommunicationParameters& v) { v.SERIAL_BAUDRATE = 3; }},
                    StoredCase{"<SERIAL_BAUDRATE>$2</SERIAL_BAUDRATE>",
                               [](CommunicationParameters& v) { v.SERIAL_BAUDRATE = 2; }},
                    StoredCase{"<SERIAL_BAUDRATE>9</SERIAL_BAUDRATE>", [](CommunicationParameters&) {}},
                    StoredCase{"<SERIAL_BAUDRATE>-1</SERIAL_BAUDRATE>", [](CommunicationParameters&) {}},
                    StoredCase{"<SERIAL_PARITY>3</SERIAL_PARITY><SERIAL_STOPBITS>1</SERIAL_STOPBITS>",
                               [](CommunicationParameters& v) { v.SERIAL_STOPBITS = 1; }},
                    StoredCase{"<SERIAL_SERIAL>2</SERIAL_SERIAL>", [](CommunicationParameters&) {}},
                    StoredCase{"<serial_baudrate>3</serial_baudrate>", [](CommunicationParameters&) {}},
                    StoredCase{"<EtherCAT_Slave_Clear_Data>true</EtherCAT_Slave_Clear_Data>",
                               [](CommunicationParameters&) {}},
                    StoredCase{"<EtherCAT_Slave_Clear_Data> 1</EtherCAT_Slave_Clear_Data>",
                               [](CommunicationParameters&) {}},
                    StoredCase{"<EtherCAT_Slave_Clear_Data>1</EtherCAT_Slave_Clear_Data>",
                               [](CommunicationParameters& v) { v.EtherCAT_Slave_Clear_Data = true; }},
                    StoredCase{"<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>", [](CommunicationParameters&) {}},
                    StoredCase{"<EtherCAT_Slave_Revision_Number>010</EtherCAT_Slave_Revision_Number>"
                               "<EtherCAT_Slave_Node_Address> 7</EtherCAT_Slave_Node_Address>",
                               [](CommunicationParameters& v) {
                                   v.EtherCAT_Slave_Revision_Number = "010";
                                   v.EtherCAT_Slave_Node_Address = " 7";
                               }},
                    StoredCase{"<EtherCAT_Slave_Name></EtherCAT_Slave_Name><Eth_Conn_Device_Name/>",
                               [](CommunicationParameters& v) { v.EtherCAT_Slave_Name.clear(); }},
                    StoredCase{"<EtherCAT_Slave_Name>   </EtherCAT_Slave_Name>",
                               [](CommunicationParameters& v) { v.EtherCAT_Slave_Name = "   "; }},
                    StoredCase{"<EtherCAT_Slave_Name>x<b/></EtherCAT_Slave_Name>",
                               [](CommunicationParameters&) {}},
                    StoredCase{"<Ethernet_GAT1>10</Ethernet_GAT1><Ethernet_GAT2>20</Ethernet_GAT2>"
                               "<Ethernet_GAT3>30</Ethernet_GAT3>",
                               [](CommunicationParameters& v) {
                                   v.Ethernet_GAT = {"10", "20", "30", "1"};
                               }},
                    StoredCase{"<Ethernet_IP1>1</Ethernet_IP1><Ethernet_IP1>2</Ethernet_IP1>",
                               [](CommunicationParameters& v) { v.Ethernet_IP[0] = "1"; }}),
    cfq::test::DescribedCase());

TEST_F(ParameterDocument, RootIsTheFirstTopLevelNodeWhateverItIs)
{
    // The root's name is not checked: the first top-level node is taken, whatever it is called.
    writeFile(m_file, "<Other><SERIAL_BAUDRATE>3</SERIAL_BAUDRATE></Other>");
    EXPECT_EQ(readBack().SERIAL_BAUDRATE, 3);

    // Here the first node is the comment, so no element is read and every field keeps its default,
    // without an error.
    writeFile(m_file, "<!--SW_VERSION = 1.001--><Par_Gen><SERIAL_BAUDRATE>3</SERIAL_BAUDRATE>"
                      "<EtherCAT_Slave_Name>x</EtherCAT_Slave_Name></Par_Gen>");
    EXPECT_EQ(readBack(), CommunicationParameters{});
}

TEST_F(ParameterDocument, ForeignContentIsGoneAfterTheNextWrite)
{
    // An unknown element, an element carrying an attribute and a second comment do not change the
    // values read.
    writeFile(m_file, "<Par_Gen><EtherCAT_Slave_Eeprom_Config>0123456789ABCDEF0123456789AB"
                      "</EtherCAT_Slave_Eeprom_Config><Extra a=\"1\"/></Par_Gen>"
                      "<!--SW_VERSION = 1.001--><!--another-->");
    ASSERT_TRUE(writeParGen(readBack(), m_file));
    // Writing rebuilds the document from the values alone, so none of that content survives.
    EXPECT_EQ(readFile(m_file), kDefaultDocument);
}

TEST_F(ParameterDocument, DocumentThatIsNotWellFormedIsAnErrorNamingTheFile)
{
    // The closing tag does not match its opening one; the error must name the file and mention the
    // mismatch.
    writeFile(m_file, "<Par_Gen><SERIAL_BAUDRATE>3</Par_Gen>");
    const auto values = readParGen(m_file);
    ASSERT_FALSE(values.ok());
    EXPECT_NE(values.error().find(m_file.string()), std::string::npos) << values.error();
    EXPECT_NE(values.error().find("mismatch"), std::string::npos) << values.error();

    // An empty file is an error, unlike a file that does not exist.
    writeFile(m_file, "");
    EXPECT_FALSE(readParGen(m_file).ok());
}

TEST_F(ParameterDocument, FailedWriteIsAnErrorAndLeavesNoFile)
{
    // A path whose folder does not exist: the write fails, and no file appears there.
    const std::filesystem::path missingFolder = m_dir / "gone" / "ParGen.xml";
    const Status written = writeParGen(CommunicationParameters{}, missingFolder);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().find(missingFolder.string()), std::string::npos) << written.error();
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

} // namespace
} // namespace cfq
