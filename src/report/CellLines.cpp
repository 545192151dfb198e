#include "report/CellLines.h"

namespace cfq {
namespace {

bool continuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of the character after the one at `at`.
std::size_t nextCharacter(std::string_view text, std::size_t at)
{
    ++at;
    while (at < text.size() && continuationByte(text[at]))
        ++at;
    return at;
}

// The character boundaries of the text after its first character, up to and
// including its end.
std::vector<std::size_t> boundaries(std::string_view text)
{
    std::vector<std::size_t> ends;
    for (std::size_t at = nextCharacter(text, 0); at <= text.size(); at = nextCharacter(text, at)) {
        ends.push_back(at);
        if (at == text.size())
            break;
    }
    return ends;
}

bool breaksAfter(char c)
{
    return c == '_' || c == ' ' || c == '-' || c == '/';
}

std::string_view trimmedEnd(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The length of the longest start of `rest` that fits: at least one
// character. The widths of starts grow with their length, so the longest is
// found by halving.
std::size_t longestFit(std::string_view rest, double width, const TextWidth& measure)
{
    const std::vector<std::size_t> ends = boundaries(rest);
    std::size_t fits = 0; // index into ends of the longest start known to fit
    std::size_t low = 1;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (measure(trimmedEnd(rest.substr(0, ends[middle]))) <= width) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return ends[fits];
}

} // namespace

std::vector<std::string> cellLines(std::string_view text, double width, ColumnKind kind,
                                   const TextWidth& measure)
{
    if (text.empty() || measure(text) <= width)
        return {std::string(text)};
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        if (measure(rest) <= width) {
            lines.emplace_back(rest);
            break;
        }
        std::size_t length = longestFit(rest, width, measure);
        if (kind == ColumnKind::Text && length < rest.size()) {
            // Prefer the last break opportunity inside the part that fits,
            // or a space just after it.
            if (rest[length] == ' ') {
                // the line ends before the space
            } else {
                for (std::size_t at = length; at > 0; --at) {
                    if (breaksAfter(rest[at - 1])) {
                        length = at;
                        break;
                    }
                }
            }
        }
        lines.emplace_back(trimmedEnd(rest.substr(0, length)));
        rest.remove_prefix(length);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    return lines;
}

} // namespace cfq
