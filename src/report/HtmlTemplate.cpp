/*
 * Renders the template language described in the header by one recursive walk over the template
 * text. A Context maps names to a text, a list of nested contexts or a flag. The Renderer keeps a
 * stack of contexts and looks names up from the innermost outwards. renderRange copies literal
 * text and replaces tags up to its limit. On a section tag, sectionEnd finds the matching close,
 * and renderSection renders the content zero, one or many times through renderRange again, pushing
 * each list entry as a scope. An error stops the walk and comes back as a failed Result, which run
 * prefixes.
 */
#include "report/HtmlTemplate.h"

#include <optional>
#include <utility>

namespace cfq::html {

// Replaces any earlier value of the name, whatever its kind, so the last set wins; returning the
// context lets calls chain.
Context& Context::set(const std::string& name, std::string text)
{
    m_values[name] = std::move(text);
    return *this;
}

Context& Context::set(const std::string& name, List list)
{
    m_values[name] = std::move(list);
    return *this;
}

// A flag can only open or hide a section; used as a plain {{name}} it fails as no text.
Context& Context::setFlag(const std::string& name, bool flag)
{
    m_values[name] = flag;
    return *this;
}

// Copies the text byte by byte, so multibyte UTF-8 passes through unchanged. The reservation
// covers text with no special characters; otherwise the string grows, e.g. "a<b" goes from 3 to 6
// bytes.
std::string escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

// Walks the template once per section entry, with the chain of contexts
// from the innermost outwards.
class Renderer
{
  public:
    // Keeps only a view, so the template text must outlive the renderer, as it does within render.
    explicit Renderer(std::string_view text) : m_text(text) {}

    Result<std::string> run(const Context& context)
    {
        // The caller's context is the outermost scope; list sections push their entries above it.
        std::vector<const Context*> scopes{&context};
        std::string out;
        // The returned position is not needed; only success matters.
        const auto end = renderRange(0, m_text.size(), scopes, out);
        if (!end)
            return Result<std::string>::failure("HTML template: " + end.error());
        return out;
    }

  private:
    // A tag found by nextTag. Kind '!' marks a "{{" with no "}}" before the limit; its end is then
    // the limit and its name holds up to 20 characters from the "{{", for the error message.
    struct Tag
    {
        std::size_t start; // of "{{"
        std::size_t end;   // after "}}"
        char kind;         // '#', '^', '/', '&' or 0 for a plain value
        std::string_view name;
    };

    // Finds the first tag that starts at or after from and lies wholly before limit. Only the
    // first character after "{{" sets the kind, and spaces are not trimmed. Example: "{{#rows}}"
    // gives kind '#', name "rows" and an end just after "}}".
    std::optional<Tag> nextTag(std::size_t from, std::size_t limit) const
    {
        const std::size_t open = m_text.find("{{", from);
        if (open == std::string_view::npos || open >= limit)
            return std::nullopt;
        const std::size_t close = m_text.find("}}", open + 2);
        // A close beyond the limit counts as unclosed, so a tag cannot straddle the end of a
        // section's content.
        if (close == std::string_view::npos || close + 2 > limit)
            return Tag{open, limit, '!', m_text.substr(open, 20)};
        std::string_view inside = m_text.substr(open + 2, close - open - 2);
        char kind = 0;
        if (!inside.empty() && std::string_view("#^/&").find(inside.front()) != std::string_view::npos) {
            kind = inside.front();
            inside.remove_prefix(1);
        }
        return Tag{open, close + 2, kind, inside};
    }

    // The end of the section opened just before `from`: the position of its
    // closing tag and the position after it.
    Result<std::pair<std::size_t, std::size_t>> sectionEnd(std::string_view name, std::size_t from,
                                                           std::size_t limit) const
    {
        // Counts nested openings of any name, and only a close at depth zero ends the section, and
        // only if it bears the same name. Example: in "{{#a}}{{^b}}{{/b}}{{/a}}", "{{/b}}" takes
        // depth from 1 to 0 and "{{/a}}" returns. An unclosed tag ends the scan, because its end
        // is the limit.
        int depth = 0;
        for (auto tag = nextTag(from, limit); tag; tag = nextTag(tag->end, limit)) {
            if (tag->kind == '#' || tag->kind == '^') {
                ++depth;
            } else if (tag->kind == '/') {
                if (depth == 0) {
                    if (tag->name != name)
                        return failed<std::pair<std::size_t, std::size_t>>(
                            "{{/" + std::string(tag->name) + "}} closes {{#" + std::string(name) + "}}");
                    return std::pair<std::size_t, std::size_t>{tag->start, tag->end};
                }
                --depth;
            }
        }
        return failed<std::pair<std::size_t, std::size_t>>("{{#" + std::string(name) + "}} is not closed");
    }

    // Searches from the innermost scope outwards, so an entry's own name hides one of the same
    // name outside. The map's transparent comparator lets the string_view be looked up without
    // building a string.
    const Context::Value* find(std::string_view name, const std::vector<const Context*>& scopes) const
    {
        for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
            const auto found = (*scope)->m_values.find(name);
            if (found != (*scope)->m_values.end())
                return &found->second;
        }
        return nullptr;
    }

    // Renders the template between from and limit into out and returns limit on success. Literal
    // text between tags is copied unchanged.
    Result<std::size_t> renderRange(std::size_t from, std::size_t limit, std::vector<const Context*>& scopes,
                                    std::string& out) const
    {
        std::size_t at = from;
        while (const auto tag = nextTag(at, limit)) {
            out.append(m_text.substr(at, tag->start - at));
            if (tag->kind == '!')
                return failure("unclosed tag " + std::string(tag->name));
            if (tag->kind == '/')
                return failure("{{/" + std::string(tag->name) + "}} closes nothing");
            // The lookup comes before the kind branch, so even "{{^name}}" fails when no scope
            // holds the name.
            const Context::Value* value = find(tag->name, scopes);
            if (!value)
                return failure("{{" + std::string(tag->name) + "}} names no value");
            if (tag->kind == '#' || tag->kind == '^') {
                const auto section = sectionEnd(tag->name, tag->end, limit);
                if (!section)
                    return failure(section.error());
                if (auto rendered = renderSection(*tag, *value, section.value().first, scopes, out);
                    !rendered)
                    return rendered;
                // Resumes after the closing tag, because the section's content has already been
                // rendered or skipped.
                at = section.value().second;
                continue;
            }
            const auto* text = std::get_if<std::string>(value);
            if (!text)
                return failure("{{" + std::string(tag->name) + "}} is no text");
            // Only '&' skips escaping; a plain tag, kind 0, is always escaped.
            out += tag->kind == '&' ? *text : escape(*text);
            at = tag->end;
        }
        out.append(m_text.substr(at, limit - at));
        return limit;
    }

    // Renders the content between the opening tag's end and contentEnd as the value and kind
    // choose, and returns contentEnd.
    Result<std::size_t> renderSection(const Tag& tag, const Context::Value& value, std::size_t contentEnd,
                                      std::vector<const Context*>& scopes, std::string& out) const
    {
        if (const auto* flag = std::get_if<bool>(&value)) {
            // '#' shows the content for a true flag and '^' for a false one. For a false flag
            // under '^', false == false holds, so the content renders.
            if (*flag == (tag.kind == '#'))
                return renderRange(tag.end, contentEnd, scopes, out);
            return contentEnd;
        }
        const auto* list = std::get_if<List>(&value);
        if (!list)
            return failure("{{" + std::string(1, tag.kind) + std::string(tag.name) +
                           "}} is a text, not a list");
        // An inverted list section renders once, with no entry pushed, and only for an empty list.
        if (tag.kind == '^')
            return list->empty() ? renderRange(tag.end, contentEnd, scopes, out)
                                 : Result<std::size_t>(contentEnd);
        // Each entry renders the same content with itself as the innermost scope, so three entries
        // write it three times. The entry is popped before the error check, which keeps scopes
        // balanced on every path.
        for (const Context& entry : *list) {
            scopes.push_back(&entry);
            auto rendered = renderRange(tag.end, contentEnd, scopes, out);
            scopes.pop_back();
            if (!rendered)
                return rendered;
        }
        return contentEnd;
    }

    template <typename T> static Result<T> failed(std::string what)
    {
        return Result<T>::failure(std::move(what));
    }
    static Result<std::size_t> failure(std::string what) { return failed<std::size_t>(std::move(what)); }

    std::string_view m_text;
};

// Each call builds a fresh renderer over the given text.
Result<std::string> render(std::string_view templateText, const Context& context)
{
    return Renderer(templateText).run(context);
}

} // namespace cfq::html
