/*
 * Tests that text written to XML holds only characters XML 1.0 allows. xmlSafeText replaces each
 * byte or sequence that is forbidden or not valid UTF-8 with kReplacement, and keeps everything
 * else byte for byte. isXmlText is true exactly when nothing would be replaced. xml::toText
 * applies the same replacement to attribute values and element text as it writes the document,
 * without changing the nodes.
 */
#include "base/Utf8.h"
#include "files/Xml.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

struct SafeTextCase
{
    const char* name;
    std::string text;
    std::string safe;
};

class XmlSafeText : public testing::TestWithParam<SafeTextCase>
{
};

TEST_P(XmlSafeText, ReplacesWhatXmlForbidsAndKeepsTheRest)
{
    EXPECT_EQ(xmlSafeText(GetParam().text), GetParam().safe);
    // isXmlText must agree with xmlSafeText: true only where the text comes back unchanged, and
    // always true on the replaced result.
    EXPECT_EQ(isXmlText(GetParam().text), GetParam().text == GetParam().safe);
    EXPECT_TRUE(isXmlText(xmlSafeText(GetParam().text)));
}

const std::string kReplacement = "\xEF\xBF\xBD";

std::string describe(const SafeTextCase& c)
{
    return c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlSafeText,
    testing::Values(SafeTextCase{"plain",
                                 "Temp\xC2\xB0"
                                 "C & <x>",
                                 "Temp\xC2\xB0"
                                 "C & <x>"},
                    SafeTextCase{"tab_line_feed_return", "a\tb\nc\rd", "a\tb\nc\rd"},
                    SafeTextCase{"escape_sequence", "\x1B]0;owned\x07name",
                                 kReplacement + "]0;owned" + kReplacement + "name"},
                    SafeTextCase{"nul_and_delete_kept_apart", std::string("a\0b", 3) + "\x7F",
                                 "a" + kReplacement + "b\x7F"},
                    SafeTextCase{"stray_byte",
                                 "Temp\xB0"
                                 "C",
                                 "Temp" + kReplacement + "C"},
                    SafeTextCase{"cut_sequence", "ab\xE2\x82", "ab" + kReplacement + kReplacement},
                    SafeTextCase{"encoded_surrogate", "\xED\xA0\x80",
                                 kReplacement + kReplacement + kReplacement},
                    SafeTextCase{"not_characters", "\xEF\xBF\xBE\xEF\xBF\xBF", kReplacement + kReplacement},
                    SafeTextCase{"beyond_the_basic_plane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}),
    cfq::test::DescribedCase());

TEST(XmlDocumentText, HoldsOnlyCharactersXml10AllowsWhateverTheValues)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Par_Gen");
    root.append_attribute("Name").set_value("a\x1B[2Jb\xFF");
    xml::appendTextElement(root, "EtherCAT_Slave_Name", "x\x01y");
    xml::appendTextElement(root, "Eth_Conn_Device_Name", "plain & <ok>");
    // The comment's text is written unchanged.
    document.append_child(pugi::node_comment).set_value("SW_VERSION = 1.001");

    const std::string text = xml::toText(document);
    // toText adds no declaration and no indentation. It escapes & and < in text and > as well, and
    // the ESC, control byte and 0xFF are replaced in the attribute and the element text.
    EXPECT_EQ(text,
              "<Par_Gen Name=\"a" + kReplacement + "[2Jb" + kReplacement + "\"><EtherCAT_Slave_Name>x" +
                  kReplacement +
                  "y</EtherCAT_Slave_Name><Eth_Conn_Device_Name>plain &amp; &lt;ok&gt;</Eth_Conn_Device_Name>"
                  "</Par_Gen><!--SW_VERSION = 1.001-->");
    // The replacement happens only in the written text; the attribute still holds its original
    // bytes.
    EXPECT_EQ(std::string(root.attribute("Name").value()), "a\x1B[2Jb\xFF")
        << "the document itself is unchanged";
}

} // namespace
} // namespace cfq
