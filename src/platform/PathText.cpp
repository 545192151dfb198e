/*
 * Accepts a name only when it converts to a single path component with no root or parent, and
 * rejects empty and dot names and embedded NULs.
 */
#include "platform/PathText.h"

namespace cfq {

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
