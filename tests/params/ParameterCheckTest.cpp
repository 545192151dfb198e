/*
 * Runs checkParameters over a table of communication parameter sets, each a default set with a few
 * values changed, and checks which rule fails first. A case with expected text 0 must pass.
 * Otherwise the failure's text index must match, and its message, built from a TextTable reset to
 * English, must read exactly as given. The cases pin the accepted number forms and bounds: the
 * revision must be 0 to 4294967295, the slave name must hold a non-blank character, and the node
 * address must be 1 to 192. They also pin which rules depend on an enabling flag and the order in
 * which failing rules are reported. A last test checks that text the check ignores is still
 * written unchanged by writeParGen.
 */
#include "params/ParameterCheck.h"

#include "i18n/TextTable.h"
#include "params/ParameterDocument.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace cfq {
namespace {

// Values changed from the defaults, the text index the check must report
// (0 and no message: every rule holds) and the English message of that index.
struct CheckCase
{
    // Also serves as the case's name in the test output, as describe() returns it.
    const char* name;
    std::function<void(CommunicationParameters&)> change;
    int expectedText;
    const char* expectedMessage;
};

class ControlloDati : public testing::TestWithParam<CheckCase>
{
};

TEST_P(ControlloDati, ReportsTheFirstFailingRule)
{
    CommunicationParameters values;
    GetParam().change(values);
    const CheckResult failure = checkParameters(values);
    // A passing check yields an empty result, which is compared here as index 0.
    EXPECT_EQ(failure ? textIndex(failure->text) : 0, GetParam().expectedText);
    // Cases with no message check only the index. A non-null message also requires that a failure
    // exists.
    if (GetParam().expectedMessage) {
        TextTable texts;
        texts.resetToEnglish();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message(texts), GetParam().expectedMessage);
    }
}

// Turns the DNS check on and returns the same object, so a case can chain one DNS change onto it.
// DNS bytes are checked only while this flag is set.
CommunicationParameters& dnsEnabled(CommunicationParameters& v)
{
    v.Eth_Conn_Enable_DNS = true;
    return v;
}

std::string describe(const CheckCase& c)
{
    return c.name;
}

// Each failing DNS byte has its own index: 1563 to 1566 for primary bytes 1 to 4, and 1567 to 1570
// for secondary bytes 1 to 4. The failing forms are a value above 255, a negative value, empty
// text, a trailing blank, letters, a fraction, or $100, which is 256. The Ethernet bytes follow
// the same pattern from 720: IP 720 to 723, mask 724 to 727, gateway 728 to 731.
INSTANTIATE_TEST_SUITE_P(
    Rules, ControlloDati,
    testing::Values(
        CheckCase{"Defaults", [](CommunicationParameters&) {}, 0, nullptr},
        CheckCase{"PrimaryDns1",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Primary_DNS[0] = "256"; }, 1563,
                  "Error Primary DNS!! DNS 1 must be between 0 and 255"},
        CheckCase{"PrimaryDns2",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Primary_DNS[1] = "-1"; }, 1564,
                  "Error Primary DNS!! DNS 2 must be between 0 and 255"},
        CheckCase{"PrimaryDns3",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Primary_DNS[2] = ""; }, 1565,
                  "Error Primary DNS!! DNS 3 must be between 0 and 255"},
        CheckCase{"PrimaryDns4",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Primary_DNS[3] = "4 "; }, 1566,
                  "Error Primary DNS!! DNS 4 must be between 0 and 255"},
        CheckCase{"SecondaryDns1",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Secondary_DNS[0] = "abc"; }, 1567,
                  "Error Secondary DNS!! DNS 1 must be between 0 and 255"},
        CheckCase{"SecondaryDns2",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Secondary_DNS[1] = "1000"; }, 1568,
                  "Error Secondary DNS!! DNS 2 must be between 0 and 255"},
        CheckCase{"SecondaryDns3",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Secondary_DNS[2] = "1.5"; }, 1569,
                  "Error Secondary DNS!! DNS 3 must be between 0 and 255"},
        CheckCase{"SecondaryDns4",
                  [](CommunicationParameters& v) { dnsEnabled(v).Eth_Conn_Secondary_DNS[3] = "$100"; }, 1570,
                  "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
        CheckCase{"DnsBoundsAndForms",
                  [](CommunicationParameters& v) {
                      // Accepted forms: 0 and 255 are the bounds, a leading blank is allowed, and
                      // a leading $ marks hex, so $FF is 255.
                      dnsEnabled(v).Eth_Conn_Primary_DNS = {"0", "255", " 7", "$FF"};
                      // A leading zero, a plus sign and the 0x or x prefixes are accepted too.
                      v.Eth_Conn_Secondary_DNS = {"010", "+1", "0x10", "x0"};
                  },
                  0, nullptr},
        CheckCase{"DnsDisabledIgnoresItsBytes",
                  [](CommunicationParameters& v) {
                      // With Eth_Conn_Enable_DNS left off, neither DNS list is checked, so these
                      // bytes pass.
                      v.Eth_Conn_Primary_DNS[0] = "abc";
                      v.Eth_Conn_Secondary_DNS[3] = "300";
                  },
                  0, nullptr},
        CheckCase{"RevisionEmpty", [](CommunicationParameters& v) { v.EtherCAT_Slave_Revision_Number = ""; },
                  412, "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
        CheckCase{"RevisionMaximum",
                  [](CommunicationParameters& v) { v.EtherCAT_Slave_Revision_Number = "4294967295"; }, 0,
                  nullptr},
        CheckCase{"RevisionAboveMaximum",
                  [](CommunicationParameters& v) { v.EtherCAT_Slave_Revision_Number = "4294967296"; }, 412,
                  "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
        CheckCase{"RevisionNegative",
                  [](CommunicationParameters& v) { v.EtherCAT_Slave_Revision_Number = "-1"; }, 412,
                  "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
        CheckCase{"SlaveNameEmpty", [](CommunicationParameters& v) { v.EtherCAT_Slave_Name = ""; }, 411,
                  "Error EtherCAT Slave!! Slave Name cannot be empty"},
        CheckCase{"SlaveNameBlanks", [](CommunicationParameters& v) { v.EtherCAT_Slave_Name = "   "; }, 411,
                  "Error EtherCAT Slave!! Slave Name cannot be empty"},
        CheckCase{"SlaveNameWithBlanksAround",
                  [](CommunicationParameters& v) { v.EtherCAT_Slave_Name = " a "; }, 0, nullptr},
        CheckCase{"NodeZero", [](CommunicationParameters& v) { v.EtherCAT_Slave_Node_Address = "0"; }, 989,
                  "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
        CheckCase{"NodeOne", [](CommunicationParameters& v) { v.EtherCAT_Slave_Node_Address = "1"; }, 0,
                  nullptr},
        CheckCase{"Node192", [](CommunicationParameters& v) { v.EtherCAT_Slave_Node_Address = "192"; }, 0,
                  nullptr},
        CheckCase{"Node193", [](CommunicationParameters& v) { v.EtherCAT_Slave_Node_Address = "193"; }, 989,
                  "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
        CheckCase{"NodeNoNumber", [](CommunicationParameters& v) { v.EtherCAT_Slave_Node_Address = "abc"; },
                  989, "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
        CheckCase{"TwoStopBitsOdd",
                  [](CommunicationParameters& v) {
                      // Stop bits 1 together with parity 1 fails. Stop bits 1 with the default
                      // parity passes, and so does parity 2 alone.
                      v.SERIAL_STOPBITS = 1;
                      v.SERIAL_PARITY = 1;
                  },
                  458, "Error Serial!! Two Stop Bits can be selected only with None Parity"},
        CheckCase{"TwoStopBitsNone", [](CommunicationParameters& v) { v.SERIAL_STOPBITS = 1; }, 0, nullptr},
        CheckCase{"OneStopBitEven", [](CommunicationParameters& v) { v.SERIAL_PARITY = 2; }, 0, nullptr},
        CheckCase{"IpAddress1", [](CommunicationParameters& v) { v.Ethernet_IP[0] = "256"; }, 720,
                  "Error Ethernet!! IP Address 1 must be between 0 and 255"},
        CheckCase{"IpAddress4WhileDhcp",
                  [](CommunicationParameters& v) {
                      // IP bytes are checked even with DHCP on.
                      v.Eth_Conn_DHCP_Cable = true;
                      v.Ethernet_IP[3] = "";
                  },
                  723, "Error Ethernet!! IP Address 4 must be between 0 and 255"},
        CheckCase{"SubnetMask1", [](CommunicationParameters& v) { v.Ethernet_SM[0] = "x"; }, 724,
                  "Error Ethernet!! SubNet Mask 1 must be between 0 and 255"},
        CheckCase{"SubnetMask4", [](CommunicationParameters& v) { v.Ethernet_SM[3] = "-5"; }, 727,
                  "Error Ethernet!! SubNet Mask 4 must be between 0 and 255"},
        CheckCase{"Gateway1",
                  [](CommunicationParameters& v) {
                      // Gateway bytes count only while Ethernet_EN_GAT is set; with it unticked, a
                      // 300 passes.
                      v.Ethernet_EN_GAT = true;
                      v.Ethernet_GAT[0] = "300";
                  },
                  728, "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255"},
        CheckCase{"Gateway4",
                  [](CommunicationParameters& v) {
                      v.Ethernet_EN_GAT = true;
                      v.Ethernet_GAT[3] = "abc";
                  },
                  731, "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},
        CheckCase{"GatewayUntickedIgnoresItsBytes",
                  [](CommunicationParameters& v) { v.Ethernet_GAT[0] = "300"; }, 0, nullptr},
        CheckCase{"RevisionBeforeIpWhenDnsDisabled",
                  [](CommunicationParameters& v) {
                      // The bad DNS text is ignored because DNS is off, and the revision rule
                      // comes before the IP rule, so 412 is reported.
                      v.Eth_Conn_Primary_DNS[0] = "abc";
                      v.EtherCAT_Slave_Revision_Number = "x";
                      v.Ethernet_IP[0] = "999";
                  },
                  412, "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
        CheckCase{"EveryRuleFailingReportsDnsFirst",
                  [](CommunicationParameters& v) {
                      // Starts from the defaults so only the listed changes count, and every rule
                      // then fails. The DNS rule is checked first and reports its first bad byte,
                      // which is secondary byte 1, because the primary bytes keep valid defaults.
                      v = CommunicationParameters{};
                      dnsEnabled(v).Eth_Conn_Secondary_DNS[0] = "x";
                      v.EtherCAT_Slave_Revision_Number = "x";
                      v.EtherCAT_Slave_Name = "";
                      v.EtherCAT_Slave_Node_Address = "0";
                      v.SERIAL_STOPBITS = 1;
                      v.SERIAL_PARITY = 1;
                      v.Ethernet_SM[0] = "x";
                      v.Ethernet_EN_GAT = true;
                      v.Ethernet_GAT[0] = "x";
                  },
                  1567, "Error Secondary DNS!! DNS 1 must be between 0 and 255"},
        CheckCase{"NameBeforeNodeBeforeSerialBeforeAddress",
                  [](CommunicationParameters& v) {
                      // The slave name is reported ahead of the node address, serial and IP
                      // failures set along with it.
                      v.EtherCAT_Slave_Name = "";
                      v.EtherCAT_Slave_Node_Address = "0";
                      v.SERIAL_STOPBITS = 1;
                      v.SERIAL_PARITY = 1;
                      v.Ethernet_IP[0] = "x";
                  },
                  411, "Error EtherCAT Slave!! Slave Name cannot be empty"}),
    cfq::test::DescribedCase());

// The check passes with DNS off, and writeParGen stores the ignored DNS text verbatim instead of
// normalising it.
TEST(ControlloDatiThenWrite, DisabledDnsTextIsStoredUnchanged)
{
    test::TempDir dir;
    CommunicationParameters values;
    values.Eth_Conn_Primary_DNS[0] = "abc";
    ASSERT_FALSE(checkParameters(values));
    ASSERT_TRUE(writeParGen(values, dir / "ParGen.xml"));
    EXPECT_NE(test::readFile(dir / "ParGen.xml").find("<Eth_Conn_Primary_DNS1>abc</Eth_Conn_Primary_DNS1>"),
              std::string::npos);
}

} // namespace
} // namespace cfq
