#include "app/Launch.h"

#include "app/AppState.h"
#include "app/DialogParts.h"
#include "app/UMavreloFirmWare.h"
#include "platform/ExeDir.h"
#include "platform/SharedData.h"

#include <iostream>

namespace cfq {

std::unique_ptr<TFMavreloFirmWare> startConfigurator(AppState& state, Services services)
{
    // An installed program finds what it ships in <prefix>/share/cfq4410 and
    // copies what its working folder lacks at each start; a program in the
    // build tree has no such folder and seeds nothing.
    const std::filesystem::path workingFolder = workingFolderFor(state.Program_Dir);
    if (const Status seeded = seedWorkingFolder(sharedDataFolderFor(state.Program_Dir), workingFolder); !seeded)
        std::cerr << seeded.error() << '\n';

    auto mainWindow = std::make_unique<TFMavreloFirmWare>(state, std::move(services), workingFolder);
    centreOnScreen(*mainWindow, *mainWindow->screen());
    mainWindow->show();
    return mainWindow;
}

} // namespace cfq
