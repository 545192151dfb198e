#pragma once

#include <string>
#include <string_view>

namespace cfqtools {

// What decides whether the updater can open its window: the variables the
// Qt platform reads, and the updater's own switch to the console.
struct DisplayEnvironment
{
    std::string consoleSwitch;  // CFQ_UPDATER_CONSOLE
    std::string platform;       // QT_QPA_PLATFORM
    std::string x11Display;     // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
};

DisplayEnvironment displayEnvironment();

// True when the window can open: the console is not asked for, and one of
// the platforms Qt would try (the environment's list, or defaultPlatform) has
// its display. Qt ends the program when no platform can start, so this is
// decided before the application object is made.
bool windowCanOpen(const DisplayEnvironment& environment, std::string_view defaultPlatform);

} // namespace cfqtools
