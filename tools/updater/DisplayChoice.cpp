#include "DisplayChoice.h"

#include <cstdlib>

namespace cfqtools {
namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A platform plugin's name without its options ("xcb:dpi=96" is xcb).
std::string_view pluginName(std::string_view entry)
{
    return entry.substr(0, entry.find(':'));
}

bool platformHasDisplay(std::string_view plugin, const DisplayEnvironment& environment)
{
    if (plugin == "xcb")
        return !environment.x11Display.empty();
    if (plugin.starts_with("wayland"))
        return !environment.waylandDisplay.empty();
    // The others (windows, cocoa, offscreen, minimal, eglfs, ...) draw where
    // they need no display named in the environment.
    return !plugin.empty();
}

} // namespace

DisplayEnvironment displayEnvironment()
{
    return {variable("CFQ_UPDATER_CONSOLE"), variable("QT_QPA_PLATFORM"), variable("DISPLAY"),
            variable("WAYLAND_DISPLAY")};
}

bool windowCanOpen(const DisplayEnvironment& environment, std::string_view defaultPlatform)
{
    if (!environment.consoleSwitch.empty() && environment.consoleSwitch != "0")
        return false;
    std::string_view platforms = environment.platform.empty() ? defaultPlatform : environment.platform;
    // Qt tries the platforms of a list in turn: "wayland;xcb".
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        if (platformHasDisplay(pluginName(platforms.substr(0, end)), environment))
            return true;
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return false;
}

} // namespace cfqtools
