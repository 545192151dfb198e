#include "platform/PathText.h"

namespace cfq {

std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<std::filesystem::path> plainName(std::string_view name)
{
    const std::filesystem::path path = pathFromUtf8(name);
    const bool leadsElsewhere = name.empty() || name == "." || name == ".." ||
                                name.find('\0') != std::string_view::npos || path.has_root_path() ||
                                path.has_parent_path() || path.filename() != path;
    if (leadsElsewhere)
        return std::nullopt;
    return path;
}

} // namespace cfq
