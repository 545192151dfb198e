#pragma once

#include "widgets/Services.h"

#include <memory>

namespace cfq {

struct AppState;
class MainWindow;

// Starts the configurator the way the program does, in an application that
// exists already: the working folder of state.folders.programDir (seeded from what an
// installed program ships), the main window with every dialog, shown in the
// middle of the screen.
std::unique_ptr<MainWindow> startConfigurator(AppState& state, Services services);

} // namespace cfq
