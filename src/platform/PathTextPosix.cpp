#include "platform/PathText.h"

// POSIX names files in bytes: a UTF-8 text is the name as it stands, and a
// name that is no UTF-8 comes back byte for byte.
namespace cfq {

std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path)
{
    return path.native();
}

} // namespace cfq
