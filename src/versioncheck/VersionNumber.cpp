/*
 * Turns version texts such as "VER. 1.002" into whole numbers and uses them to decide whether the
 * server's reply names a newer version than model::kSoftwareVersion.
 */
#include "versioncheck/VersionNumber.h"

#include "base/TextTrim.h"
#include "base/WholeNumber.h"
#include "model/ModelIdentity.h"

#include <string>
#include <vector>

namespace cfq {
namespace {

constexpr std::string_view kNoVersionReply = "VER. 0.000";

// The characters of a UTF-8 text, each as its own byte sequence.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        // A byte of the form 10xxxxxx continues the character before it; any other byte, or the
        // end of the text, closes the current character. An empty text yields no characters.
        const bool continuation = i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation) {
            result.push_back(text.substr(begin, i - begin));
            begin = i;
        }
    }
    return result;
}

} // namespace

int versionNumber(std::string_view Ver_str)
{
    const std::size_t blank = Ver_str.find(' ');
    const std::string part =
        trimControl(blank == std::string_view::npos ? Ver_str : Ver_str.substr(blank + 1));
    const std::vector<std::string_view> chars = characters(part);
    if (chars.size() < 5)
        return -1;
    const std::string digits =
        std::string(chars[0]) + std::string(chars[2]) + std::string(chars[3]) + std::string(chars[4]);
    return readInt32Or(digits, -1);
}

bool replyReportsNewerVersion(std::string_view replyBody)
{
    const std::string reply = asciiUpper(trimControl(replyBody));
    // The comparison is upper-cased, so "ver. 0.000" also means no newer version.
    if (reply.empty() || reply == kNoVersionReply)
        return false;
    const int own = versionNumber(model::kSoftwareVersion);
    const int remote = versionNumber(trimControl(replyBody));
    // An unreadable version on either side counts as not newer.
    return own != -1 && remote != -1 && remote > own;
}

} // namespace cfq
