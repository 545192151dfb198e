/*
 * Checks windowCanOpen against a table of environments and default platforms. Each row names why
 * the updater window should or should not open. By the row descriptions, the environment fields
 * are the console switch, the Qt platform setting, the X11 display and the Wayland display.
 */
#include "DisplayChoice.h"

#include <gtest/gtest.h>

namespace cfqtools {
namespace {

struct DisplayCase
{
    const char* what;
    DisplayEnvironment environment;
    const char* defaultPlatform;
    // The expected result. The what text is streamed with a failing check, so the case is named in
    // the failure.
    bool windowOpens;
};

TEST(UpdaterDisplay, TheWindowOpensOnlyWhereAPlatformQtWouldTryHasItsDisplay)
{
    // For example, "a list takes the first that can start" sets "wayland;xcb" with only ":0".
    // Wayland has no display, but xcb, second in the list, has its own, so the window opens.
    const DisplayCase cases[] = {
        {"the console switch wins over a usable platform", {"1", "offscreen", ":0", ""}, "xcb", false},
        {"the switch at 0 leaves the choice to the display", {"0", "", ":0", ""}, "xcb", true},
        {"offscreen needs no display", {"", "offscreen", "", ""}, "xcb", true},
        {"minimal needs no display", {"", "minimal", "", ""}, "xcb", true},
        {"X11 without DISPLAY", {"", "xcb", "", ""}, "xcb", false},
        {"X11 with DISPLAY", {"", "xcb", ":0", ""}, "xcb", true},
        {"X11 with its options", {"", "xcb:dpi=96", ":0", ""}, "xcb", true},
        {"the default X11 without DISPLAY", {"", "", "", ""}, "xcb", false},
        {"the default X11 does not use a Wayland display", {"", "", "", "wayland-0"}, "xcb", false},
        {"the default X11 with DISPLAY", {"", "", ":1", ""}, "xcb", true},
        {"Wayland without its display", {"", "wayland", ":0", ""}, "xcb", false},
        {"Wayland with its display", {"", "wayland", "", "wayland-0"}, "xcb", true},
        {"a list takes the first that can start", {"", "wayland;xcb", ":0", ""}, "xcb", true},
        {"a list where none can start", {"", "wayland;xcb", "", ""}, "xcb", false},
        {"an empty entry names no platform", {"", ";", ":0", ""}, "", false},
        {"Windows draws on its desktop", {"", "", "", ""}, "windows", true},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(windowCanOpen(c.environment, c.defaultPlatform), c.windowOpens) << c.what;
}

} // namespace
} // namespace cfqtools
