#pragma once

#include "base/Result.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A small HTML template language: "{{name}}" is replaced by a value with the
// HTML special characters escaped, "{{#name}}…{{/name}}" repeats its content
// for each entry of a list (inside, names are looked up in the entry first,
// then outwards), or shows it once when a flag is set, and
// "{{^name}}…{{/name}}" shows its content when the list is empty or the flag
// clear. "{{&name}}" inserts a value unescaped, for a picture's data URI.
namespace cfq::html {

class Context;
using List = std::vector<Context>;

class Context
{
  public:
    Context& set(const std::string& name, std::string text);
    Context& set(const std::string& name, List list);
    Context& setFlag(const std::string& name, bool flag);

  private:
    friend class Renderer;
    using Value = std::variant<std::string, List, bool>;
    std::map<std::string, Value, std::less<>> m_values;
};

// The text with "&", "<", ">", '"' and "'" as character references.
std::string escape(std::string_view text);

// Fills the template. Fails naming the tag for a name no context holds, a
// section that is not closed or closed by another name, or a text used as a
// section.
Result<std::string> render(std::string_view templateText, const Context& context);

} // namespace cfq::html
