#include "platform/PathText.h"
#include "platform/WindowsText.h"

// Windows names files in UTF-16. The conversions never fail: a byte of broken
// UTF-8 (a name from a damaged settings file) and a lone surrogate of a name
// become U+FFFD, where the standard library's conversions would throw.
namespace cfq {

std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(windows::wideFromUtf8(text));
}

std::string utf8FromPath(const std::filesystem::path& path)
{
    return windows::utf8FromWide(path.native());
}

} // namespace cfq
