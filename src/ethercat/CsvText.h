#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated text as spreadsheets write it: fields separated by one
// separator character, a field in double quotes may hold separators, line
// breaks and doubled quotes, records end with CR LF, LF or CR.
namespace cfq::csv {

struct Record
{
    int line = 0; // the text line the record starts on, from 1
    std::vector<std::string> fields;
};

enum class Fault
{
    None,
    UnclosedQuote,  // the text ends inside a quoted field
    TextAfterQuote, // a closing quote is followed by more than the separator or the line end
};

struct Text
{
    std::vector<Record> records;
    Fault fault = Fault::None;
    int faultLine = 0; // the line of the record holding the fault
};

// A field as the text holds it: between separators, or between its quotes
// with the quotes in it still doubled.
struct Field
{
    std::string_view raw;
    bool quoted = false;
};

// The field's text: a quoted field's without its quotes, quotes in it single.
std::string textOf(const Field& field);

// Whether the field holds only blanks and control characters.
bool isBlank(const Field& field);

// Reads a text record by record and each record field by field, so that a
// reader keeps only the fields it needs. A line break at the very end of the
// text ends the last record rather than starting an empty one.
class Reader
{
  public:
    Reader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // Reads the next record, handing its fields to `take` in order; false at
    // the end of the text and at a fault. A record cut short by a fault has
    // handed some of its fields already.
    bool readRecord(const std::function<void(const Field&)>& take);

    // The line the record read last starts on, from 1.
    int line() const { return m_recordLine; }
    Fault fault() const { return m_fault; }

  private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }
    void skipLineBreak();
    std::string_view readPlain();
    bool readQuoted(std::string_view& raw);

    std::string_view m_text;
    char m_separator;
    std::size_t m_at = 0;
    int m_line = 1;
    int m_recordLine = 0;
    Fault m_fault = Fault::None;
};

// Splits the text into records up to the first fault.
Text parse(std::string_view text, char separator);

// A first line "sep=X", as spreadsheets write it to name the separator X.
inline constexpr std::string_view kSeparatorLine = "sep=";

// The separator of the text: the one its "sep=" line names, else a tab when
// the first line holds one outside quotes (a spreadsheet's "Text (tab
// delimited)"), else ";" when it holds one, else ",".
char separatorOf(std::string_view text);

// Whether the text's first record is a "sep=" line.
bool startsWithSeparatorLine(std::string_view text);

// The field as written between separators: in quotes, with its quotes
// doubled, when it holds the separator, a quote or a line break.
std::string quoted(std::string_view field, char separator);

} // namespace cfq::csv
