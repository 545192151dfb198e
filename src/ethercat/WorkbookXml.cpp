/*
 * A streaming XML tokenizer that checks well-formedness as it goes. feed hands each byte either to
 * readRun, which passes a whole run of plain text or CDATA to the handler at once, or to step,
 * which dispatches on m_state to a per-state method. A tag is gathered into m_tag, with attribute
 * names and values kept as offset spans into it, so openElement can give the handler views without
 * copying each piece. Open element names are stacked end to end in m_openNames so closeElement can
 * match end tags. Any fault sets Malformed, after which feed drops the rest and finish reports
 * false.
 */
#include "ethercat/WorkbookXml.h"

#include "base/Utf8.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace cfq::workbook {
namespace {

// Bounds that no part a spreadsheet writes comes near; past them a part is
// taken as malformed rather than held in memory.
constexpr std::size_t kLongestTag = std::size_t(1) << 20; // a start tag with its attributes
// Checked per name, from the name's own start in m_tag: 0 for the element name, the span start for
// an attribute name.
constexpr std::size_t kLongestName = 1024;
constexpr std::size_t kDeepestNesting = 1000;
constexpr std::size_t kLongestEntity = 10; // "#x10FFFF" and a little more

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kComment = "--";
constexpr std::string_view kCData = "[CDATA[";
constexpr std::string_view kDocumentType = "DOCTYPE";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNameStart(char c)
{
    // Bytes from 0x80 up pass as name characters, so UTF-8 names are accepted without being
    // decoded.
    return isLetter(c) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool isNameCharacter(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-' || c == '.';
}

// The character a reference such as "#65" or "#x41" stands for.
std::optional<std::string> characterReference(std::string_view digits)
{
    // Only a lowercase "x" selects hex: "x41" gives 0x41, so "A". Empty digits, trailing
    // characters, overflow, values above 0x10FFFF or surrogates give nullopt, and the caller then
    // keeps the entity as written.
    int base = 10;
    if (digits.starts_with('x')) {
        base = 16;
        digits.remove_prefix(1);
    }
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    std::string text;
    appendUtf8(text, code);
    return text;
}

// The text an entity between "&" and ";" stands for.
std::optional<std::string> entityText(std::string_view entity)
{
    if (entity.starts_with('#'))
        return characterReference(entity.substr(1));
    // Names are matched exactly, so "AMP" is an unknown entity.
    constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
    for (const auto& [name, text] : kNamed) {
        if (entity == name)
            return std::string(text);
    }
    return std::nullopt;
}

} // namespace

std::string_view localName(std::string_view name)
{
    // Only the first colon splits: "x:row" gives "row".
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool XmlStream::feed(std::string_view bytes)
{
    // A pending CR or a partial closing run needs each character stepped on its own, so runs are
    // taken only without them. All state lives in members, so chunks may split the part anywhere.
    std::size_t at = 0;
    while (at < bytes.size() && m_state != State::Malformed) {
        if ((m_state == State::Text || m_state == State::CData) && !m_afterCarriageReturn &&
            m_closingRun == 0)
            at = readRun(bytes, at);
        else
            step(bytes[at++]);
    }
    return m_state != State::Malformed;
}

bool XmlStream::finish() const
{
    // An empty part is still in ByteOrderMark, and one cut off inside a tag, entity or comment is
    // not in Text, so both fail here.
    return m_state == State::Text && m_openNameStarts.empty() && m_rootRead;
}

// Passes on the plain characters of text or CDATA up to the next one that
// needs a look of its own, and reads that one.
std::size_t XmlStream::readRun(std::string_view bytes, std::size_t at)
{
    // With "ab<c" from 0: special is 2, "ab" goes out in one piece, '<' is stepped into TagOpen,
    // and 3 is returned.
    const std::size_t special = bytes.find_first_of(m_state == State::Text ? "<&\r" : "]\r", at);
    const std::size_t end = special == std::string_view::npos ? bytes.size() : special;
    emitText(bytes.substr(at, end - at));
    if (end == bytes.size())
        return end;
    step(bytes[end]);
    return end + 1;
}

void XmlStream::step(char c)
{
    switch (m_state) {
    case State::ByteOrderMark:
        // A partly matched mark followed by another byte is malformed; a first byte that starts no
        // mark is read as text.
        if (c == kByteOrderMark[m_byteOrderMarkRead]) {
            if (++m_byteOrderMarkRead == kByteOrderMark.size())
                m_state = State::Text;
        } else if (m_byteOrderMarkRead > 0) {
            fail();
        } else {
            m_state = State::Text;
            stepText(c);
        }
        break;
    case State::Text:
        stepText(c);
        break;
    case State::Entity:
        stepEntity(c);
        break;
    case State::TagOpen:
        stepTagOpen(c);
        break;
    case State::StartTagName:
        if (isNameCharacter(c)) {
            appendName(c, 0);
        } else {
            // The name's end is noted before the ending character is stepped again in InTag, since
            // attribute spans follow it in m_tag.
            m_nameEnd = m_tag.size();
            m_state = State::InTag;
            stepInTag(c);
        }
        break;
    case State::InTag:
        stepInTag(c);
        break;
    case State::AttributeName:
        if (isNameCharacter(c)) {
            appendName(c, m_attributeNames.back().first);
        } else {
            m_attributeNames.back().second = m_tag.size();
            m_state = State::AfterAttributeName;
            // The character that ended the name, such as '=' or a blank, is stepped again in the
            // new state.
            step(c);
        }
        break;
    case State::AfterAttributeName:
        if (c == '=')
            m_state = State::BeforeAttributeValue;
        else if (!isBlank(c))
            fail();
        break;
    case State::BeforeAttributeValue:
        if (c == '"' || c == '\'') {
            m_quote = c;
            // The value span starts empty at m_tag's end and is closed by the matching quote in
            // stepAttributeValue.
            m_attributeValues.emplace_back(m_tag.size(), m_tag.size());
            m_state = State::AttributeValue;
        } else if (!isBlank(c)) {
            fail();
        }
        break;
    case State::AttributeValue:
        stepAttributeValue(c);
        break;
    case State::SelfClosing:
        if (c == '>')
            openElement(true);
        else
            fail();
        break;
    case State::EndTagName:
        stepEndTagName(c);
        break;
    case State::AfterEndTagName:
        if (c == '>')
            closeElement();
        else if (!isBlank(c))
            fail();
        break;
    case State::Markup:
        stepMarkup(c);
        break;
    case State::Comment:
        // m_closingRun counts consecutive '-', so "-->" and "--->" both end the comment.
        if (c == '>' && m_closingRun >= 2)
            m_state = State::Text;
        m_closingRun = c == '-' ? m_closingRun + 1 : 0;
        break;
    case State::CData:
        stepCData(c);
        break;
    case State::DocumentType:
        stepDocumentType(c);
        break;
    case State::ProcessingInstruction:
        // m_closingRun is 1 only right after '?', so the instruction ends at "?>".
        if (c == '>' && m_closingRun == 1)
            m_state = State::Text;
        m_closingRun = c == '?' ? 1 : 0;
        break;
    case State::Malformed:
        break;
    }
}

// Whether the character is the line feed of a CR LF line end, already read as
// one line feed.
bool XmlStream::swallowsLineFeed(char c)
{
    const bool swallowed = m_afterCarriageReturn && c == '\n';
    m_afterCarriageReturn = false;
    return swallowed;
}

void XmlStream::stepText(char c)
{
    if (swallowsLineFeed(c))
        return;
    if (c == '<') {
        m_state = State::TagOpen;
    } else if (c == '&') {
        m_entity.clear();
        m_entityIn = State::Text;
        m_state = State::Entity;
    } else if (c == '\r') {
        // "a\r\nb" reads as "a\nb": the CR becomes a line feed and the LF after it is swallowed.
        emitText("\n");
        m_afterCarriageReturn = true;
    } else {
        emitText(std::string_view(&c, 1));
    }
}

// An entity that is not complete or not known stays as written.
void XmlStream::stepEntity(char c)
{
    if (c == ';') {
        // The state is restored before deliver, which goes by m_state to decide whether the text
        // joins an attribute value or goes to the handler.
        m_state = m_entityIn;
        const auto text = entityText(m_entity);
        deliver(text ? *text : "&" + m_entity + ";");
    } else if ((isLetter(c) || isDigit(c) || c == '#') && m_entity.size() < kLongestEntity) {
        m_entity.push_back(c);
    } else {
        // "&a b" delivers "&a" and steps the blank again; an eleventh entity character ends it the
        // same way, so an overlong entity stays as written.
        m_state = m_entityIn;
        deliver("&" + m_entity);
        step(c);
    }
}

void XmlStream::stepTagOpen(char c)
{
    // Cleared for every kind of markup; an end tag's name is gathered here to be compared.
    m_tag.clear();
    if (c == '/') {
        m_state = State::EndTagName;
    } else if (c == '?') {
        m_closingRun = 0;
        m_state = State::ProcessingInstruction;
    } else if (c == '!') {
        m_markup.clear();
        m_state = State::Markup;
    } else if (isNameStart(c)) {
        m_attributeNames.clear();
        m_attributeValues.clear();
        m_tag.push_back(c);
        m_state = State::StartTagName;
    } else {
        fail();
    }
}

void XmlStream::stepInTag(char c)
{
    if (c == '/') {
        m_state = State::SelfClosing;
    } else if (c == '>') {
        openElement(false);
    } else if (isNameStart(c)) {
        m_attributeNames.emplace_back(m_tag.size(), m_tag.size());
        appendToTag(c);
        m_state = State::AttributeName;
    } else if (!isBlank(c)) {
        fail();
    }
}

void XmlStream::stepAttributeValue(char c)
{
    if (swallowsLineFeed(c))
        return;
    if (c == m_quote) {
        m_attributeValues.back().second = m_tag.size();
        m_state = State::InTag;
    } else if (c == '&') {
        m_entity.clear();
        m_entityIn = State::AttributeValue;
        m_state = State::Entity;
    } else if (isBlank(c)) {
        appendToTag(' ');
        // Each blank becomes a space, and a CR is flagged so its LF is swallowed rather than
        // making a second space.
        m_afterCarriageReturn = c == '\r';
    } else {
        appendToTag(c);
    }
}

void XmlStream::stepEndTagName(char c)
{
    // "</>" fails: the name must start with a name-start character, and after a blank only blanks
    // and '>' may follow.
    if (isNameCharacter(c) && (!m_tag.empty() || isNameStart(c)))
        appendName(c, 0);
    else if (c == '>' && !m_tag.empty())
        closeElement();
    else if (isBlank(c) && !m_tag.empty())
        m_state = State::AfterEndTagName;
    else
        fail();
}

// After "<!": a comment, CDATA or a document type.
void XmlStream::stepMarkup(char c)
{
    m_markup.push_back(c);
    m_closingRun = 0;
    // m_markup grows while it is a prefix of one of the three markers: "<!-" goes on, "<!x" fails.
    if (m_markup == kComment) {
        m_state = State::Comment;
    } else if (m_markup == kCData) {
        m_state = State::CData;
    } else if (m_markup == kDocumentType) {
        m_bracketDepth = 0;
        m_documentTypeQuote = 0;
        m_state = State::DocumentType;
    } else if (!kComment.starts_with(m_markup) && !kCData.starts_with(m_markup) &&
               !kDocumentType.starts_with(m_markup)) {
        fail();
    }
}

// CDATA ends at "]]>"; brackets that end nothing are text.
void XmlStream::stepCData(char c)
{
    // "]]]>" counts three brackets, emits one ']' as text and ends; "]a" emits "]" then "a".
    if (c == ']') {
        ++m_closingRun;
        return;
    }
    if (c == '>' && m_closingRun >= 2) {
        emitText(std::string(static_cast<std::size_t>(m_closingRun - 2), ']'));
        m_closingRun = 0;
        m_state = State::Text;
        return;
    }
    emitText(std::string(static_cast<std::size_t>(m_closingRun), ']'));
    m_closingRun = 0;
    if (swallowsLineFeed(c))
        return;
    if (c == '\r') {
        emitText("\n");
        m_afterCarriageReturn = true;
    } else {
        emitText(std::string_view(&c, 1));
    }
}

// A document type is skipped to its closing ">", past the declarations in
// its brackets and quoted literals.
void XmlStream::stepDocumentType(char c)
{
    // Inside quotes, brackets and '>' are ignored; a '>' inside the bracketed subset does not end
    // the document type.
    if (m_documentTypeQuote != 0) {
        if (c == m_documentTypeQuote)
            m_documentTypeQuote = 0;
    } else if (c == '"' || c == '\'') {
        m_documentTypeQuote = c;
    } else if (c == '[') {
        ++m_bracketDepth;
    } else if (c == ']' && m_bracketDepth > 0) {
        --m_bracketDepth;
    } else if (c == '>' && m_bracketDepth == 0) {
        m_state = State::Text;
    }
}

void XmlStream::appendName(char c, std::size_t nameStart)
{
    if (m_tag.size() - nameStart >= kLongestName)
        fail();
    else
        appendToTag(c);
}

void XmlStream::appendToTag(char c)
{
    if (m_tag.size() >= kLongestTag)
        fail();
    else
        m_tag.push_back(c);
}

void XmlStream::deliver(std::string_view characters)
{
    if (m_state == State::AttributeValue) {
        for (char c : characters)
            appendToTag(c);
    } else {
        emitText(characters);
    }
}

// Text outside the root element is no element's and goes nowhere.
void XmlStream::emitText(std::string_view characters)
{
    // Empty pieces are dropped too.
    if (!characters.empty() && !m_openNameStarts.empty())
        m_handler.text(characters);
}

void XmlStream::openElement(bool selfClosing)
{
    // Counts only open elements, so even a self-closing element past the limit fails.
    if (m_openNameStarts.size() >= kDeepestNesting) {
        fail();
        return;
    }
    // The views into m_tag last only through startElement, since m_tag is cleared at the next tag.
    const std::string_view tag = m_tag;
    m_attributes.clear();
    for (std::size_t at = 0; at < m_attributeNames.size(); ++at) {
        const auto [nameStart, nameEnd] = m_attributeNames[at];
        const auto [valueStart, valueEnd] = m_attributeValues[at];
        m_attributes.push_back(
            {tag.substr(nameStart, nameEnd - nameStart), tag.substr(valueStart, valueEnd - valueStart)});
    }
    const std::string_view name = tag.substr(0, m_nameEnd);
    m_handler.startElement(name, m_attributes);
    m_state = State::Text;
    if (selfClosing) {
        m_handler.endElement();
        // A self-closing root is never pushed, so it is marked read here.
        m_rootRead = m_rootRead || m_openNameStarts.empty();
        return;
    }
    // The name is copied into m_openNames, since m_tag is reused for later tags.
    m_openNameStarts.push_back(m_openNames.size());
    m_openNames += name;
}

void XmlStream::closeElement()
{
    // Names are compared as written, prefix included: "<x:row>" closed by "</row>" fails.
    if (m_openNameStarts.empty() ||
        std::string_view(m_openNames).substr(m_openNameStarts.back()) != std::string_view(m_tag)) {
        fail();
        return;
    }
    m_openNames.resize(m_openNameStarts.back());
    m_openNameStarts.pop_back();
    m_handler.endElement();
    m_rootRead = m_rootRead || m_openNameStarts.empty();
    m_state = State::Text;
}

} // namespace cfq::workbook
