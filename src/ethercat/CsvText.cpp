/*
 * Reads and writes separator-delimited text. Reader walks the text with one cursor, m_at, and a
 * line counter, m_line. readRecord reads each field with readQuoted or readPlain and hands it to a
 * callback; once m_fault is set, it reads nothing more. parse collects each record's fields as
 * decoded strings through textOf. separatorOf and startsWithSeparatorLine look only at the first
 * line, and quoted is the inverse of textOf when writing.
 */
#include "ethercat/CsvText.h"

#include <algorithm>

namespace cfq::csv {
namespace {

constexpr char kQuote = '"';

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

std::string textOf(const Field& field)
{
    if (!field.quoted)
        return std::string(field.raw);
    std::string text;
    text.reserve(field.raw.size());
    for (std::size_t at = 0; at < field.raw.size(); ++at) {
        text.push_back(field.raw[at]);
        // readQuoted lets a quote inside a field through only as a doubled pair, so skipping the
        // character after each quote keeps one of the pair: raw `a""b` gives `a"b`.
        if (field.raw[at] == kQuote)
            ++at;
    }
    return text;
}

bool isBlank(const Field& field)
{
    // The cast makes bytes above 0x7F count as not blank.
    return std::ranges::all_of(field.raw, [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

bool Reader::readRecord(const std::function<void(const Field&)>& take)
{
    if (atEnd() || m_fault != Fault::None)
        return false;
    // The start line is taken before reading, because a quoted field can span line breaks and
    // advance m_line.
    m_recordLine = m_line;
    for (;;) {
        Field field;
        // Only a quote as a field's first character opens a quoted field; a quote further in stays
        // part of a plain field.
        if (!atEnd() && peek() == kQuote) {
            field.quoted = true;
            if (!readQuoted(field.raw)) {
                m_fault = Fault::UnclosedQuote;
                return false;
            }
        } else {
            field.raw = readPlain();
        }
        take(field);
        // Reaching the end after a field ends the record, so text without a final line break still
        // yields its last record. "a," gives the fields "a" and "".
        if (atEnd())
            return true;
        if (peek() == m_separator) {
            ++m_at;
            continue;
        }
        if (isLineBreak(peek())) {
            skipLineBreak();
            return true;
        }
        // readPlain stops only at a separator, a line break or the end, so this is reached only
        // after a closing quote followed by other text.
        m_fault = Fault::TextAfterQuote;
        return false;
    }
}

// Consumes CR LF, LF or CR.
void Reader::skipLineBreak()
{
    // A lone CR is consumed as one break, just like LF.
    if (peek() == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n')
        ++m_at;
    ++m_at;
    ++m_line;
}

std::string_view Reader::readPlain()
{
    const std::size_t start = m_at;
    while (!atEnd() && peek() != m_separator && !isLineBreak(peek()))
        ++m_at;
    return m_text.substr(start, m_at - start);
}

// Reads from the opening quote to the closing one, counting the lines the
// field spans; false when the text ends first.
bool Reader::readQuoted(std::string_view& raw)
{
    // Skips the opening quote, so raw starts at the field's first character.
    const std::size_t start = ++m_at;
    while (!atEnd()) {
        const char c = peek();
        if (c == kQuote) {
            ++m_at;
            // A quote followed by another quote is an escaped pair and both stay in raw. Any other
            // quote closes the field, and raw stops just before it.
            if (atEnd() || peek() != kQuote) {
                raw = m_text.substr(start, m_at - 1 - start);
                return true;
            }
            ++m_at;
        } else if (isLineBreak(c)) {
            // Breaks inside quotes still advance m_line, so later records keep their true line
            // numbers.
            skipLineBreak();
        } else {
            ++m_at;
        }
    }
    return false;
}

Text parse(std::string_view text, char separator)
{
    Reader reader(text, separator);
    Text parsed;
    Record record;
    // One record is reused across iterations: it is moved into the result, then reset so the next
    // record starts empty.
    while (reader.readRecord([&record](const Field& field) { record.fields.push_back(textOf(field)); })) {
        record.line = reader.line();
        parsed.records.push_back(std::move(record));
        record = {};
    }
    parsed.fault = reader.fault();
    // On a fault, reader.line() is the start line of the record that failed, since readRecord sets
    // it before reading any field.
    parsed.faultLine = parsed.fault == Fault::None ? 0 : reader.line();
    return parsed;
}

char separatorOf(std::string_view text)
{
    // "sep=;" names ';'. A bare "sep=" with nothing after it falls through to guessing.
    if (text.starts_with(kSeparatorLine) && text.size() > kSeparatorLine.size())
        return text[kSeparatorLine.size()];
    bool inQuotes = false;
    bool semicolon = false;
    for (char c : text) {
        // A doubled quote toggles twice and leaves the state unchanged. A line break inside quotes
        // does not end the first line.
        if (c == kQuote)
            inQuotes = !inQuotes;
        else if (!inQuotes && isLineBreak(c))
            break;
        else if (!inQuotes && c == '\t')
            return '\t';
        else if (!inQuotes && c == ';')
            semicolon = true;
    }
    // A tab returns at once, so ';' wins only when the first line has no tab outside quotes.
    return semicolon ? ';' : ',';
}

bool startsWithSeparatorLine(std::string_view text)
{
    // A separator line wrapped in a quote, such as `"sep=;"`, also counts.
    return text.starts_with(kSeparatorLine) ||
           (text.starts_with(kQuote) && text.substr(1).starts_with(kSeparatorLine));
}

std::string quoted(std::string_view field, char separator)
{
    bool needsQuotes = false;
    for (char c : field)
        needsQuotes = needsQuotes || c == separator || c == kQuote || isLineBreak(c);
    if (!needsQuotes)
        return std::string(field);
    std::string text(1, kQuote);
    for (char c : field) {
        // `say "hi"` becomes `"say ""hi"""`.
        if (c == kQuote)
            text.push_back(kQuote);
        text.push_back(c);
    }
    text.push_back(kQuote);
    return text;
}

} // namespace cfq::csv
