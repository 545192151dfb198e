#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The XML of a workbook's parts read as a stream: the parser is fed the bytes
// as they are unpacked and tells its handler of every element and every piece
// of text at once, without building a tree, so the memory it takes does not
// grow with the part. It checks that the part is well-formed: tags balanced
// and named alike, attributes quoted, nothing cut off. The entities &lt;
// &gt; &amp; &quot; &apos; and character references are replaced, an unknown
// entity is kept as written; line ends read as line feeds, and blanks in
// attribute values as spaces. Comments, processing instructions and a
// document type are skipped, CDATA is text.
namespace cfq::workbook {

struct XmlAttribute
{
    std::string_view name; // as written, with its namespace prefix
    std::string_view value;
};

// A name without its namespace prefix: writers use the default namespace or
// any prefix.
std::string_view localName(std::string_view name);

class XmlHandler
{
  public:
    // Names are given as written, with their namespace prefix.
    virtual void startElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
    virtual void endElement() = 0;
    // The character data of the innermost open element, one piece at a time.
    virtual void text(std::string_view characters) = 0;

  protected:
    ~XmlHandler() = default;
};

class XmlStream
{
  public:
    explicit XmlStream(XmlHandler& handler) : m_handler(handler) {}

    // Reads the next bytes of the part; false once it is no well-formed XML.
    bool feed(std::string_view bytes);
    // Whether the part read was well-formed XML to its end.
    bool finish() const;

  private:
    enum class State
    {
        ByteOrderMark,
        Text,
        Entity,
        TagOpen,
        StartTagName,
        InTag,
        AttributeName,
        AfterAttributeName,
        BeforeAttributeValue,
        AttributeValue,
        SelfClosing,
        EndTagName,
        AfterEndTagName,
        Markup,
        Comment,
        CData,
        DocumentType,
        ProcessingInstruction,
        Malformed,
    };
    // Where a piece of the tag being read stands in m_tag: from, to.
    using Span = std::pair<std::size_t, std::size_t>;

    std::size_t readRun(std::string_view bytes, std::size_t at);
    void step(char c);
    void stepText(char c);
    void stepEntity(char c);
    void stepTagOpen(char c);
    void stepInTag(char c);
    void stepAttributeValue(char c);
    void stepEndTagName(char c);
    void stepMarkup(char c);
    void stepCData(char c);
    void stepDocumentType(char c);
    bool swallowsLineFeed(char c);
    void appendName(char c, std::size_t nameStart);
    void appendToTag(char c);
    void deliver(std::string_view characters);
    void emitText(std::string_view characters);
    void openElement(bool selfClosing);
    void closeElement();
    void fail() { m_state = State::Malformed; }

    XmlHandler& m_handler;
    State m_state = State::ByteOrderMark;
    std::size_t m_byteOrderMarkRead = 0;
    // A line feed right after a carriage return ends the same line.
    bool m_afterCarriageReturn = false;
    // An entity being read, and where it stands: in text or an attribute value.
    std::string m_entity;
    State m_entityIn = State::Text;
    // The tag being read: its name, then each attribute's name and value.
    std::string m_tag;
    std::size_t m_nameEnd = 0;
    std::vector<Span> m_attributeNames;
    std::vector<Span> m_attributeValues;
    std::vector<XmlAttribute> m_attributes;
    char m_quote = '"';
    // The names of the open elements, one after the other.
    std::string m_openNames;
    std::vector<std::size_t> m_openNameStarts;
    bool m_rootRead = false;
    // Markup after "<!" as far as read, and how the end of a comment, CDATA,
    // instruction or document type shows so far.
    std::string m_markup;
    int m_closingRun = 0;
    int m_bracketDepth = 0;
    char m_documentTypeQuote = 0;
};

} // namespace cfq::workbook
