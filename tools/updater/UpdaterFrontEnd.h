#pragma once

#include "UpdateRun.h"

namespace cfqtools {

// Runs the update and shows it to the user: in the updater's window when the
// build has one and a display can show it, otherwise on the console. Each
// build takes one source: FrontEndConsole.cpp, or window/FrontEndWindow.cpp.
int showUpdate(int argc, char** argv, const UpdateRequest& request);

} // namespace cfqtools
