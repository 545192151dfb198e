#include "app/Launch.h"

#include "app/AppState.h"
#include "app/MainWindow.h"
#include "files/SharedData.h"
#include "model/ModelIdentity.h"
#include "platform/ExeDir.h"
#include "versioncheck/VersionNumber.h"
#include "widgets/DialogParts.h"

#include <iostream>

namespace cfq {

std::unique_ptr<MainWindow> startConfigurator(AppState& state, Services services)
{
    // The working folder is seeded with what the program ships (from
    // <prefix>/share/cfq4410 when installed, else from beside the program)
    // once, and again with each newer release; a program that works in its
    // own folder seeds nothing.
    const std::filesystem::path workingFolder = workingFolderFor(state.folders.programDir);
    const std::filesystem::path shipped = shippedFolderFor(state.folders.programDir);
    if (shipped != workingFolder) {
        const int release = versionNumber(model::kSoftwareVersion);
        if (const Status seeded = seedWorkingFolder(shipped, workingFolder, release); !seeded)
            std::cerr << seeded.error() << '\n';
    }

    auto mainWindow = std::make_unique<MainWindow>(state, std::move(services), workingFolder);
    centreOnScreen(*mainWindow, *mainWindow->screen());
    mainWindow->show();
    return mainWindow;
}

} // namespace cfq
