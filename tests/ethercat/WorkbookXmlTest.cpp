/*
 * Tests the streaming reader XmlStream by recording the callbacks it makes on an XmlHandler as one
 * string, then comparing that string with the expected one. Each parameterized case feeds the same
 * part in pieces of several sizes, so any result that depends on where a piece boundary falls
 * shows up as a mismatch. The cases cover attributes, entities, line ends, CDATA, skipped markup,
 * and inputs the stream must refuse, which eventsOf reports as "malformed". Separate tests check
 * the limits on tag size and nesting depth, and check that localName strips a prefix.
 */
#include "ethercat/WorkbookXml.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace cfq::workbook {
namespace {

// The events of a part as one text: "<name a=v>" for a start, "</>" for an
// end, "[text]" for each run of text, runs next to each other joined.
class RecordingHandler final : public XmlHandler
{
  public:
    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        // Flushing first makes text before a tag its own bracketed run.
        closeText();
        m_events += "<" + std::string(name);
        for (const XmlAttribute& attribute : attributes)
            m_events += " " + std::string(attribute.name) + "=" + std::string(attribute.value);
        m_events += ">";
    }
    void endElement() override
    {
        closeText();
        m_events += "</>";
    }
    // Text is buffered rather than recorded at once, so several calls for one run join into one
    // bracket; a run cut at a piece boundary, arriving as "a" then "b", records as "[ab]".
    void text(std::string_view characters) override { m_text += characters; }

    std::string events()
    {
        // Flushes pending text so that trailing text is recorded too.
        closeText();
        return m_events;
    }

  private:
    void closeText()
    {
        if (!m_text.empty())
            m_events += "[" + m_text + "]";
        m_text.clear();
    }

    std::string m_events;
    std::string m_text;
};

// The events of a part fed in pieces of the given size; "malformed" when the
// stream refuses it.
std::string eventsOf(std::string_view part, std::size_t piece)
{
    RecordingHandler handler;
    XmlStream stream(handler);
    // substr clamps the last piece to the end, so a 10-byte part fed in pieces of 3 goes in as 3,
    // 3, 3 and 1 bytes.
    for (std::size_t at = 0; at < part.size(); at += piece) {
        if (!stream.feed(part.substr(at, piece)))
            return "malformed";
    }
    // A refusal from either feed or finish yields "malformed", and any events recorded before it
    // are dropped.
    return stream.finish() ? handler.events() : "malformed";
}

struct XmlCase
{
    const char* what;
    std::string part;
    std::string events;
};

std::string describe(const XmlCase& c)
{
    return c.what;
}

class XmlStreamCase : public testing::TestWithParam<XmlCase>
{
};

// Every piece boundary falls somewhere in an entity, a line end, a CDATA end
// or a tag in one of the sizes.
TEST_P(XmlStreamCase, GivesTheSameEventsHoweverThePartIsCut)
{
    // A size of 1 cuts every multi-byte token such as "&amp;", "\r\n" or "]]>" at each position;
    // 2, 3 and 7 give uneven cuts; 4096 feeds each part whole.
    for (const std::size_t piece :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(4096)}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(eventsOf(GetParam().part, piece), GetParam().events);
    }
}

// The &#0; reference is expected as a NUL byte, so that expectation is built with std::string plus
// '\0', because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    WorkbookXml, XmlStreamCase,
    testing::Values(
        XmlCase{"elements attributes and text",
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                "<x:sst xmlns:x=\"urn:a\" count='2'><x:si><x:t>A</x:t></x:si><x:si/></x:sst>",
                "<x:sst xmlns:x=urn:a count=2><x:si><x:t>[A]</></><x:si></></>"},
        XmlCase{"entities and character references",
                "<t a=\"&lt;&amp;&quot;&#65;\">&lt;&gt;&amp;&quot;&apos;&#x41;&#66;&#x1F600;&#0;</t>",
                std::string("<t a=<&\"A>[<>&\"'AB\xF0\x9F\x98\x80") + '\0' + "]</>"},
        XmlCase{"unknown and broken entities stay as written", "<t>&nbsp; &#xD800; &#xZZ; & &amp</t>",
                "<t>[&nbsp; &#xD800; &#xZZ; & &amp]</>"},
        XmlCase{"line ends read as line feeds, blanks in attributes as spaces",
                "<t a=\"1\r\n2\t3\n4\">a\r\nb\rc\n\rd</t>", "<t a=1 2 3 4>[a\nb\nc\n\nd]</>"},
        XmlCase{"CDATA is text", "<t><![CDATA[<b>&amp;]]]]><![CDATA[]x]]y]]></t>", "<t>[<b>&amp;]]]x]]y]</>"},
        XmlCase{"comments instructions and a document type are skipped",
                "\xEF\xBB\xBF<!DOCTYPE t [<!ENTITY e \"]>\">]><!-- <t> --><t>a<!---->b<?pi x?>c</t>"
                "<!-- after -->",
                "<t>[abc]</>"},
        XmlCase{"blanks in tags", "<t  a = \"1\"\n b='2' ></t >", "<t a=1 b=2></>"},
        XmlCase{"an end tag of another name", "<a><b></a></b>", "malformed"},
        XmlCase{"an element left open", "<a><b></b>", "malformed"},
        XmlCase{"no element", "<!-- only a comment -->", "malformed"},
        XmlCase{"an attribute without quotes", "<a b=c/>", "malformed"},
        XmlCase{"an attribute without a value", "<a b/>", "malformed"},
        XmlCase{"a tag that starts with a blank", "< a/>", "malformed"},
        XmlCase{"a comment left open", "<a/><!-- x", "malformed"},
        XmlCase{"a byte-order mark cut short", "\xEF\xBB<a/>", "malformed"}),
    cfq::test::DescribedCase());

TEST(WorkbookXml, RefusesTagsAndNestingBeyondWhatAnyPartHolds)
{
    // 2 << 20 is 2,097,152 bytes of attribute value, which spans more than 32 pieces of 65536. The
    // reader must refuse it, along with a 2000-character name and 5000 unclosed elements.
    EXPECT_EQ(eventsOf("<a b=\"" + std::string(2 << 20, 'x') + "\"/>", 65536), "malformed");
    EXPECT_EQ(eventsOf("<" + std::string(2000, 'a') + "/>", 65536), "malformed");
    std::string deep;
    for (int depth = 0; depth < 5000; ++depth)
        deep += "<a>";
    EXPECT_EQ(eventsOf(deep, 65536), "malformed");
}

TEST(WorkbookXml, LocalNamesDropTheNamespacePrefix)
{
    EXPECT_EQ(localName("x:row"), "row");
    EXPECT_EQ(localName("row"), "row");
}

} // namespace
} // namespace cfq::workbook
